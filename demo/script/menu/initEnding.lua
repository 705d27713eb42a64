-- Dawn over the lake, the end of a round (data/scenes/ending/). Run before
-- each of the scene's start-up calls.

function init_Ending(scene)
    print("scene Ending made")
    -- The sign leads to the start menu and the next round (story1.lua).
    scene:addSceneEventAction("press_ToMenu", "endRound")
    -- The diary opens over the dawn (script/init.lua).
    scene:addSceneEventAction("press_Diary", "showDiary")
end
