--!lua
-- The laboratory's table, and the laboratory itself, kept by the script
-- after a scene change has released the laboratory.
local scenes = game:getSceneManager()
local lab = scenes:createLaboratory()
local table = lab:getTable()
scenes:changeSceneFromCurrent(lab)
for i = 1, 20 do harness.frame(0.25) end
scenes:changeSceneFromCurrent(scenes:createGameScene("Lake"))
for i = 1, 20 do harness.frame(0.25) end
pcall(function() table:addItem(TableItem("chart", "chart", 1, 2)) end)
pcall(function() table:clear() end)
pcall(function() lab:getTable() end)
pcall(function() lab:setAfterGameMode(true) end)
