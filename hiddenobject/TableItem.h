#pragma once

#include "engine/tarnsel/Lifeline.h"

#include <string>

// One thing the story puts on the laboratory table: scripts make it and hand
// it to the table, which owns it from then on.
class TableItem : public tarnsel::Lifeline {
public:
    TableItem(const std::string& name, const std::string& spriteName, int x, int y)
        : m_name(name), m_spriteName(spriteName), m_x(x), m_y(y)
    {
    }
    virtual ~TableItem() = default;

    const std::string& getName() const { return m_name; }
    const std::string& getSpriteName() const { return m_spriteName; }
    int getX() const { return m_x; }
    int getY() const { return m_y; }

private:
    std::string m_name;
    std::string m_spriteName;
    int m_x;
    int m_y;
};
