-- The attic's handlers. Every one records what it was called with.

function Attic_stateChangeHandler(object, prev, cur)
    hoTrace(object:getName(), " ", prev, ">", cur)
end

-- The lamp's press handlers: the state's own while it is off, the object's
-- while it is on.
function Attic_lamp_off_mouseButtonPressedHandler(object, x, y, key)
    hoTrace("pressed lamp by its off state")
end

function Attic_lamp_mouseButtonPressedHandler(object, x, y, key)
    hoTrace("pressed lamp by the lamp")
end

-- Every other object's presses.
function Attic_default_mouseButtonPressedHandler(object, x, y, key)
    hoTrace("pressed ", object:getName(), " by default")
end

function Attic_lampLit(scene, object)
    hoTrace("lit in ", scene:getName())
end

-- The key opens the chest; nothing else takes an item.
function objectUsedHandler_Attic(scene, object, item)
    hoTrace("used ", item:getName(), " on ", object:getName())
    if object:getName() == "chest" and item:getName() == "key" then
        object:setStateByName("open", false)
        return true
    end
    return false
end

-- A scene event of the scene's own, which tests send.
function Attic_onTick()
    hoTrace("tick")
end
