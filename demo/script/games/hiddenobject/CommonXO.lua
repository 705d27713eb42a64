-- Shared by the demo's hidden-object scenes: run before each scene's own
-- script when the scene asks for Lua.

-- Every thing under the pointer or pressed that its scene has no handler
-- for ends up here, by the scene's name: nothing to do, and not taken.
function hiddenObjectDefaultHandler(object)
    return false
end
