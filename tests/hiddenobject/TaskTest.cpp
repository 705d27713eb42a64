#include "hiddenobject/Task.h"
#include "tests/hiddenobject/HiddenObjectTestFixture.h"

namespace hiddenobjecttest {
namespace {

Task loadTask(const std::string& xml, HiddenObjectHost* scene = nullptr)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    EXPECT_FALSE(document.Error()) << xml;
    Task task("3", scene);
    task.loadFromXML(*document.RootElement());
    return task;
}

struct TypeCase {
    const char* attribute;
    Task::Type type;
};

class TaskTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TaskTypeTest, ReadsTheTypeByItsExactName)
{
    const Task task = loadTask(std::string("<Task id=\"t\" textId=\"T\"") + GetParam().attribute + "/>");
    EXPECT_EQ(task.getType(), GetParam().type) << GetParam().attribute;
}

INSTANTIATE_TEST_SUITE_P(
    Types, TaskTypeTest,
    ::testing::Values(TypeCase{" type=\"SimpleSprite\"", Task::SimpleSprite},
                      TypeCase{" type=\"PlaceObjectOnMatchingContour\"", Task::PlaceObjectOnMatchingContour},
                      TypeCase{" type=\"PlaceObjectInsteadOfMatchingConrour\"",
                               Task::PlaceObjectInsteadOfMatchingConrour},
                      TypeCase{" type=\"RemoveMatchingContour\"", Task::RemoveMatchingContour},
                      TypeCase{" type=\"PlaceObjectInsteadOfMatchingContour\"", Task::SimpleSprite},
                      TypeCase{" type=\"removematchingcontour\"", Task::SimpleSprite},
                      TypeCase{" type=\"\"", Task::SimpleSprite}, TypeCase{"", Task::SimpleSprite}));

TEST(TaskLoadTest, KeepsTheLastStateOfAnObjectAndSkipsIncompleteObjects)
{
    const Task task = loadTask(
        "<Task id=\"cups\" textId=\"TASK.CUPS\" type=\"RemoveMatchingContour\">"
        "<Object name=\"Cup\" state=\"Found\"/><Object name=\"Saucer\" state=\"Found\"/>"
        "<Object name=\"Cup\" state=\"Broken\"/><Object name=\"Spoon\"/><Object state=\"Found\"/></Task>");
    EXPECT_EQ(task.getId(), "cups");
    EXPECT_EQ(task.getTextId(), "TASK.CUPS");
    EXPECT_EQ(task.getObjects(),
              (std::map<std::string, std::string>{{"Cup", "Broken"}, {"Saucer", "Found"}}));
}

TEST(TaskLoadTest, MissingAttributesKeepTheirDefaults)
{
    const Task task = loadTask("<Task><Object name=\"Cup\" state=\"Found\"/></Task>");
    EXPECT_EQ(task.getId(), "3") << "the index stays the id";
    EXPECT_EQ(task.getTextId(), "");
    EXPECT_EQ(task.getType(), Task::SimpleSprite);
    EXPECT_EQ(task.getObjects().size(), 1u);
}

const std::string kObjects = R"(
<HiddenObject name="Cup"><States><State name="Hidden"/><State name="Found"/></States></HiddenObject>
<HiddenObject name="Saucer"><States><State name="Hidden"/><State name="Found"/></States></HiddenObject>
<HiddenObject name="Ghost"><States/></HiddenObject>)";

struct CompleteCase {
    const char* objects;
    const char* cupState;
    bool complete;
};

class TaskCompleteTest : public HiddenObjectTest, public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(TaskCompleteTest, IsCompleteWhenEveryObjectIsInItsState)
{
    host->load(states(kObjects));
    host->enterStates();
    host->object("Saucer").setStateByName("Found", false);
    host->object("Cup").setStateByName(GetParam().cupState, false);
    host->update(0.0f);
    const Task task = loadTask(std::string("<Task id=\"t\" textId=\"T\" type=\"SimpleSprite\">") +
                                   GetParam().objects + "</Task>",
                               host.get());
    EXPECT_EQ(task.isComplete(), GetParam().complete) << GetParam().objects;
}

INSTANTIATE_TEST_SUITE_P(
    Objects, TaskCompleteTest,
    ::testing::Values(
        CompleteCase{"<Object name=\"Cup\" state=\"Found\"/><Object name=\"Saucer\" state=\"Found\"/>", "Found", true},
        CompleteCase{"<Object name=\"Cup\" state=\"Found\"/><Object name=\"Saucer\" state=\"Found\"/>", "Hidden", false},
        CompleteCase{"<Object name=\"Cup\" state=\"found\"/>", "Found", false},
        CompleteCase{"<Object name=\"Cup\" state=\"Found\"/><Object name=\"Teapot\" state=\"Found\"/>", "Found", false},
        CompleteCase{"<Object name=\"Ghost\" state=\"undefined\"/>", "Found", false},
        CompleteCase{"", "Hidden", true},
        CompleteCase{"<Object state=\"Found\"/><Object name=\"\" state=\"Found\"/>", "Found", false},
        CompleteCase{"<Object name=\"Cup\"/><Object name=\"Cup\" state=\"\"/>", "Found", false}));

}  // namespace
}  // namespace hiddenobjecttest
