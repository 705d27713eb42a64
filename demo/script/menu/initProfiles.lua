-- The players' window (data/scenes/menu/): "Done" returns to the menu.

function init_Profiles(scene)
    scene:addSceneEventAction("press_btnDone", "closeProfiles")
end

function closeProfiles()
    print("players' window: done")
    game:getSceneManager():changeSceneFromCurrentToPrevious()
end
