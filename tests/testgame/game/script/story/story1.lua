-- The test game's story: a trip from the departure to the arrival and back,
-- round and round. The story's current action names the scene to show; the
-- story manager keeps it in the player's profile.

local STORY = "Trip"

local SCENE_OF = { showDeparture = "Departure", showArrival = "Arrival" }
local NEXT_OF = { showDeparture = "showArrival", showArrival = "showDeparture" }

-- The scene whose vaults are being made ready.
local pendingScene = nil

-- Shows a scene of the test game with a fade from the current one, outside
-- the story: tests open the scene of the behaviour they look at with it.
function showScene(name)
    pendingScene = name
    print("showing scene ", name)
    game:getSceneManager():prepareSceneCreation(name, false, "sceneReady")
end

-- Called once the pending scene's vaults are loaded.
function sceneReady(loaded)
    local manager = game:getSceneManager()
    manager:changeSceneFromCurrent(manager:createGameScene(pendingScene))
end

local function play(action)
    local story = game:getStoryManager()
    -- The next action first: setting the action saves both.
    story:setCurrentStoryNextAction(NEXT_OF[action])
    story:setCurrentStoryAction(action)
    print("story: ", action, " shows scene ", SCENE_OF[action])
    showScene(SCENE_OF[action])
end

function showDeparture()
    play("showDeparture")
end

function showArrival()
    play("showArrival")
end

-- Called by start: the story goes on where the player left it, or begins.
function resumeStory()
    local story = game:getStoryManager()
    story:setCurrentStoryByName(STORY)
    local action = story:getCurrentStoryAction()
    if SCENE_OF[action] == nil then
        action = "showDeparture"
        story:setCurrentStoryAction(action)
    end
    print("story: ", STORY, " resumes with ", action)
    story:startCurrentAction()
end
