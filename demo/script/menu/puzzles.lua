-- The demo's puzzles, one of each kind, played in a row from the lake's
-- "Puzzles" sign (data/scenes/lake/init_Lake.xml). Each puzzle scene
-- (data/scenes/puzzles/) has a "Report" node that sends "puzzle_solved" to
-- its scene once the puzzle is solved; the scene then reports it here and
-- the next puzzle follows. After the last one the story goes on with the
-- scene it was showing.

local PUZZLES = { "Chart", "Lantern", "Compass", "Tiles", "Pipes", "Harbour" }
-- The index in PUZZLES of the puzzle on screen or being made ready.
local current = 0

local function show(index)
    current = index
    print("puzzles: ", PUZZLES[index], " comes next")
    game:getSceneManager():prepareSceneCreation(PUZZLES[index], true, "puzzleSceneReady")
end

-- Called once the puzzle scene's vaults are loaded: it fades in, and its
-- report comes back here.
function puzzleSceneReady(loaded)
    local manager = game:getSceneManager()
    local scene = manager:createGameScene(PUZZLES[current])
    scene:addSceneEventAction("puzzle_solved", "onPuzzleSolved")
    manager:changeSceneFromCurrent(scene)
end

function showPuzzles()
    show(1)
end

function onPuzzleSolved()
    print("puzzle ", PUZZLES[current], ": Solved")
    if current < #PUZZLES then
        show(current + 1)
    else
        current = 0
        game:getStoryManager():startCurrentAction()
    end
end
