-- The lake at dusk (data/scenes/lake/). Run before each of the scene's
-- start-up calls.

function init_Lake(scene)
    print("scene Lake made")
    -- The scene's clock sends this once the fade-in is over.
    scene:addSceneEventAction("on_screen", "onLakeOnScreen")
    -- The music sign (init_Lake.xml) calls the start-up script's toggle.
    scene:addSceneEventAction("press_Music", "toggleMusic")
    scene:addSceneEventAction("mouse_in_Music", "showMusicTip")
    scene:addSceneEventAction("mouse_out_Music", "hideMusicTip")
    -- The diary and the volume signs open their windows over the scene.
    scene:addSceneEventAction("press_Diary", "showDiary")
    scene:addSceneEventAction("press_Volume", "showVolume")
    -- The story goes on when the player takes the "Go on" sign.
    scene:addSceneEventAction("press_GoOn", "goOn")
    -- The puzzles sign opens the puzzles (script/menu/puzzles.lua, which
    -- the story runs).
    scene:addSceneEventAction("press_Puzzles", "showPuzzles")
end

function onLakeOnScreen()
    print("scene Lake on screen: the lake at dusk")
end

function init_new_Lake(scene)
    print("scene Lake: first visit")
end

function init_after_loadstate_Lake(scene)
    print("scene Lake: visited before, its state restored")
end
