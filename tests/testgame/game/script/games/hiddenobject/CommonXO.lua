-- Shared by the test game's hidden-object scenes: what their scripts record
-- goes to the log as "trace: " lines, which the tests read.
function hoTrace(...)
    local parts = {}
    for i, value in ipairs({...}) do parts[i] = tostring(value) end
    print("trace: " .. table.concat(parts))
end
