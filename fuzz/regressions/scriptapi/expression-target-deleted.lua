--!lua
-- An expression node whose links target a button's icon: a new icon
-- deletes the old one, and setting a variable then must not reach it.
local workshop = game:getSceneManager():createGameScene("Workshop")
local switch = workshop:getNodeByName("Switch")
workshop:getButtonByName("Lever"):setIcon(KrImNode())
pcall(function() switch:SetVar(0, 1) end)
