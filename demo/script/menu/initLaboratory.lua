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
    -- The ferryman asks; his words go with the next click.
    scene:setHeadTooltipVisibility(true)
end
