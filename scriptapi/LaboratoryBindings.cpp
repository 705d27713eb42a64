#include "scriptapi/ScriptApi.h"

#include "hiddenobject/Laboratory.h"
#include "hiddenobject/LaboratoryTable.h"
#include "hiddenobject/TableItem.h"
#include "scenes/Scene.h"
#include "scriptapi/SoftAdoptPolicy.h"

#include <luabind/luabind.hpp>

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
               .def("addItem", &LaboratoryTable::addItem, softAdopt(_2))
               .def("setActiveItem", &LaboratoryTable::setActiveItem),
           class_<TableItem>("TableItem")
               .def(luabind::constructor<const std::string&, const std::string&, int, int>()),
           class_<Laboratory, Scene>("Laboratory")
               .def("getTable", &Laboratory::getTable)
               .def("setHeadTooltipText", &Laboratory::setHeadTooltipText)
               .def("setHeadTooltipVisibility", &Laboratory::setHeadTooltipVisibility)
               .def("setAfterGameMode", &Laboratory::setAfterGameMode);
}
