--!lua
-- A curve the animation deleted when another replaced it, and a curve kept
-- after its animation was collected: the script's values still led to them.
local c1 = ParameterCurve()
local c2 = ParameterCurve()
local a = KrImNodeCurveAnimation()
a:setXCurve(c1)
a:setXCurve(c2)
pcall(function() c1:addKey(0, 1, 1) end)

local kept = ParameterCurve()
local b = KrImNodeCurveAnimation()
b:setYCurve(kept)
b = nil
collectgarbage()
pcall(function() kept:addKey(0, 1, 1) end)
