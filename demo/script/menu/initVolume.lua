-- The music volume (data/scenes/volume/): a slider whose bar is as long as
-- the music is loud. The slider hangs over every scene, so it is shown only
-- while the window is, and goes when the scene does.

-- The track's left end on screen.
local SLIDER_X, SLIDER_Y = 272, 300

function init_Volume(scene)
    print("scene Volume made")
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
    collectgarbage("collect")
end
