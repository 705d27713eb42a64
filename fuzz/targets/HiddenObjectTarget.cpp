// The hidden-object files "states.xml" and "sprites.xml" (the input cut in
// two at its first NUL byte), loaded into a hidden-object scene over the
// demo's node file of one, and played: the scene comes on screen, the
// pointer moves over every object and presses on it, a hint is asked for,
// time passes, and the state is saved, loaded back and saved again.
#include "fuzz/FuzzScene.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"
#include "fuzz/FuzzHiddenObject.h"

namespace fuzz {
namespace {

void run(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> files = splitInput(data, size, 2);
    InWorkspace inWorkspace;
    sceneTree();
    putHiddenObjectFiles(files[0], files[1]);
    playHiddenObjectScene(nullptr);
    collectRunGarbage();
}

std::vector<std::string> seeds()
{
    const std::string states = demoFile("scenes/boathouse/states.xml");
    const std::string sprites = demoFile("scenes/boathouse/sprites.xml");
    return {
        states + '\0' + sprites,
        "<HiddenObjectScene vaultId='boathouse.dat' rapidClicking='0'><TaskBar>"
        "<Task id='t' type='PlaceObjectOnMatchingContour'><Object name='a' "
        "state='found'/></Task></TaskBar>"
        "<Glint name='g' periodMin='0' periodMax='1'/>"
        "<HiddenObject name='a'><States><State name='idle' onclickState='found' glint='g'>"
        "<EnterActions><Hide/><Wait time='0.5'/><Show/></EnterActions></State>"
        "<State name='found' placement='inventory'/></States></HiddenObject>"
        "<HiddenObject name='b'><States><State name='s' onclickState='s'/></States></HiddenObject>"
        "</HiddenObjectScene>" +
            std::string(1, '\0') +
            "<HOSceneSprites><Object name='a'><State name='idle' sprite='BOX' x='100' y='100' "
            "points='100,100, 116,100, 116,116'/></Object><Object name='b'><State name='s' "
            "sprite='OAR' x='300' "
            "y='200'/></Object></HOSceneSprites>",
    };
}

}  // namespace

extern const Target kHiddenObjectTarget{"hiddenobject", run, seeds};

}  // namespace fuzz
