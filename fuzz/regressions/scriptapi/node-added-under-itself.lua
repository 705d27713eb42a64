--!lua
-- A node given to the tree as its own parent: refused or not, it must not
-- leak.
local n = KrImNode()
addNode(n, n)
n = nil
collectgarbage()
