-- The boathouse at night (data/scenes/boathouse/), a hidden-object scene;
-- its play is in script/games/hiddenobject/Boathouse.lua. Run before each of
-- the scene's start-up calls.

function init_Boathouse(scene)
    print("scene Boathouse made")
end

function init_new_Boathouse(scene)
    print("scene Boathouse: first visit")
    local boathouse = castToHiddenObjectScene(scene)
    boathouse:setTooltipText("DEMO.BOATHOUSE_WELCOME")
    boathouse:showTooltip()
end

function init_after_loadstate_Boathouse(scene)
    print("scene Boathouse: visited before, its state restored")
    -- The play's script (script/games/hiddenobject/Boathouse.lua).
    Boathouse_putTheHintAwayWhenDone(scene)
end
