#pragma once

#include <string>

class TiXmlElement;

// One vault a scene description names: its file name relative to the
// locale's data folder (for example "common.dat") and whether the
// description marks it persistent, which is kept but not acted on.
class VaultInfo {
public:
    virtual ~VaultInfo() = default;

    // Reads the attributes id and persistent (an integer, non-zero is true)
    // where present; absent ones keep their values.
    void loadFromXML(const TiXmlElement* element);

    const std::string& getId() const { return m_id; }
    bool isPersistent() const { return m_persistent; }

private:
    std::string m_id;
    bool m_persistent = false;
};
