-- The lake at night (data/scenes/night/). Run before each of the scene's
-- start-up calls.

function init_Night(scene)
    print("scene Night made")
    -- The scene's clock sends this once the fade-in is over.
    scene:addSceneEventAction("on_screen", "onNightOnScreen")
    -- The music sign (init_Night.xml) calls the start-up script's toggle.
    scene:addSceneEventAction("press_Music", "toggleMusic")
    scene:addSceneEventAction("mouse_in_Music", "showMusicTip")
    scene:addSceneEventAction("mouse_out_Music", "hideMusicTip")
    -- The diary and the volume signs open their windows over the scene.
    scene:addSceneEventAction("press_Diary", "showDiary")
    scene:addSceneEventAction("press_Volume", "showVolume")
    -- The story goes on when the player takes the "Go on" sign.
    scene:addSceneEventAction("press_GoOn", "goOn")
    -- The first night a player sees opens with the ferryman and a
    -- traveller talking on the jetty; the profile keeps it as seen.
    scene:setStartDialog("night")
end

function postStartDialog_Night(scene)
    print("scene Night: the talk on the jetty is over")
end

function onNightOnScreen()
    print("scene Night on screen: the lake at night")
end

function init_new_Night(scene)
    print("scene Night: first visit")
end

function init_after_loadstate_Night(scene)
    print("scene Night: visited before, its state restored")
end
