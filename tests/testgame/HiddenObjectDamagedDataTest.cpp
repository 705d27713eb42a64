// The attic's data is damaged while a player has progress saved in it: the
// scene comes up empty, the player clicks about and leaves, the game ends.
// The saved progress stays as it was, and once the data is mended the next
// start brings every object back.
#include "tests/testgame/HiddenObjectSceneTest.h"

#include "engine/nodes/KrSprite.h"
#include "hiddenobject/HiddenObjectState.h"
#include "tests/support/ChildProcess.h"

#include <ostream>
#include <utility>

namespace {

using attic::click;

// The attic after the lamp was lit, the rug rolled, the vase tipped and the
// key found.
const char* const kSaved =
    "    <State name=\"Attic\">\n"
    "        <Scene startDialogShown=\"0\" finishDialogShown=\"0\" sceneTime=\"31.5\" />\n"
    "        <HiddenObjectScene professorTooltip=\"\" finishPending=\"0\">\n"
    "            <HiddenObject name=\"lamp\" currentStateIndex=\"1\" currentStateValid=\"1\" "
    "prevStateIndex=\"0\""
    " stateSharedData=\"\" nonActiveZDepth=\"2147483647\" active=\"0\" enabled=\"1\" "
    "waitLock=\"0\" attached=\"1\""
    " x=\"100\" y=\"100\" rot=\"0\" scX=\"1\" scY=\"1\" alpha=\"255\" />\n"
    "            <HiddenObject name=\"rug\" currentStateIndex=\"1\" currentStateValid=\"1\" "
    "prevStateIndex=\"0\""
    " stateSharedData=\"\" nonActiveZDepth=\"2147483647\" active=\"0\" enabled=\"1\" "
    "waitLock=\"0\" attached=\"1\""
    " x=\"200\" y=\"130\" rot=\"0\" scX=\"1\" scY=\"1\" alpha=\"255\" />\n"
    "            <HiddenObject name=\"key\" currentStateIndex=\"1\" currentStateValid=\"1\" "
    "prevStateIndex=\"0\""
    " stateSharedData=\"\" nonActiveZDepth=\"2147483647\" active=\"0\" enabled=\"1\" "
    "waitLock=\"0\" attached=\"1\""
    " x=\"620\" y=\"530\" rot=\"0\" scX=\"1\" scY=\"1\" alpha=\"255\" />\n"
    "            <HiddenObject name=\"chest\" currentStateIndex=\"0\" currentStateValid=\"1\" "
    "prevStateIndex=\"-1\""
    " stateSharedData=\"\" nonActiveZDepth=\"2147483647\" active=\"0\" enabled=\"1\" "
    "waitLock=\"0\" attached=\"1\""
    " x=\"400\" y=\"100\" rot=\"0\" scX=\"1\" scY=\"1\" alpha=\"255\" />\n"
    "            <HiddenObject name=\"vase\" currentStateIndex=\"1\" currentStateValid=\"1\" "
    "prevStateIndex=\"0\""
    " stateSharedData=\"\" nonActiveZDepth=\"2147483647\" active=\"0\" enabled=\"1\" "
    "waitLock=\"0\" attached=\"1\""
    " x=\"500\" y=\"130\" rot=\"0\" scX=\"1\" scY=\"1\" alpha=\"255\" />\n"
    "            <Inventory activeSlotIndex=\"-1\"><Object name=\"key\" /></Inventory>\n"
    "            <TaskBar currentTaskIndex=\"0\" />\n"
    "        </HiddenObjectScene>\n"
    "    </State>\n";

// The attic's State element of a saved-state file, as text; empty when the
// file has none.
std::string atticState(const std::string& savedFile)
{
    TiXmlDocument document;
    document.Parse(savedFile.c_str());
    const TiXmlElement* root = document.RootElement();
    for (const TiXmlElement* state = root ? root->FirstChildElement("State") : nullptr; state;
         state = state->NextSiblingElement("State")) {
        const char* name = state->Attribute("name");
        if (!name || std::string(name) != "Attic") continue;
        TiXmlPrinter printer;
        state->Accept(&printer);
        return printer.Str();
    }
    return std::string();
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void writeFile(const std::string& path, const std::string& contents)
{
    std::ofstream(path, std::ios::binary) << contents;
}

struct Damage {
    const char* name;
    void (*apply)(const attic::GameCopy& game);
};

void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

const Damage kDamages[] = {
    {"StatesWithATypo",
     [](const attic::GameCopy& game) {
         game.replace("data/scenes/attic/states.xml", "</States>", "</Sates>");
     }},
    {"NoStates", [](const attic::GameCopy& game) { game.remove("data/scenes/attic/states.xml"); }},
    {"SpritesCutShort",
     [](const attic::GameCopy& game) {
         const std::string sprites = game.read("data/scenes/attic/sprites.xml");
         game.write("data/scenes/attic/sprites.xml", sprites.substr(0, sprites.size() / 2));
     }},
    {"SceneWithoutItsDataFolder",
     [](const attic::GameCopy& game) {
         game.replace("data/scenes/scenes.xml", " dataFolder=\"attic/\"", "");
     }},
};

// In a process of its own, as a game of its own: the player opens the attic
// of the game in folder, clicks where its objects were and on the bare
// floor, goes on to the arrival and quits. What the game saved and logged
// land in savedFile and logFile. 0 when the attic came on screen.
int playTheAtticAndQuit(const std::string& folder, const std::string& savedFile,
                        const std::string& logFile)
{
    int code = 0;
    {
        testsupport::GameHarness harness(folder);
        testgame::givePlayer(harness, kSaved);
        if (!harness.start()) return 1;
        if (attic::open(harness)) {
            for (const auto& [x, y] : {std::pair<int, int>{attic::kLampX, attic::kLampY},
                                       {attic::kRugX, attic::kRugY},
                                       {attic::kChestX, attic::kChestY},
                                       {attic::kSlotX, attic::kSlotY},
                                       {attic::kBareX, attic::kBareY}})
                click(harness, x, y);
            harness.stepSeconds(1.0f);
            harness.callLua("showScene", "Arrival");
            if (!harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 150)) code = 3;
        } else {
            code = 2;
        }
        harness.finish();
        writeFile(savedFile, harness.readSavedFile("profiles/profile0.xml"));
        writeFile(logFile, harness.log());
    }
    return code;
}

class HiddenObjectDamagedDataTest : public ::testing::TestWithParam<Damage> {};

TEST_P(HiddenObjectDamagedDataTest, TheSavedProgressOutlivesThePlayAndComesBackWithTheMendedData)
{
    const attic::GameCopy damaged;
    GetParam().apply(damaged);
    const testsupport::TempDir out;
    const std::string savedFile = out.file("profile0.xml");
    const std::string logFile = out.file("damaged.log");
    ASSERT_EQ(testsupport::exitCodeInChild(
                  [&] { return playTheAtticAndQuit(damaged.folder(), savedFile, logFile); }),
              0)
        << readFile(logFile);
    const std::string saved = readFile(savedFile);
    const std::string log = readFile(logFile);
    EXPECT_EQ(atticState(saved),
              atticState("<SavedState>\n" + std::string(kSaved) + "</SavedState>\n"))
        << "the attic's saved state is kept as it was";
    EXPECT_NE(
        log.find(
            "Scene::saveToProfile - scene <Attic>: its data did not load, its saved state is kept"),
        std::string::npos)
        << log;

    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayer(harness, "");
    harness.writeSavedFile("profiles/profile0.xml", saved);
    ASSERT_TRUE(harness.start());
    HiddenObjectScene* scene = attic::open(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    for (const auto& [name, state] : {std::pair<const char*, const char*>{"lamp", "on"},
                                      {"rug", "rolled"},
                                      {"key", "taken"},
                                      {"chest", "locked"},
                                      {"vase", "tipped"}}) {
        HiddenObject* object = scene->getHiddenObject(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->getCurrentStateName(), state) << name;
    }
    EXPECT_EQ(scene->getInventory()->getItemInSlot(0), scene->getHiddenObject("key"));

    harness.moveMouse(attic::kBareX, attic::kBareY);
    const testsupport::GamePicture picture = harness.drawPicture();
    // The found key lies on its slot, not where it was found; the rug lies
    // rolled up below its flat place.
    EXPECT_TRUE(testgame::isColour(picture.at(620, 530), attic::kMarkerColour));
    EXPECT_TRUE(
        testgame::isColour(picture.at(attic::kKeyX, attic::kKeyY), testgame::kArrivalColour));
    EXPECT_TRUE(testgame::isColour(picture.at(attic::kRugX, 130), attic::kMarkerColour));
    EXPECT_TRUE(
        testgame::isColour(picture.at(attic::kRugX, attic::kRugY), testgame::kArrivalColour));
    harness.finish();
}

INSTANTIATE_TEST_SUITE_P(Damages, HiddenObjectDamagedDataTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
