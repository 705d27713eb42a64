-- The demo's story: an evening at the lake, nightfall, the night after it
-- and the boathouse, round and round. The story's current action names the scene to show.
-- The story manager keeps it in the player's profile, so the next run comes
-- back to the scene the player was in.
--
-- A scene hands the story on when it is solved (its node file's clock
-- solves it a few seconds after it has come on screen), and the cut-scene
-- when its animation has run or the player clicks: the scene then makes the
-- next action current, and once it is complete it runs that action, which
-- shows the next scene with a fade. The scenes' pictures load behind the
-- loading screen. At start-up the splash plays first and then hands the
-- story on to the scene the player was in.

local STORY = "Evening"

-- The scene each action shows, and the action that follows it.
local SCENE_OF = { showLake = "Lake", showNightfall = "Nightfall", showNight = "Night", showBoathouse = "Boathouse" }
local NEXT_OF = {
    showLake = "showNightfall",
    showNightfall = "showNight",
    showNight = "showBoathouse",
    showBoathouse = "showLake",
}
-- The scenes that are cut-scenes and hidden-object scenes; the others are
-- game scenes.
local CUT_SCENES = { Nightfall = true }
local HIDDEN_OBJECT_SCENES = { Boathouse = true }

-- The scene whose vaults are being made ready.
local pendingScene = nil

local function play(action)
    local story = game:getStoryManager()
    -- The next action first: setting the action saves both.
    story:setCurrentStoryNextAction(NEXT_OF[action])
    story:setCurrentStoryAction(action)
    pendingScene = SCENE_OF[action]
    print("story: ", action, " shows scene ", pendingScene)
    game:getSceneManager():prepareSceneCreation(pendingScene, true, "storySceneReady")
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

function showBoathouse()
    play("showBoathouse")
end

-- Called once the pending scene's vaults are loaded: it fades in.
function storySceneReady(loaded)
    local manager = game:getSceneManager()
    local scene
    if CUT_SCENES[pendingScene] then
        scene = manager:createCutScene(pendingScene)
    elseif HIDDEN_OBJECT_SCENES[pendingScene] then
        scene = manager:createHiddenObjectScene(pendingScene)
    else
        scene = manager:createGameScene(pendingScene)
    end
    manager:changeSceneFromCurrent(scene)
end

-- The splash: the story's action is the splash until it is over, and its
-- next action the one to resume with.
local function showSplash(action)
    local manager = game:getSceneManager()
    local story = game:getStoryManager()
    story:setCurrentStoryNextAction(action)
    story:setCurrentStoryAction("showSplash")
    print("story: the splash plays, then ", action)
    manager:changeSceneFromCurrent(manager:createSplashScene("Splash"))
    return true
end

-- Called by start: the story goes on where the player left it, or begins.
function resumeStory()
    local story = game:getStoryManager()
    story:setCurrentStoryByName(STORY)
    local action = story:getCurrentStoryAction()
    -- A run that ended during the splash resumes after it.
    if action == "showSplash" then
        action = story:getCurrentStoryNextAction()
    end
    if SCENE_OF[action] == nil then
        action = "showLake"
    end
    if action ~= story:getCurrentStoryAction() then
        story:setCurrentStoryAction(action)
    end
    print("story: ", STORY, " resumes with ", action)
    if not showSplash(action) then
        story:startCurrentAction()
    end
end
