-- The scene Attic (data/scenes/attic/); its play is in
-- script/games/hiddenobject/Attic.lua.

function init_Attic(scene)
    print("scene Attic made")
end
