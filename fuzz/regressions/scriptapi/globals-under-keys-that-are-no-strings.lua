--!lua
-- Globals under keys that are no strings: the tear-down took away only the
-- globals named by strings, so these and the objects they hold reached every
-- input after this one.
_G[1] = KrImNode()
_G[true] = ParameterCurve()
_G[0.5] = "kept"
