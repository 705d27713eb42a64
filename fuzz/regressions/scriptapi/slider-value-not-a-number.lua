--!lua
-- A slider given a value that is no number: the knob's place was that value
-- times the track's range, made a whole number, which no NaN can be.
local s = Slider()
s:setValue(0/0)
s = nil
collectgarbage()
