#include "scriptapi/ScriptApi.h"

#include "app/log/Log.h"
#include "hiddenobject/Laboratory.h"
#include "hiddenobject/LaboratoryTable.h"
#include "hiddenobject/TableItem.h"
#include "scenes/Scene.h"
#include "scriptapi/ScriptAdoption.h"
#include "scriptapi/ScriptConstructor.h"

#include <luabind/luabind.hpp>

namespace {

// The script keeps its value after the table has taken the item, and the
// table may delete the item (clear, the laboratory's release): a value hands
// its item over once, and offering it again is refused.
void addItem(LaboratoryTable& table, const luabind::argument& item)
{
    adoptArgument<TableItem>(item, "LaboratoryTable.addItem",
                             "the item was given to a table before", EngineObject::Refused,
                             [&](TableItem* taken) { return taken && table.addItem(taken); });
}

}  // namespace

// A table item a script made belongs to its Lua value until the table adopts
// it; the table then deletes it with clear or with itself.
luabind::scope registerLaboratoryBindings()
{
    using luabind::class_;
    using luabind::value;
    return class_<LaboratoryTable>("LaboratoryTable")
               .enum_("LabToolType")[
                   value("PROJECTOR", LaboratoryTable::PROJECTOR),
                   value("CHEMICAL", LaboratoryTable::CHEMICAL),
                   value("APPLIQUE", LaboratoryTable::APPLIQUE),
                   value("OPENER", LaboratoryTable::OPENER)
               ]
               .def("clear", &LaboratoryTable::clear)
               .def("addItem", &addItem)
               .def("setActiveItem", &LaboratoryTable::setActiveItem),
           class_<TableItem>("TableItem")
               .def("__init", &scriptConstructor<TableItem, const std::string&, const std::string&, int, int>),
           class_<Laboratory, Scene>("Laboratory")
               .def("getTable", &Laboratory::getTable)
               .def("setHeadTooltipText", &Laboratory::setHeadTooltipText)
               .def("setHeadTooltipVisibility", &Laboratory::setHeadTooltipVisibility)
               .def("setAfterGameMode", &Laboratory::setAfterGameMode);
}
