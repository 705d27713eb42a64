-- The story of the kill trials (scripts/killtest.sh), laid over the test
-- game's empty story2.lua in the trials' copy of the game: the attic and the
-- pipe puzzle in turn. The open chest, clicked, leads to the pipes; the
-- pipes, once the flow runs through, lead back to the attic. The story's
-- action, kept in the profile, names the scene a restart resumes; the attic's
-- objects come back as its saved state holds them.

local TRIALS = "Trials"
local SCENE_OF = { showAttic = "Attic", showPipes = "Pipes" }
local NEXT_OF = { showAttic = "showPipes", showPipes = "showAttic" }

-- The scene whose vaults are being made ready.
local pendingTrialScene = nil

local function play(action)
    local story = game:getStoryManager()
    story:setCurrentStoryByName(TRIALS)
    story:setCurrentStoryNextAction(NEXT_OF[action])
    story:setCurrentStoryAction(action)
    pendingTrialScene = SCENE_OF[action]
    print("trials: ", action, " shows scene ", pendingTrialScene)
    game:getSceneManager():prepareSceneCreation(pendingTrialScene, false, "trialSceneReady")
end

function trialSceneReady(loaded)
    local manager = game:getSceneManager()
    if pendingTrialScene == "Attic" then
        manager:changeSceneFromCurrent(manager:createHiddenObjectScene("Attic"))
    else
        local scene = manager:createGameScene(pendingTrialScene)
        scene:addSceneEventAction("puzzle_solved", "onTrialPuzzleSolved")
        manager:changeSceneFromCurrent(scene)
    end
end

function showAttic()
    play("showAttic")
end

function showPipes()
    play("showPipes")
end

-- The attic's script leaves the open chest without a handler of its state:
-- the chest opens by the key, so this press is a click on the open chest.
function Attic_chest_open_mouseButtonPressedHandler(object, x, y, key)
    print("trials: the open chest leads to the pipes")
    showPipes()
end

function onTrialPuzzleSolved()
    print("trials: the pipes are solved")
    showAttic()
end

-- In place of the trip's: start resumes the trials where the profile left them.
function resumeStory()
    local story = game:getStoryManager()
    story:setCurrentStoryByName(TRIALS)
    local action = story:getCurrentStoryAction()
    if SCENE_OF[action] == nil then
        action = "showAttic"
    end
    print("trials: resume with ", action)
    play(action)
end
