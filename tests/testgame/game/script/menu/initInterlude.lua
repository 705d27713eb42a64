-- The cut-scene Interlude (data/scenes/cutscenes/): logs the event its
-- animation passes, which reaches the scene as "animation_halfway".

function init_Interlude(scene)
    scene:addSceneEventAction("animation_halfway", "onInterludeHalfway")
end

function onInterludeHalfway()
    print("scene Interlude: animation_halfway")
end
