-- The scene Buttons (data/scenes/buttons/): its buttons' events, logged for
-- the tests to follow.

function init_Buttons(scene)
    print("scene Buttons made")
    for _, name in ipairs({ "Ring", "Lamp" }) do
        scene:addSceneEventAction("press_" .. name, "onPress" .. name)
        scene:addSceneEventAction("mouse_in_" .. name, "onMouseIn" .. name)
        scene:addSceneEventAction("mouse_out_" .. name, "onMouseOut" .. name)
    end
end

function onPressRing() print("button Ring clicked") end
function onMouseInRing() print("button Ring: mouse in") end
function onMouseOutRing() print("button Ring: mouse out") end
function onPressLamp() print("button Lamp clicked") end
function onMouseInLamp() print("button Lamp: mouse in") end
function onMouseOutLamp() print("button Lamp: mouse out") end
