-- The demo's story: an evening at the lake, nightfall, the night after it,
-- the boathouse, the ferryman's workshop (the laboratory) and the dawn that
-- ends the round. The dawn's sign leads to the start menu, and "Play" there
-- begins the next round at the lake. The story's current action names the
-- scene to show. The story manager keeps it in the player's profile, so the
-- next run comes back to the scene the player was in.
--
-- The lake and the night stay until the player takes their "Go on" sign;
-- the cut-scene hands on when its animation has run or the player clicks,
-- the boathouse once its last task is done and its closing message clicked,
-- the laboratory once the right tool is chosen. The next action then
-- becomes current and runs, which shows the next scene with a fade. The
-- scenes' pictures load behind the loading screen. At start-up the splash
-- plays first and hands on to the start menu, whose "Play" goes on with the
-- scene the player was in.

local STORY = "Evening"

-- The row of puzzles of the lake's sign; a game quit in a puzzle goes on
-- there, before the lake is made.
dofile("script/menu/puzzles.lua")

-- The scene each action shows, and the action that follows it.
local SCENE_OF = {
    showLake = "Lake",
    showNightfall = "Nightfall",
    showNight = "Night",
    showBoathouse = "Boathouse",
    showLaboratory = "Laboratory",
    showEnding = "Ending",
}
local NEXT_OF = {
    showLake = "showNightfall",
    showNightfall = "showNight",
    showNight = "showBoathouse",
    showBoathouse = "showLaboratory",
    showLaboratory = "showEnding",
    showEnding = "showLake",
}
-- The day of the diary (its pages, one a day) that each scene's part of the
-- story has reached: the diary holds the pages up to that day and opens on
-- it, so it tells nothing yet to come.
local DIARY_DAY_OF = {
    Lake = 1,
    Nightfall = 2,
    Night = 2,
    Boathouse = 3,
    Laboratory = 3,
    Ending = 3,
}
-- The scenes that are cut-scenes, hidden-object scenes and the laboratory;
-- the others are game scenes.
local CUT_SCENES = { Nightfall = true }
local HIDDEN_OBJECT_SCENES = { Boathouse = true }
local LABORATORY = "Laboratory"

-- The scene whose vaults are being made ready.
local pendingScene = nil

local function play(action)
    local story = game:getStoryManager()
    -- The next action first: setting the action saves both.
    story:setCurrentStoryNextAction(NEXT_OF[action])
    story:setCurrentStoryAction(action)
    pendingScene = SCENE_OF[action]
    print("story: ", action, " shows scene ", pendingScene)
    local manager = game:getSceneManager()
    -- Before the scene is made ready, so that its pages load with it.
    manager:setDiaryRange(1, 1, DIARY_DAY_OF[pendingScene])
    manager:prepareSceneCreation(pendingScene, true, "storySceneReady")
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

function showLaboratory()
    play("showLaboratory")
end

-- The laboratory hands on here once the right tool is chosen: it first
-- shows what the tool did (script/menu/initLaboratory.lua), and calls this
-- again when the player has seen it.
function showEnding()
    if laboratoryShowsTheRoute and laboratoryShowsTheRoute() then
        return
    end
    play("showEnding")
end

-- The "Go on" sign of the lake and the night: the player is done looking
-- round, and the story goes on with the next scene. The change freezes the
-- scene at once, so the sign cannot be taken twice.
function goOn()
    local story = game:getStoryManager()
    story:switchToNextAction()
    story:startCurrentAction()
end

-- Called once the pending scene's vaults are loaded: it fades in.
function storySceneReady(loaded)
    local manager = game:getSceneManager()
    local scene
    if CUT_SCENES[pendingScene] then
        scene = manager:createCutScene(pendingScene)
    elseif HIDDEN_OBJECT_SCENES[pendingScene] then
        scene = manager:createHiddenObjectScene(pendingScene)
    elseif pendingScene == LABORATORY then
        scene = manager:createLaboratory()
    else
        scene = manager:createGameScene(pendingScene)
    end
    manager:changeSceneFromCurrent(scene)
end

-- The splash and the start menu are a story of their own, so that however
-- a run ends while they show, the evening keeps the player's place.
local OPENING = "Opening"

local function openingAt(action, nextAction)
    local story = game:getStoryManager()
    story:setCurrentStoryByName(OPENING)
    story:setCurrentStoryNextAction(nextAction)
    story:setCurrentStoryAction(action)
end

-- The splash; once it is over the start menu comes.
local function showSplash()
    openingAt("showSplash", "showStartMenu")
    print("story: the splash plays, then the start menu")
    local manager = game:getSceneManager()
    manager:changeSceneFromCurrent(manager:createSplashScene("Splash"))
end

-- The action a player's story goes on with: the scene they were in, the
-- lake when new.
local function resumeAction()
    local story = game:getStoryManager()
    story:setCurrentStoryByName(STORY)
    local action = story:getCurrentStoryAction()
    -- Earlier runs kept the splash and the menu in the evening itself, with
    -- the scene to go on with as the next action.
    if action == "showSplash" or action == "showStartMenu" then
        action = story:getCurrentStoryNextAction()
    end
    if SCENE_OF[action] == nil and action ~= IN_PUZZLES then
        action = "showLake"
    end
    return action
end

function showStartMenu()
    print("story: the start menu, then ", resumeAction())
    openingAt("showStartMenu", "")
    game:getSceneManager():prepareSceneCreation("StartMenu", false, "startMenuReady")
end

function startMenuReady(loaded)
    local manager = game:getSceneManager()
    manager:changeSceneFromCurrent(manager:createStartMenu("StartMenu"))
end

-- "Play": the story of the player shown, who may have been chosen or made
-- in the players' window, goes on.
function playFromStartMenu()
    local action = resumeAction()
    print("story: ", STORY, " resumes with ", action)
    if action == IN_PUZZLES then
        resumePuzzles()
    else
        play(action)
    end
end

-- The "menu" button of every game scene.
function i_returnToStartMenu()
    showStartMenu()
end

-- The dawn's sign: the round is over, and the start menu's "Play" begins
-- the next one at the lake.
function endRound()
    game:getStoryManager():switchToNextAction()
    showStartMenu()
end

-- Called by start: the splash, then the start menu.
function resumeStory()
    showSplash()
end
