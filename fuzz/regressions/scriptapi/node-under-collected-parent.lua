--!lua
-- A node added under a node the script owns, whose value is then dropped:
-- collecting the parent deleted the child, and the child's value led to it.
local p = KrImNode()
local n = KrImNode()
addNode(n, p)
p = nil
collectgarbage()
pcall(function() n:Visible(0) end)
