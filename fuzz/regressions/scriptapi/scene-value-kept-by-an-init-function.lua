--!lua
-- The value of a scene that the game handed to a script (here to the
-- scene's init function), kept after the scene was released: a scene made
-- later must not get it, and it must not reach the released scene.
local scenes = game:getSceneManager()
function init_Lake(scene) first = scene end
scenes:changeSceneFromCurrent(scenes:createGameScene("Lake"))
for i = 1, 20 do harness.frame(0.25) end
scenes:changeSceneFromCurrent(scenes:createGameScene("Night"))
for i = 1, 20 do harness.frame(0.25) end
function init_Lake(scene) second = scene end
scenes:createGameScene("Lake")
harness.expect(second ~= nil and first ~= second, "the new scene came with the released scene's value")
pcall(function() first:getRoot() end)
