-- The scene Hints (data/scenes/hints/). Run before each of the scene's
-- start-up calls.

function init_Hints(scene)
    print("scene Hints made")
    scene:addSceneEventAction("on_screen", "onHintsOnScreen")
end

function onHintsOnScreen()
    print("scene Hints on screen")
end
