-- The scene Departure (data/scenes/departure/). Run before each of the scene's
-- start-up calls; every call is logged for the tests to follow.

function init_Departure(scene)
    print("scene Departure made")
    scene:addSceneEventAction("on_screen", "onDepartureOnScreen")
end

function onDepartureOnScreen()
    print("scene Departure on screen")
end

function init_new_Departure(scene)
    print("scene Departure: first visit")
end

function init_after_loadstate_Departure(scene)
    print("scene Departure: visited before, its state restored")
end
