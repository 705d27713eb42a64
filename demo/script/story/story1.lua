-- The demo's story: an evening at the lake, nightfall, and the night after
-- it, round and round. The story's current action names the scene to show.
-- The story manager keeps it in the player's profile, so the next run comes
-- back to the scene the player was in.
--
-- A scene hands the story on when it is solved (its node file's clock
-- solves it a few seconds after it has come on screen), and the cut-scene
-- when its animation has run or the player clicks: the scene then makes the
-- next action current, and once it is complete it runs that action, which
-- shows the next scene with a fade.

local STORY = "Evening"

-- The scene each action shows, and the action that follows it.
local SCENE_OF = { showLake = "Lake", showNightfall = "Nightfall", showNight = "Night" }
local NEXT_OF = { showLake = "showNightfall", showNightfall = "showNight", showNight = "showLake" }
-- The scenes that are cut-scenes; the others are game scenes.
local CUT_SCENES = { Nightfall = true }

-- The scene whose vaults are being made ready.
local pendingScene = nil

local function play(action)
    local story = game:getStoryManager()
    -- The next action first: setting the action saves both.
    story:setCurrentStoryNextAction(NEXT_OF[action])
    story:setCurrentStoryAction(action)
    pendingScene = SCENE_OF[action]
    print("story: ", action, " shows scene ", pendingScene)
    game:getSceneManager():prepareSceneCreation(pendingScene, false, "storySceneReady")
end

function showLake()
    play("showLake")
end

function showNightfall()
    play("showNightfall")
end

function showNight()
    play("showNight")
end

-- Called once the pending scene's vaults are loaded: it fades in.
function storySceneReady(loaded)
    local manager = game:getSceneManager()
    local scene
    if CUT_SCENES[pendingScene] then
        scene = manager:createCutScene(pendingScene)
    else
        scene = manager:createGameScene(pendingScene)
    end
    manager:changeSceneFromCurrent(scene)
end

-- Called by start: the story goes on where the player left it, or begins.
function resumeStory()
    local story = game:getStoryManager()
    story:setCurrentStoryByName(STORY)
    local action = story:getCurrentStoryAction()
    if SCENE_OF[action] == nil then
        action = "showLake"
        story:setCurrentStoryAction(action)
    end
    print("story: ", STORY, " resumes with ", action)
    story:startCurrentAction()
end
