--!lua
-- One curve handed to two setters of an animation: each took it over, and
-- collecting the animation deleted it twice.
local c = ParameterCurve()
c:addKey(0, 0, 1)
c:addKey(1, 10, 1)
local a = KrImNodeCurveAnimation()
a:setXCurve(c)
a:setYCurve(c)
a = nil
c = nil
collectgarbage()
