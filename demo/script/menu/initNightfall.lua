-- The cut-scene Nightfall (data/scenes/nightfall/). Run before each of the
-- scene's start-up calls.

function init_Nightfall(scene)
    print("scene Nightfall made")
    -- The moon's animation sends this once it has risen.
    scene:addSceneEventAction("animation_moon_up", "onNightfallMoonUp")
end

function onNightfallMoonUp()
    print("scene Nightfall: the moon is up")
end
