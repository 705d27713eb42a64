-- The diary (data/scenes/diary/). Its buttons "btnPrevPage" and
-- "btnNextPage" turn the pages by themselves; the script only closes it.

function init_Diary(scene)
    print("scene Diary made")
    scene:addSceneEventAction("press_Close", "closeDiary")
end

function closeDiary()
    print("diary closed")
    game:getSceneManager():changeSceneFromCurrentToPrevious()
end
