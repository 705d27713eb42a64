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

function Boathouse_Task_finished(taskBar, index)
    print("scene Boathouse: task " .. index .. " done")
end

function Boathouse_Task_started(taskBar, index)
    print("scene Boathouse: task " .. index .. " begins")
end
