-- The start menu (data/scenes/menu/): "play" goes on with the story of the
-- player shown, "profiles" opens the profiles window over the menu.

function init_StartMenu(scene)
    print("scene StartMenu made")
    scene:addSceneEventAction("press_play", "playFromStartMenu")
    scene:addSceneEventAction("press_profiles", "openProfiles")
end

function openProfiles()
    print("start menu: profiles")
    local manager = game:getSceneManager()
    manager:changeSceneFromCurrent(manager:createProfilesWindow("Profiles"))
end
