-- The cut-scene Prologue (data/scenes/cutscenes/): logs the event its
-- animation passes, which reaches the scene as "animation_halfway".

function init_Prologue(scene)
    scene:addSceneEventAction("animation_halfway", "onPrologueHalfway")
end

function onPrologueHalfway()
    print("scene Prologue: animation_halfway")
end
