-- The demo's puzzles, one of each kind, played in a row from the lake's
-- "Puzzles" sign (data/scenes/lake/init_Lake.xml).
--
-- The row is a story of its own, "Puzzles", whose action names the puzzle
-- to play, so the player's profile keeps the place in the row: after a
-- restart the sign goes on with the first puzzle not yet solved, and once
-- the whole row is solved it starts again. While a puzzle is on screen the
-- row is the current story. Each puzzle scene (data/scenes/puzzles/) sends
-- "scene_solved" once it is solved: the scene stops taking the mouse and
-- makes the row's next action current, which saves it; its solved picture
-- stays on screen for the game's solved timeout, and then the scene runs
-- that action: the next puzzle, or after the last one the story the player
-- came from, which shows again the scene it was showing.
--
-- Each puzzle's "To the lake" sign goes back to that story at once, the row
-- keeping its place at the puzzle left. While the player is in the row, the
-- story they came from stands at the action IN_PUZZLES, with the action to
-- go back to as its next one, so that a game quit in a puzzle comes back to
-- the puzzle where the row stands (script/story/story1.lua).

local STORY = "Puzzles"
local PUZZLES = { "Chart", "Lantern", "Compass", "Tiles", "Pipes", "Harbour" }
-- The row's action once every puzzle is solved.
local DONE = "puzzlesDone"

-- The story the sign was taken in.
local returnStory = nil
-- Its action while the player is in the row.
IN_PUZZLES = "inPuzzles"
-- The index in PUZZLES of the puzzle on screen or being made ready.
local current = 0

-- The action that shows the puzzle at index, DONE past the last.
local function actionOf(index)
    if PUZZLES[index] then
        return "puzzle" .. PUZZLES[index]
    end
    return DONE
end

local function show(index)
    current = index
    print("puzzles: ", PUZZLES[index], " comes next")
    game:getSceneManager():prepareSceneCreation(PUZZLES[index], true, "puzzleSceneReady")
end

for index in ipairs(PUZZLES) do
    _G[actionOf(index)] = function()
        show(index)
    end
end

-- Back to the story the row was opened from, at the action it stood at.
local function backToTheStory()
    current = 0
    local story = game:getStoryManager()
    story:setCurrentStoryByName(returnStory)
    story:switchToNextAction()
    story:startCurrentAction()
end

_G[DONE] = backToTheStory

-- Called once the puzzle scene's vaults are loaded: the row stands at this
-- puzzle, and the puzzle fades in. A puzzle whose data leaves it unsolvable
-- (the log has named what it lacks) is passed over: the row goes on with
-- the next one, as it would once the puzzle was solved, so the player never
-- meets a puzzle that cannot be solved, and the rest of the row and the
-- story stay within reach.
function puzzleSceneReady(loaded)
    local story = game:getStoryManager()
    story:setCurrentStoryByName(STORY)
    -- The next action first: setting the action saves both.
    story:setCurrentStoryNextAction(actionOf(current + 1))
    story:setCurrentStoryAction(actionOf(current))
    local manager = game:getSceneManager()
    local scene = manager:createGameScene(PUZZLES[current])
    if not scene:puzzlesCanBeSolved() then
        print("puzzles: ", PUZZLES[current], " cannot be solved, passed over")
        story:switchToNextAction()
        story:startCurrentAction()
        return
    end
    scene:addSceneEventAction("scene_solved", "onPuzzleSolved")
    scene:addSceneEventAction("press_Back", "leavePuzzles")
    manager:changeSceneFromCurrent(scene)
end

-- The row's place, its action; the current story becomes the one the
-- player goes back to from the row.
local function placeInTheRow()
    local story = game:getStoryManager()
    returnStory = story:getCurrentStoryName()
    story:setCurrentStoryByName(STORY)
    local place = story:getCurrentStoryAction()
    story:setCurrentStoryByName(returnStory)
    return place
end

-- The puzzle where the row stands comes; past the last, the first.
local function openTheRow()
    local place = placeInTheRow()
    local first = 1
    for index in ipairs(PUZZLES) do
        if actionOf(index) == place then
            first = index
        end
    end
    show(first)
end

-- The lake's sign: the story remembers that the player is in the row and
-- where to go back to.
function showPuzzles()
    local story = game:getStoryManager()
    -- The next action first: setting the action saves both.
    story:setCurrentStoryNextAction(story:getCurrentStoryAction())
    story:setCurrentStoryAction(IN_PUZZLES)
    openTheRow()
end

-- "Play" after a game quit in the row: the current story stands at
-- IN_PUZZLES. A game quit once the last puzzle was solved goes back.
function resumePuzzles()
    if placeInTheRow() == DONE then
        backToTheStory()
    else
        openTheRow()
    end
end

-- A puzzle's "To the lake" sign: the row keeps its place at this puzzle.
function leavePuzzles()
    print("puzzles: back from ", PUZZLES[current])
    backToTheStory()
end

function onPuzzleSolved()
    print("puzzle ", PUZZLES[current], ": Solved")
end
