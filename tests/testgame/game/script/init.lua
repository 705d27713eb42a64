-- Start-up script of the test game: run once when the game starts, before
-- the window opens.

-- Expression nodes compile generated functions through this hook: the source
-- defines one global function, which the game then calls by name.
function loadLuaFromString(name, source)
    local chunk, message = load(source, "=" .. name)
    if not chunk then
        print("loadLuaFromString: ", message)
        return
    end
    chunk()
end

function init()
    print("init: ", _VERSION)
end

function start()
    print("start: ", getText("APP.CAPTION"))
    resumeStory()
end
