--!lua
-- The cut-scene's moon, a button's icon, passes three events of its
-- animation within one frame; the action of the first gives the button a
-- new icon, which deletes the moon. The same frame's later events must not
-- name the deleted node.
local scenes = game:getSceneManager()
local cut = harness.cutScene()
function onFirst()
    cut:getButtonByName("Sky"):setIcon(KrImNode())
end
cut:addSceneEventAction("animation_first", "onFirst")
scenes:changeSceneFromCurrent(cut)
for i = 1, 40 do harness.frame(0.04) end
