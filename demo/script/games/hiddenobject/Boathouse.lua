-- The boathouse's play: what the things do when they change, what an item
-- from the inventory does when it is used, and the tasks' progress.

function Boathouse_stateChangeHandler(object, prev, cur)
    print("scene Boathouse: " .. object:getName() .. " is now " .. object:getCurrentStateName())
end

-- The key opens the chest; an item pressed on its own slot goes back there
-- and says nothing; any other use tells the player it does not fit.
function objectUsedHandler_Boathouse(scene, object, item)
    if object:getName() == item:getName() then
        return false
    end
    if object:getName() == "chest" and item:getName() == "key" then
        object:setStateByName("open", false)
        return true
    end
    scene:setTooltipText("DEMO.BOATHOUSE_NOT_HERE")
    scene:showTooltip()
    return false
end

-- Once every task is done the hint has nothing left to show: its sign goes,
-- and the closing message says that a click moves the story on.
local function putTheHintAway(scene)
    local sign = scene and scene:getButtonByName("hint")
    if sign then
        sign:SetVisible(0, -1)
        sign:SetTraceable(0, -1)
    end
end

function Boathouse_Task_finished(taskBar, index)
    print("scene Boathouse: task " .. index .. " done")
    if index == taskBar:getTasksQuantity() - 1 then
        putTheHintAway(game:getSceneManager():getScene("Boathouse"))
    end
end

-- A boathouse restored with its last things found: its tasks are done.
function Boathouse_putTheHintAwayWhenDone(scene)
    local boathouse = castToHiddenObjectScene(scene)
    for _, name in ipairs({ "chart", "buoy" }) do
        local thing = boathouse:getHiddenObject(name)
        if not thing or thing:getCurrentStateName() ~= "found" then
            return
        end
    end
    putTheHintAway(scene)
end

function Boathouse_Task_started(taskBar, index)
    print("scene Boathouse: task " .. index .. " begins")
end
