-- The test game's story: a trip from the departure to the arrival and back,
-- round and round. The trip's current action names the scene the player is
-- in; the story manager keeps it in the player's profile.
--
-- The splash and the start menu around the trip are a story of their own,
-- the opening, so that however a run ends while they show, the trip keeps
-- the player's place. A run that ended in the opening comes back to it: a
-- player whose opening is at the splash sees it first and then goes on with
-- the trip; a player whose opening is at "showOpening" sees the splash and
-- then the start menu, whose "play" goes on with the trip; the departure's
-- "menu" button comes back to the menu. A new trip begins at the departure;
-- the harbour's pictures load behind the loading screen.

local STORY = "Trip"
local OPENING = "Opening"

local SCENE_OF = { showDeparture = "Departure", showArrival = "Arrival", showHarbour = "Harbour" }
local NEXT_OF = {
    showHarbour = "showDeparture",
    showDeparture = "showArrival",
    showArrival = "showDeparture",
}
-- The opening's actions, and what follows each.
local OPENING_NEXT_OF = {
    showSplash = "resumeTrip",
    showOpening = "showStartMenu",
    showStartMenu = "resumeTrip",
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
    story:setCurrentStoryByName(STORY)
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

-- The trip's place: the scene the player is in, the departure for a new
-- trip.
local function tripPlace()
    local story = game:getStoryManager()
    story:setCurrentStoryByName(STORY)
    local action = story:getCurrentStoryAction()
    if SCENE_OF[action] == nil then
        action = "showDeparture"
    end
    return action
end

-- The opening's story is current with that action; the trip stays as it is.
local function openingAt(action)
    local story = game:getStoryManager()
    story:setCurrentStoryByName(OPENING)
    story:setCurrentStoryNextAction(OPENING_NEXT_OF[action])
    story:setCurrentStoryAction(action)
end

-- The opening is over: the next run begins with the trip.
local function endOpening()
    local story = game:getStoryManager()
    story:setCurrentStoryByName(OPENING)
    if story:getCurrentStoryAction() ~= "" then
        story:setCurrentStoryNextAction("")
        story:setCurrentStoryAction("")
    end
end

-- The splash; once it is over the trip goes on.
function showSplash()
    openingAt("showSplash")
    print("story: showSplash shows the splash")
    local manager = game:getSceneManager()
    manager:changeSceneFromCurrent(manager:createSplashScene("Splash"))
end

-- The splash, followed by the start menu.
function showOpening()
    openingAt("showOpening")
    print("story: showOpening shows the splash, then the start menu")
    local manager = game:getSceneManager()
    manager:changeSceneFromCurrent(manager:createSplashScene("Splash"))
end

function showStartMenu()
    openingAt("showStartMenu")
    print("story: showStartMenu")
    game:getSceneManager():prepareSceneCreation("StartMenu", false, "startMenuReady")
end

function startMenuReady(loaded)
    local manager = game:getSceneManager()
    manager:changeSceneFromCurrent(manager:createStartMenu("StartMenu"))
end

-- "play" of the start menu: the trip of the player shown (who may have been
-- chosen in the profiles window) goes on where it was.
function playFromStartMenu()
    endOpening()
    local action = tripPlace()
    print("start menu: play ", action)
    play(action)
end

-- The "menu" button of every game scene.
function i_returnToStartMenu()
    print("back to the start menu")
    showStartMenu()
end

-- After the splash: the trip goes on where the player left it.
function resumeTrip()
    endOpening()
    local action = tripPlace()
    print("story: ", STORY, " resumes with ", action)
    play(action)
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

-- Called by start: a run that ended in the opening comes back to it;
-- otherwise the trip goes on.
function resumeStory()
    local story = game:getStoryManager()
    story:setCurrentStoryByName(OPENING)
    local action = story:getCurrentStoryAction()
    if OPENING_NEXT_OF[action] ~= nil then
        print("story: the opening resumes with ", action)
        story:startCurrentAction()
        return
    end
    resumeTrip()
end
