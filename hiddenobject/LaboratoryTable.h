#pragma once

#include "engine/tarnsel/Lifeline.h"

#include <string>
#include <vector>

class TableItem;

// What lies on the laboratory table and which of the four tools the
// laboratory expects for the active item; scripts fill it before the
// laboratory comes.
class LaboratoryTable : public tarnsel::Lifeline {
public:
    enum LabToolType { PROJECTOR = 0, CHEMICAL = 1, APPLIQUE = 2, OPENER = 3, LAB_TOOL_TYPE_MAX = 4 };

    LaboratoryTable() = default;
    virtual ~LaboratoryTable();
    LaboratoryTable(const LaboratoryTable&) = delete;
    LaboratoryTable& operator=(const LaboratoryTable&) = delete;

    // Deletes every item.
    void clear();
    // Takes ownership; null and an item already on the table are ignored.
    // True when the table took the item.
    bool addItem(TableItem* item);
    // The tool is clamped to PROJECTOR .. LAB_TOOL_TYPE_MAX (no tool).
    void setActiveItem(const std::string& name, int tool);

    const std::vector<TableItem*>& getItems() const { return m_items; }
    const std::string& getActiveItemName() const { return m_activeItemName; }
    LabToolType getActiveTool() const { return m_activeTool; }

private:
    std::vector<TableItem*> m_items;
    std::string m_activeItemName;
    LabToolType m_activeTool = LAB_TOOL_TYPE_MAX;
};
