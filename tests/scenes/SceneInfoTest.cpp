// A scene's description read from its element of the scene list: the
// attributes with their defaults, the Vault and Animations children, and
// Include chains with their cycles.
#include "scenes/SceneInfo.h"

#include "tests/support/RecordedLog.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

struct Described {
    Strings vaults;
    Strings animations;
    Strings problems;
};

// The description of scene id in a scene list, with the ERROR and WARNING
// lines reading it logged.
Described describe(const std::string& list, const std::string& id, SceneInfo& info)
{
    TiXmlDocument document;
    document.Parse(list.c_str());
    EXPECT_FALSE(document.Error()) << document.ErrorDesc();
    const TiXmlElement* element = document.FirstChildElement("Scenes")->FirstChildElement("Scene");
    while (element && id != element->Attribute("id")) element = element->NextSiblingElement("Scene");
    EXPECT_NE(element, nullptr) << id;

    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    info.loadFromXML(element, false);
    Described described;
    for (const auto& vault : info.getVaults()) described.vaults.push_back(vault->getId());
    described.animations = info.getAnimations();
    for (const std::string& line : log.lines()) {
        if (line.rfind("ERROR: ", 0) == 0 || line.rfind("WARNING: ", 0) == 0) described.problems.push_back(line);
    }
    return described;
}

Described describe(const std::string& list, const std::string& id)
{
    SceneInfo info;
    return describe(list, id, info);
}

TEST(SceneInfoTest, AbsentAttributesKeepTheirDefaults)
{
    SceneInfo info;
    const Described described = describe("<Scenes><Scene id='Hall'/></Scenes>", "Hall", info);

    EXPECT_EQ(info.getId(), "Hall");
    EXPECT_EQ(info.getType(), "");
    EXPECT_EQ(info.getDataFolder(), "");
    EXPECT_FALSE(info.getLuaInit());
    EXPECT_FLOAT_EQ(info.fadeInTime, 0.7f);
    EXPECT_FLOAT_EQ(info.fadeOutTime, 0.7f);
    EXPECT_FALSE(info.modal);
    EXPECT_FALSE(info.persistent);
    EXPECT_FALSE(info.skipByMouseDisable);
    EXPECT_FALSE(info.skipByAnimFinish);
    EXPECT_TRUE(described.vaults.empty());
    EXPECT_TRUE(described.problems.empty());
}

TEST(SceneInfoTest, AttributesAreReadFromTheirLeadingDigits)
{
    SceneInfo info;
    describe("<Scenes><Scene id='Hall' type='game' dataFolder='hall/' luaInit='1' fadeInTime='1.25'"
             " fadeOutTime='0' modal='2' persistent='yes' skipByMouseDisable='1' skipByAnimFinish='7x'/></Scenes>",
             "Hall", info);

    EXPECT_EQ(info.getType(), "game");
    EXPECT_EQ(info.getDataFolder(), "hall/");
    EXPECT_TRUE(info.getLuaInit());
    EXPECT_FLOAT_EQ(info.fadeInTime, 1.25f);
    EXPECT_FLOAT_EQ(info.fadeOutTime, 0.0f);
    EXPECT_TRUE(info.modal);
    // Text that is no number reads as 0.
    EXPECT_FALSE(info.persistent);
    EXPECT_TRUE(info.skipByMouseDisable);
    EXPECT_TRUE(info.skipByAnimFinish);
}

// A scene change lasts as long as its fades: the list cannot make one that
// never ends.
TEST(SceneInfoTest, FadeTimesAreBoundedWithALine)
{
    struct Case {
        const char* value;
        float expected;
        const char* line;
    } cases[] = {
        {"2.5", 2.5f, ""},
        {"10", 10.0f, ""},
        {"1e20", 10.0f, "<1e20> is outside 0 to 10, 10 taken"},
        {"inf", 10.0f, "<inf> is outside 0 to 10, 10 taken"},
        {"-2", 0.0f, "<-2> is outside 0 to 10, 0 taken"},
        {"nan", 0.0f, ""},
    };
    for (const Case& c : cases) {
        for (const char* attribute : {"fadeInTime", "fadeOutTime"}) {
            SceneInfo info;
            testing::internal::CaptureStdout();
            describe(std::string("<Scenes><Scene id='Hall' ") + attribute + "='" + c.value +
                         "'/></Scenes>",
                     "Hall", info);
            const std::string log = testing::internal::GetCapturedStdout();
            EXPECT_FLOAT_EQ(attribute == std::string("fadeInTime") ? info.fadeInTime
                                                                   : info.fadeOutTime,
                            c.expected)
                << attribute << " " << c.value;
            const std::string line =
                *c.line ? std::string("WARNING: (no file) line 1: element <Scene> attribute <") +
                              attribute + "> = " + c.line + "\n"
                        : "";
            EXPECT_EQ(log, line) << attribute << " " << c.value;
        }
    }
}

TEST(SceneInfoTest, IncludedScenesAddTheirChildrenButNotTheirAttributes)
{
    SceneInfo info;
    describe("<Scenes>"
             "<Scene id='Hall'><Include id='Common'/></Scene>"
             "<Scene id='Common' modal='1' fadeInTime='3' dataFolder='common/'><Vault id='common.dat'/></Scene>"
             "</Scenes>",
             "Hall", info);

    EXPECT_FALSE(info.modal);
    EXPECT_FLOAT_EQ(info.fadeInTime, 0.7f);
    EXPECT_EQ(info.getDataFolder(), "");
    ASSERT_EQ(info.getVaults().size(), 1u);
    EXPECT_EQ(info.getVaults()[0]->getId(), "common.dat");
}

struct ListCase {
    const char* name;
    const char* list;
    Strings vaults;
    Strings animations;
    // A part of each ERROR or WARNING line expected, in order.
    Strings problems;
};

class SceneInfoListTest : public testing::TestWithParam<ListCase> {};

TEST_P(SceneInfoListTest, VaultsAnimationsAndProblems)
{
    const ListCase& c = GetParam();
    const Described described = describe(c.list, "A");

    EXPECT_EQ(described.vaults, c.vaults);
    EXPECT_EQ(described.animations, c.animations);
    ASSERT_EQ(described.problems.size(), c.problems.size()) << testing::PrintToString(described.problems);
    for (std::size_t i = 0; i < c.problems.size(); ++i) {
        EXPECT_NE(described.problems[i].find(c.problems[i]), std::string::npos) << described.problems[i];
    }
}

const char* const kWrongInclude = "ERROR: SceneInfo::loadFromXML: wrong Include declaration in scenes.xml, scene id = A";

INSTANTIATE_TEST_SUITE_P(
    SceneLists, SceneInfoListTest,
    testing::Values(
        ListCase{"OwnChildrenInFileOrder",
                 "<Scenes><Scene id='A'><Vault id='a.dat' persistent='1'/><Animations filename='a.xml'/>"
                 "<Vault id='b.dat'/><Animations/><Animations filename='b.xml'/></Scene></Scenes>",
                 {"a.dat", "b.dat"},
                 {"a.xml", "b.xml"},
                 {}},
        ListCase{"IncludedVaultsFollowTheOwnOnesWhereverTheIncludeStands",
                 "<Scenes><Scene id='A'><Include id='B'/><Vault id='a.dat'/><Animations filename='a.xml'/></Scene>"
                 "<Scene id='B'><Vault id='b.dat'/><Include id='C'/><Animations filename='b.xml'/></Scene>"
                 "<Scene id='C'><Vault id='c.dat'/></Scene></Scenes>",
                 {"a.dat", "b.dat", "c.dat"},
                 {"a.xml", "b.xml"},
                 {}},
        ListCase{"AVaultNamedTwiceStandsTwice",
                 "<Scenes><Scene id='A'><Vault id='x.dat'/><Include id='B'/></Scene>"
                 "<Scene id='B'><Vault id='x.dat'/></Scene></Scenes>",
                 {"x.dat", "x.dat"},
                 {},
                 {}},
        ListCase{"BadIncludesAreReportedAndTheRestStays",
                 "<Scenes><Scene id='A'><Include/><Include id='Nowhere'/><Include id='a'/><Vault id='a.dat'/>"
                 "<Include id='B'/></Scene><Scene id='B'><Vault id='b.dat'/></Scene></Scenes>",
                 {"a.dat", "b.dat"},
                 {},
                 {kWrongInclude, kWrongInclude, kWrongInclude}},
        ListCase{"ASceneIncludingItselfIsReadOnce",
                 "<Scenes><Scene id='A'><Vault id='a.dat'/><Include id='A'/></Scene></Scenes>",
                 {"a.dat"},
                 {},
                 {"ERROR: SceneInfo::loadFromXML: Include cycle in scenes.xml, scene id = A, include id = A"}},
        ListCase{"ACycleThroughOtherScenesEnds",
                 "<Scenes><Scene id='A'><Vault id='a.dat'/><Include id='B'/></Scene>"
                 "<Scene id='B'><Vault id='b.dat'/><Include id='C'/></Scene>"
                 "<Scene id='C'><Vault id='c.dat'/><Include id='A'/></Scene></Scenes>",
                 {"a.dat", "b.dat", "c.dat"},
                 {},
                 {"ERROR: SceneInfo::loadFromXML: Include cycle in scenes.xml, scene id = A, include id = A"}},
        ListCase{"ASceneReachedTwoWaysIsTakenOnce",
                 "<Scenes><Scene id='A'><Include id='B'/><Include id='C'/></Scene>"
                 "<Scene id='B'><Vault id='b.dat'/><Include id='D'/></Scene>"
                 "<Scene id='C'><Vault id='c.dat'/><Include id='D'/></Scene>"
                 "<Scene id='D'><Vault id='d.dat'/><Animations filename='d.xml'/></Scene></Scenes>",
                 {"b.dat", "d.dat", "c.dat"},
                 {"d.xml"},
                 {}},
        ListCase{"AVaultWithoutIdIsSkipped",
                 "<Scenes><Scene id='A'><Vault/><Vault id=''/><Vault id='a.dat'/></Scene></Scenes>",
                 {"a.dat"},
                 {},
                 {"WARNING: SceneInfo::loadFromXML: Vault without id in scenes.xml, scene id = A",
                  "WARNING: SceneInfo::loadFromXML: Vault without id in scenes.xml, scene id = A"}}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// Twenty scenes each including the next one twice: taken once each, the
// list is read at once instead of in a million expansions.
TEST(SceneInfoTest, ChainsOfDoubleIncludesStayLinear)
{
    std::string list = "<Scenes>";
    for (int i = 0; i < 20; ++i) {
        const std::string next = "S" + std::to_string(i + 1);
        list += "<Scene id='" + std::string(i == 0 ? "A" : "S" + std::to_string(i)) + "'><Vault id='v" +
                std::to_string(i) + "'/><Include id='" + next + "'/><Include id='" + next + "'/></Scene>";
    }
    list += "<Scene id='S20'/></Scenes>";

    EXPECT_EQ(describe(list, "A").vaults.size(), 20u);
}

}  // namespace
