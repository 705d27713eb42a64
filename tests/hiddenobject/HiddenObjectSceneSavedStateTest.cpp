// How a hidden-object scene matches the objects of its saved state to the
// objects of its data, and what it writes back: whatever the data cannot
// take stays in the profile as it was saved.
#include "hiddenobject/HiddenObjectScene.h"

#include "tests/hiddenobject/HiddenObjectTestFixture.h"

#include <filesystem>
#include <sstream>

namespace hiddenobjecttest {
namespace {

// An object of three states, "s0" to "s2".
std::string object(const std::string& name)
{
    return "<HiddenObject name=\"" + name +
           "\"><States><State name=\"s0\"/><State name=\"s1\"/><State "
           "name=\"s2\"/></States></HiddenObject>";
}

// An object's saved element; its shared data tells one saved element from
// another.
std::string saved(const std::string& name, int current, int prev = 0)
{
    std::ostringstream text;
    text << "<HiddenObject name=\"" << name << "\" currentStateIndex=\"" << current
         << "\" currentStateValid=\"1\" prevStateIndex=\"" << prev << "\" stateSharedData=\""
         << name << current << "\" enabled=\"1\" attached=\"1\" />";
    return text.str();
}

std::string printed(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element.Accept(&printer);
    return printer.Str();
}

class HiddenObjectSceneSavedStateTest : public HiddenObjectTest {
protected:
    void SetUp() override
    {
        HiddenObjectTest::SetUp();
        std::filesystem::create_directories("data/scenes");
        writeFile("data/scenes/init_Room.xml", "<Scene><Node name='Background'/></Scene>");
        writeFile("data/scenes/sprites.xml", "<HOSceneSprites/>");
    }
};

struct ResolutionCase {
    const char* name;
    std::string objects;
    std::string saved;
    // "name:state" of every object after loading, in order.
    const char* loaded;
    // The HiddenObject elements saved again, in order: printed as they were
    // given, or "name:currentStateIndex:stateSharedData" for the object's
    // own state saved anew.
    std::vector<std::string> written;
    // Part of a WARNING line; empty for none.
    const char* warned;
};

TEST_F(HiddenObjectSceneSavedStateTest, SavedObjectsFindTheirObjectsOrStayAsSaved)
{
    const std::string notANumber =
        "<HiddenObject name=\"a\" currentStateIndex=\"abc\" currentStateValid=\"1\" "
        "prevStateIndex=\"0\" stateSharedData=\"a2\" enabled=\"1\" attached=\"1\" />";
    const ResolutionCase cases[] = {
        {"each saved object into its own object",
         object("a") + object("b"),
         saved("b", 1) + saved("a", 2),
         "a:s2 b:s1",
         {"a:2:a2", "b:1:b1"},
         ""},
        {"objects of one name, in their order",
         object("twin") + object("twin") + object("solo"),
         saved("twin", 1) + saved("twin", 2),
         "twin:s1 twin:s2 solo:s0",
         {"twin:1:twin1", "twin:2:twin2", "solo:0:"},
         "two HiddenObjects named <twin>"},
        {"a saved object the data lacks",
         object("a"),
         saved("gone", 2) + saved("a", 1),
         "a:s1",
         {"a:1:a1", saved("gone", 2)},
         "<gone>"},
        {"more saved objects of a name than the data has",
         object("twin"),
         saved("twin", 1) + saved("twin", 2),
         "twin:s1",
         {"twin:1:twin1", saved("twin", 2)},
         "<twin>"},
        {"a current index past the states",
         object("a") + object("b"),
         saved("a", 7) + saved("b", 1),
         "a:s0 b:s1",
         {saved("a", 7), "b:1:b1"},
         "<a>"},
        {"a current index that is no number",
         object("a") + object("b"),
         notANumber + saved("b", 1),
         "a:s0 b:s1",
         {notANumber, "b:1:b1"},
         "<a>"},
        {"a previous index past the states",
         object("a"),
         saved("a", 1, 9),
         "a:s1",
         {saved("a", 1, 9)},
         "<a>"},
    };
    for (const ResolutionCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("data/scenes/states.xml", states(c.objects));
        const std::size_t warningsBefore = linesOf("WARNING").size();
        HiddenObjectScene scene("Room");
        scene.init();

        TiXmlDocument document;
        document.Parse(("<State name=\"Room\"><HiddenObjectScene>" + c.saved +
                        "<Inventory activeSlotIndex=\"-1\"/><TaskBar/></HiddenObjectScene></State>")
                           .c_str());
        ASSERT_FALSE(document.Error()) << document.ErrorDesc();
        scene.loadState(document.RootElement());
        std::string loaded;
        for (const auto& each : scene.getObjects())
            loaded +=
                (loaded.empty() ? "" : " ") + each->getName() + ":" + each->getCurrentStateName();
        EXPECT_EQ(loaded, c.loaded);

        TiXmlElement again("State");
        scene.saveState(&again);
        std::vector<std::string> written;
        const TiXmlElement* sceneElement = again.FirstChildElement("HiddenObjectScene");
        ASSERT_NE(sceneElement, nullptr);
        for (const TiXmlElement* child = sceneElement->FirstChildElement("HiddenObject"); child;
             child = child->NextSiblingElement("HiddenObject")) {
            const std::string whole = printed(*child);
            const bool asGiven = c.saved.find(whole) != std::string::npos;
            written.push_back(asGiven ? whole
                                      : std::string(child->Attribute("name")) + ":" +
                                            child->Attribute("currentStateIndex") + ":" +
                                            child->Attribute("stateSharedData"));
        }
        EXPECT_EQ(written, c.written);

        std::string warnings;
        const std::vector<std::string> lines = linesOf("WARNING");
        for (std::size_t i = warningsBefore; i < lines.size(); ++i) warnings += lines[i] + "\n";
        if (*c.warned) {
            EXPECT_NE(warnings.find(c.warned), std::string::npos) << warnings;
        } else {
            EXPECT_EQ(warnings.find("HiddenObject"), std::string::npos) << warnings;
        }
        scene.release();
    }
}

}  // namespace
}  // namespace hiddenobjecttest
