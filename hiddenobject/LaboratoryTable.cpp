#include "hiddenobject/LaboratoryTable.h"

#include "hiddenobject/TableItem.h"

#include <algorithm>

LaboratoryTable::~LaboratoryTable()
{
    clear();
}

void LaboratoryTable::clear()
{
    for (TableItem* item : m_items) delete item;
    m_items.clear();
}

bool LaboratoryTable::addItem(TableItem* item)
{
    // An item handed over twice would be deleted twice.
    if (!item || std::find(m_items.begin(), m_items.end(), item) != m_items.end()) return false;
    m_items.push_back(item);
    return true;
}

void LaboratoryTable::setActiveItem(const std::string& name, int tool)
{
    m_activeItemName = name;
    m_activeTool = static_cast<LabToolType>(std::clamp(tool, static_cast<int>(PROJECTOR),
                                                       static_cast<int>(LAB_TOOL_TYPE_MAX)));
}
