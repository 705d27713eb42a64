-- The ferryman's workshop, the laboratory (data/scenes/laboratory/). Run
-- before each of the scene's start-up calls.

-- What lies on the table: the chart from the boathouse, where its sprite
-- lies (init_Laboratory.xml). Its route has faded, and the reagent brings
-- faded ink back; the laboratory judges the tools against it.
local CHART = { name = "chart", sprite = "LAB_CHART", x = 300, y = 240 }

function init_Laboratory(scene)
    print("scene Laboratory made")
    local bench = scene:getTable()
    bench:clear()
    bench:addItem(TableItem(CHART.name, CHART.sprite, CHART.x, CHART.y))
    bench:setActiveItem(CHART.name, LaboratoryTable.CHEMICAL)
    -- The ferryman asks; his words go with the next click, and the question
    -- stays below the tools (init_Laboratory.xml).
    scene:setHeadTooltipVisibility(true)
    laboratory = scene
    laboratoryRouteShown = false
    -- The route has shown long enough: the story goes on to the dawn.
    scene:addSceneEventAction("route_seen", "showEnding")
    scene:setShutdownActionName("forgetLaboratory")
end

-- The tools' buttons (the laboratory's own names).
local TOOLS = { "btnProjector", "btnChemical", "btnApplique", "btnOpener" }

-- The right tool was chosen and the story's next action is the dawn
-- (script/story/story1.lua asks before it goes on): the first time, the
-- route comes back on the chart, the tools rest and the words below say
-- what the tool did; true then, and the dawn waits until the route has
-- shown a while. False once it has.
function laboratoryShowsTheRoute()
    if laboratoryRouteShown or not laboratory then
        return false
    end
    laboratoryRouteShown = true
    print("scene Laboratory: the route comes back on the chart")
    for _, name in ipairs(TOOLS) do
        local tool = laboratory:getButtonByName(name)
        if tool then
            tool:setEnabled(false)
        end
    end
    laboratory:getNodeByName("Route"):SetVisible(1, -1)
    laboratory:getTextBoxByName("Question"):SetTextMultiLine(getText("DEMO.LAB_ROUTE_BACK"))
    laboratory:timerSetTime(1, 0)
    return true
end

-- The scene is released.
function forgetLaboratory()
    laboratory = nil
end
