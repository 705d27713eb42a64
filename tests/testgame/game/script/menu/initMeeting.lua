-- The scene Meeting (data/scenes/meeting/): its start dialog "meeting" is
-- shown the first time a player comes.

function init_Meeting(scene)
    print("scene Meeting made")
    scene:setStartDialog("meeting")
end

function postStartDialog_Meeting(scene)
    print("scene Meeting: its start dialog is over")
end
