-- The profiles window (data/scenes/menu/): "done" returns to the menu.

function init_Profiles(scene)
    scene:addSceneEventAction("press_btnDone", "closeProfiles")
end

function closeProfiles()
    print("profiles window: done")
    game:getSceneManager():changeSceneFromCurrentToPrevious()
end
