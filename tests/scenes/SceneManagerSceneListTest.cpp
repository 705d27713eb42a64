// The scene list the manager reads when it is made: every Scene element
// becomes a description, and a list that cannot be read leaves the game
// going with none.
#include "tests/scenes/SceneManagerTestFixture.h"

#include "scenes/SceneInfo.h"

#include <gtest/gtest.h>

namespace scenemanagertest {
namespace {

using Strings = std::vector<std::string>;

struct ListCase {
    const char* name;
    // Null: no file.
    const char* list;
    // The ids described, and the fade-in time of Hall when it is.
    Strings described;
    float hallFadeIn;
    // The manager's problem lines, as "CHANNEL: text" prefixes.
    Strings problems;
};

class SceneManagerListTest : public SceneManagerTest, public testing::WithParamInterface<ListCase> {};

TEST_P(SceneManagerListTest, DescriptionsRead)
{
    const ListCase& c = GetParam();
    std::filesystem::remove("data/scenes/scenes.xml");
    if (c.list) writeSceneList(c.list);
    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    manager = std::make_unique<SceneManager>();

    Strings described;
    for (const char* id : {"Hall", "Cellar", "Attic"}) {
        if (manager->getSceneInfo(id)) described.push_back(id);
    }
    EXPECT_EQ(described, c.described);
    if (const SceneInfo* hall = manager->getSceneInfo("Hall")) {
        EXPECT_FLOAT_EQ(hall->fadeInTime, c.hallFadeIn);
    }

    Strings problems;
    for (const std::string& line : log.lines()) {
        if (line.rfind("ERROR: ", 0) == 0 || line.rfind("WARNING: ", 0) == 0) problems.push_back(line);
    }
    ASSERT_EQ(problems.size(), c.problems.size()) << testing::PrintToString(problems);
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i].rfind(c.problems[i], 0), 0u) << problems[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    SceneLists, SceneManagerListTest,
    testing::Values(
        ListCase{"Read",
                 "<Scenes version='2'><Scene id='Hall' fadeInTime='1'/><Scene id='Cellar'/><Other id='Attic'/></Scenes>",
                 {"Hall", "Cellar"},
                 1.0f,
                 {}},
        ListCase{"LaterDuplicateWins",
                 "<Scenes><Scene id='Hall' fadeInTime='1'><Vault id='a.dat'/></Scene><Scene id='Cellar'/>"
                 "<Scene id='Hall' fadeInTime='2'/></Scenes>",
                 {"Hall", "Cellar"},
                 2.0f,
                 {"WARNING: SceneManager: scene <Hall> is described twice in data/scenes/scenes.xml"}},
        ListCase{"Missing", nullptr, {}, 0.0f, {"WARNING: Can't find file data/scenes/scenes.xml to loading."}},
        ListCase{"Malformed",
                 "<Scenes><Scene id='Hall'></Scenes>",
                 {},
                 0.0f,
                 {"ERROR: Reading XML file error: "}},
        ListCase{"Empty", "", {}, 0.0f, {"ERROR: Reading XML file error: "}},
        ListCase{"WrongRoot",
                 "<Scene id='Hall'/>",
                 {},
                 0.0f,
                 {"ERROR: SceneManager: data/scenes/scenes.xml has no Scenes element"}}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// Without a description a scene still changes, with no fade.
TEST_F(SceneManagerTest, AnUndescribedSceneChangesWithoutFades)
{
    writeSceneList("<Scenes/>");
    manager = std::make_unique<SceneManager>();
    RecordingScene* a = scene("A");
    manager->changeSceneFromCurrent(a);

    EXPECT_EQ(settle(), 2);
    EXPECT_EQ(stack(), Strings{"A"});
    EXPECT_FALSE(a->isModal());
}

}  // namespace
}  // namespace scenemanagertest
