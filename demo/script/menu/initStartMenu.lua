-- The start menu (data/scenes/menu/): "Play" goes on with the story of the
-- player shown, "Players" opens the players' window over the menu, "Quit"
-- ends the game.

function init_StartMenu(scene)
    print("scene StartMenu made")
    scene:addSceneEventAction("press_play", "playFromStartMenu")
    scene:addSceneEventAction("press_profiles", "openProfiles")
    scene:addSceneEventAction("press_quit", "quitFromStartMenu")
end

function openProfiles()
    print("start menu: players")
    local manager = game:getSceneManager()
    manager:changeSceneFromCurrent(manager:createProfilesWindow("Profiles"))
end

function quitFromStartMenu()
    print("start menu: quit")
    game:quit()
end
