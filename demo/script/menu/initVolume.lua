-- The music volume (data/scenes/volume/): a slider whose bar is as long as
-- the music is loud, in a track with a handle on the bar's end. The slider
-- hangs over every scene, so it is shown only while the window is, and goes
-- when the scene does.

-- The track's left end on screen, and its length: the bar is as long as
-- that length times the volume.
local SLIDER_X, SLIDER_Y = 272, 300
local TRACK_LENGTH = 256
-- Above the slider, which hangs at depth 2 under the game's root: the track
-- and the handle of the scene show over the bar.
local SCENE_DEPTH = 3

function init_Volume(scene)
    print("scene Volume made")
    scene:getRoot():SetZDepth(SCENE_DEPTH)
    volumeHandle = scene:getNodeByName("VolumeHandle")
    scene:addSceneEventAction("press_Close", "closeVolume")
    scene:setShutdownActionName("dropVolumeSlider")
    volumeSlider = Slider()
    volumeSlider:setSliderTraveller(BarTraveller(scene:getNodeByName("VolumeBarPicture"), 16))
    volumeSlider:setWidth(256)
    volumeSlider:setHeight(16)
    volumeSlider:setStep(0.1)
    volumeSlider:init()
    volumeSlider:getRoot():SetPos(SLIDER_X, SLIDER_Y, -1)
    volumeSlider:getRoot():SetVisible(0, -1)
end

-- Keeps the handle on the bar's end, where the slider puts it for value.
function placeVolumeHandle(value)
    if volumeHandle then
        volumeHandle:SetPos(SLIDER_X + math.floor(TRACK_LENGTH * value), SLIDER_Y + 8, -1)
    end
end

function closeVolume()
    print("volume closed")
    if volumeSlider then
        volumeSlider:getRoot():SetVisible(0, -1)
    end
    game:getSceneManager():changeSceneFromCurrentToPrevious()
end

-- The scene is released: its slider goes with it.
function dropVolumeSlider()
    volumeSlider = nil
    volumeHandle = nil
    collectgarbage("collect")
end
