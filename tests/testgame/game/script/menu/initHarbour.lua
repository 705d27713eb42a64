-- The scene Harbour (data/scenes/harbour/), whose vault loads behind the
-- loading screen.

function init_Harbour(scene)
    print("scene Harbour made")
    scene:addSceneEventAction("on_screen", "onHarbourOnScreen")
end

function onHarbourOnScreen()
    print("scene Harbour on screen")
end
