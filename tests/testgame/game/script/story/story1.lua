-- The test game's story: a trip from the departure to the arrival and back,
-- round and round. The story's current action names the scene to show; the
-- story manager keeps it in the player's profile. A player whose story is at
-- the splash sees it first, then the harbour, whose pictures load behind the
-- loading screen, and then the trip. A player whose story is at the opening
-- sees the splash and then the start menu, whose "play" begins the trip; the
-- departure's "menu" button comes back to the menu.

local STORY = "Trip"

local SCENE_OF = { showDeparture = "Departure", showArrival = "Arrival", showHarbour = "Harbour" }
local NEXT_OF = {
    showSplash = "showHarbour",
    showOpening = "showStartMenu",
    showStartMenu = "showDeparture",
    showHarbour = "showDeparture",
    showDeparture = "showArrival",
    showArrival = "showDeparture",
}
-- The scenes whose vaults load behind the loading screen.
local BEHIND_LOADING_SCREEN = { Harbour = true }

-- The scenes of hidden-object play.
local HIDDEN_OBJECT_SCENES = { Attic = true }

-- The scene whose vaults are being made ready.
local pendingScene = nil

-- Shows a scene of the test game with a fade from the current one, outside
-- the story: tests open the scene of the behaviour they look at with it.
function showScene(name)
    pendingScene = name
    print("showing scene ", name)
    game:getSceneManager():prepareSceneCreation(name, false, "sceneReady")
end

-- The same, with the scene's vaults loading behind the loading screen.
function showSceneBehindLoadingScreen(name)
    pendingScene = name
    print("showing scene ", name, " behind the loading screen")
    game:getSceneManager():prepareSceneCreation(name, true, "sceneReady")
end

-- Called once the pending scene's vaults are loaded.
function sceneReady(loaded)
    local manager = game:getSceneManager()
    if HIDDEN_OBJECT_SCENES[pendingScene] then
        manager:changeSceneFromCurrent(manager:createHiddenObjectScene(pendingScene))
    else
        manager:changeSceneFromCurrent(manager:createGameScene(pendingScene))
    end
end

local function play(action)
    local story = game:getStoryManager()
    -- The next action first: setting the action saves both.
    story:setCurrentStoryNextAction(NEXT_OF[action])
    story:setCurrentStoryAction(action)
    print("story: ", action, " shows scene ", SCENE_OF[action])
    if BEHIND_LOADING_SCREEN[SCENE_OF[action]] then
        showSceneBehindLoadingScreen(SCENE_OF[action])
    else
        showScene(SCENE_OF[action])
    end
end

-- The splash; once it is over the story goes on with its next action.
function showSplash()
    local story = game:getStoryManager()
    story:setCurrentStoryNextAction(NEXT_OF.showSplash)
    story:setCurrentStoryAction("showSplash")
    print("story: showSplash shows the splash")
    local manager = game:getSceneManager()
    manager:changeSceneFromCurrent(manager:createSplashScene("Splash"))
end

-- The splash, followed by the start menu.
function showOpening()
    local story = game:getStoryManager()
    story:setCurrentStoryNextAction(NEXT_OF.showOpening)
    story:setCurrentStoryAction("showOpening")
    print("story: showOpening shows the splash, then the start menu")
    local manager = game:getSceneManager()
    manager:changeSceneFromCurrent(manager:createSplashScene("Splash"))
end

-- The menu; "play" resumes the scene the player was in, else the trip's
-- first.
function showStartMenu()
    local story = game:getStoryManager()
    local resume = story:getCurrentStoryAction()
    if SCENE_OF[resume] == nil then
        resume = NEXT_OF.showStartMenu
    end
    story:setCurrentStoryNextAction(resume)
    story:setCurrentStoryAction("showStartMenu")
    print("story: showStartMenu")
    game:getSceneManager():prepareSceneCreation("StartMenu", false, "startMenuReady")
end

function startMenuReady(loaded)
    local manager = game:getSceneManager()
    manager:changeSceneFromCurrent(manager:createStartMenu("StartMenu"))
end

-- "play" of the start menu: the story of the player shown (who may have
-- been chosen in the profiles window) goes on where it was, the trip's
-- first scene when it was at the menu or is new.
function playFromStartMenu()
    local story = game:getStoryManager()
    story:setCurrentStoryByName(STORY)
    local action = story:getCurrentStoryAction()
    if action == "showStartMenu" or action == "showOpening" then
        action = story:getCurrentStoryNextAction()
    end
    if SCENE_OF[action] == nil then
        action = "showDeparture"
    end
    print("start menu: play ", action)
    play(action)
end

-- The "menu" button of every game scene.
function i_returnToStartMenu()
    print("back to the start menu")
    showStartMenu()
end

function showHarbour()
    play("showHarbour")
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
    if NEXT_OF[action] == nil then
        action = "showDeparture"
        story:setCurrentStoryAction(action)
    end
    print("story: ", STORY, " resumes with ", action)
    story:startCurrentAction()
end
