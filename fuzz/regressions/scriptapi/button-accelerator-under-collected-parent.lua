--!lua
-- A game button with an accelerator, added under a node the script owns:
-- once the parent is collected, the accelerator's key must not reach what
-- was deleted.
holder = KrImNode()
b = XButton()
addNode(b, holder)
b:setAccelerator(XButton.F10)
b = nil
holder = nil
collectgarbage()
harness.key(XButton.F10, true)
harness.key(XButton.F10, false)
