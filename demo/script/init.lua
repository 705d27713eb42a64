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
    -- The diary's pages: the first chapter's days, loaded with every story
    -- scene; the story (script/story/story1.lua) adds each day's page as it
    -- reaches it.
    local manager = game:getSceneManager()
    if manager then manager:setDiaryRange(1, 1, 1) end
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

-- The diary sign of the story scenes opens the diary over the scene.
function showDiary()
    local manager = game:getSceneManager()
    manager:changeSceneFromCurrent(manager:createDiary())
end

-- Each move of the volume slider sets the music volume.
function onMusicVolume(value)
    setVolumeMusic(value)
    placeVolumeHandle(value)
    print("music volume ", string.format("%.2f", value))
end

-- The volume sign of the story scenes opens the music volume over the
-- scene; the volume scene's script (script/menu/initVolume.lua) builds its
-- slider when the scene is made.
function showVolume()
    local manager = game:getSceneManager()
    local scene = manager:createScene("Volume")
    if volumeSlider then
        volumeSlider:setValueFunction("")
        volumeSlider:setValue(getVolumeMusic())
        placeVolumeHandle(getVolumeMusic())
        volumeSlider:setValueFunction("onMusicVolume")
        volumeSlider:getRoot():SetVisible(1, -1)
    end
    manager:changeSceneFromCurrent(scene)
end
