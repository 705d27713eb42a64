-- Start-up script of the demo: run once when the game starts, before the
-- window opens.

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
    setBgMusic("theme.ogg")
    -- The story scripts (script/story/), which the game has run by now, take
    -- over from here.
    if resumeStory then resumeStory() end
end

-- The music button of the story scenes: each click turns the music off or
-- back on.
musicOn = true

function toggleMusic()
    musicOn = not musicOn
    setBgMusic(musicOn and "theme.ogg" or "")
    print("music ", musicOn and "on" or "off")
end

-- The music sign's tooltip (node "MusicTip" of the story scenes) shows while
-- the pointer is over the sign.
local function setMusicTipVisible(visible)
    local scene = game:getSceneManager():getActiveScene()
    local tip = scene and scene:getNodeByName("MusicTip")
    if tip then
        tip:SetVisible(visible, -1)
    end
end

function showMusicTip()
    setMusicTipVisible(1)
end

function hideMusicTip()
    setMusicTipVisible(0)
end
