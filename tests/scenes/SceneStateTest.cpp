// A scene's saved state: its dialog flags, clock and timers in the profile.

#include "scenes/Scene.h"

#include "app/Profile.h"
#include "app/ProfileManager.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

namespace {

// Makes the scene clock and the dialog flags settable without a tree.
class StatefulScene : public Scene {
public:
    using Scene::Scene;
    void advance(float seconds) { m_sceneTime += seconds; }
    void setShown(bool start, bool finish)
    {
        m_startDialogShown = start;
        m_finishDialogShown = finish;
    }
    bool startShown() const { return m_startDialogShown; }
    bool finishShown() const { return m_finishDialogShown; }
};

class SceneStateTest : public ::testing::Test {
protected:
    // Loads the state element that the text holds.
    static void load(StatefulScene& scene, const std::string& state)
    {
        TiXmlDocument document;
        document.Parse(state.c_str());
        EXPECT_FALSE(document.Error()) << state;
        scene.loadState(document.RootElement());
    }

    testsupport::TempDir temp;
    const std::string saveFolder = temp.path() + "/Orrelind/";
};

TEST_F(SceneStateTest, RoundTripsThroughTheProfileFiles)
{
    {
        ProfileManager profiles(saveFolder);
        profiles.getActiveProfile()->setName("Ann");
        StatefulScene scene("Hall");
        scene.advance(12.345678f);
        scene.timerSetTime(4, 2.0f);
        scene.timerSetTime(-1, 0.125f);
        scene.setShown(true, false);
        profiles.saveObjectState(&scene);
    }

    ProfileManager profiles(saveFolder);
    StatefulScene scene("Hall");
    ASSERT_TRUE(profiles.loadObjectState(&scene));
    EXPECT_EQ(scene.getSceneTime(), 12.345678f);
    EXPECT_FLOAT_EQ(scene.timerGetTime(4), 2.0f);
    EXPECT_FLOAT_EQ(scene.timerGetTime(-1), 0.125f);
    EXPECT_TRUE(scene.startShown());
    EXPECT_FALSE(scene.finishShown());

    StatefulScene other("Other");
    EXPECT_FALSE(profiles.loadObjectState(&other));
}

TEST_F(SceneStateTest, IsWrittenAsASceneElementWithItsTimersInIndexOrder)
{
    StatefulScene scene("Hall");
    scene.advance(3.5f);
    scene.timerSetTime(9, 1.0f);
    scene.timerSetTime(2, 0.5f);
    scene.setShown(false, true);
    TiXmlElement state("State");
    scene.saveState(&state);

    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    state.Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()),
              "<State><Scene startDialogShown=\"0\" finishDialogShown=\"1\" sceneTime=\"3.5\">"
              "<Timer index=\"2\" startTime=\"3\" /><Timer index=\"9\" startTime=\"2.5\" /></Scene></State>");
}

TEST_F(SceneStateTest, LoadsWhatIsPresentAndSoundAndKeepsTheRest)
{
    struct Case {
        const char* state;
        float sceneTime;
        float timer1;
        bool startShown;
    };
    const Case cases[] = {
        {"<State/>", 5.0f, 5.0f, false},
        {"<State><Other sceneTime='1'/></State>", 5.0f, 5.0f, false},
        {"<State><Scene/></State>", 5.0f, 5.0f, false},
        {"<State><Scene startDialogShown='7' sceneTime='2'><Timer index='1' startTime='0.5'/></Scene></State>", 2.0f,
         1.5f, true},
        // Timers need both attributes; a damaged time leaves the clock alone.
        {"<State><Scene sceneTime='nan'><Timer index='1'/><Timer startTime='3'/></Scene></State>", 5.0f, 5.0f, false},
        {"<State><Scene sceneTime='inf'><Timer index='1' startTime='-inf'/></Scene></State>", 5.0f, 5.0f, false},
        {"<State><Scene sceneTime='x'><Timer index='one' startTime='1'/></Scene></State>", 5.0f, 5.0f, false},
        {"<State><Scene startDialogShown='0'/><Scene startDialogShown='1'/></State>", 5.0f, 5.0f, false},
    };
    for (const Case& c : cases) {
        StatefulScene scene("Hall");
        scene.advance(5.0f);
        load(scene, c.state);
        EXPECT_EQ(scene.getSceneTime(), c.sceneTime) << c.state;
        EXPECT_EQ(scene.timerGetTime(1), c.timer1) << c.state;
        EXPECT_EQ(scene.startShown(), c.startShown) << c.state;
    }
}

}  // namespace
