--!lua
-- One curve handed to two animations: both took it over, and collecting them
-- deleted it twice.
local c = ParameterCurve()
c:addKey(0, 0, 1)
c:addKey(1, 10, 1)
local a = KrImNodeCurveAnimation()
local b = KrImNodeCurveAnimation()
a:setXCurve(c)
b:setXCurve(c)
a = nil
b = nil
c = nil
collectgarbage()
