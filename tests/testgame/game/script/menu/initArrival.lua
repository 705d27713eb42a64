-- The scene Arrival (data/scenes/arrival/). Run before each of the scene's
-- start-up calls; every call is logged for the tests to follow.

function init_Arrival(scene)
    print("scene Arrival made")
    scene:addSceneEventAction("on_screen", "onArrivalOnScreen")
end

function onArrivalOnScreen()
    print("scene Arrival on screen")
end

function init_new_Arrival(scene)
    print("scene Arrival: first visit")
end

function init_after_loadstate_Arrival(scene)
    print("scene Arrival: visited before, its state restored")
end
