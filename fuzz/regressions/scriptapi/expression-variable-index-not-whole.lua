--!lua
-- Variable indices that are no variable's: a number beyond 32 bits and a
-- fraction are refused, not taken for variable 0 and variable 1.
local switch = game:getSceneManager():createGameScene("Workshop"):getNodeByName("Switch")
switch:SetVar(0, 0)
switch:SetVar(1, 0)
pcall(function() switch:SetVar(2^40, 2) end)
pcall(function() switch:SetVar(1.5, 2) end)
harness.expect(switch:Var(0) == 0, "SetVar(2^40, 2) wrote variable 0")
harness.expect(switch:Var(1) == 0, "SetVar(1.5, 2) wrote variable 1")
