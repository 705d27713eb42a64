#include "hiddenobject/TaskIconName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parse as one line: kind, task, object, group and action; "none" when
// the name is no icon name.
std::string describe(const std::string& name)
{
    TaskIconName icon;
    if (!parseTaskIconName(name, icon)) return "none";
    static const char* const kinds[] = {"contour", "group", "object"};
    std::string text = std::string(kinds[icon.kind]) + " " + std::to_string(icon.task) + " " + icon.object;
    if (icon.kind == TaskIconName::GROUP_CONTOUR) text += " " + icon.group + " " + icon.action;
    return text;
}

struct IconCase {
    const char* name;
    const char* parsed;
};

class TaskIconNameTest : public ::testing::TestWithParam<IconCase> {};

TEST_P(TaskIconNameTest, ParsesWholeNamesOnly)
{
    EXPECT_EQ(describe(GetParam().name), GetParam().parsed) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, TaskIconNameTest,
    ::testing::Values(
        IconCase{"Task0~ContourIcon~Cup", "contour 0 Cup"},
        IconCase{"Task42~ContourIcon~old_cup_2", "contour 42 old_cup_2"},
        IconCase{"Task07~ObjectIcon~Cup", "object 7 Cup"},
        IconCase{"Task1~ContourIcon~Wheel~Cart~action=@Built@", "group 1 Wheel Cart @Built@"},
        IconCase{"Task1~ContourIcon~Wheel~Cart~action=@Built@Shown|x", "group 1 Wheel Cart @Built@Shown|x"},
        IconCase{"Task123~ContourIcon~Cup", "none"},
        IconCase{"Task~ContourIcon~Cup", "none"},
        IconCase{"task0~ContourIcon~Cup", "none"},
        IconCase{"xTask0~ContourIcon~Cup", "none"},
        IconCase{"Task0~ContourIcon~Cup~", "none"},
        IconCase{"Task0~ContourIcon~", "none"},
        IconCase{"Task0~ContourIcon~Cup Cup", "none"},
        IconCase{"Task0~ContourIcon~C\xe9p", "none"},
        IconCase{"Task0~ContourIcon~Wheel~Cart~action=", "none"},
        IconCase{"Task0~ContourIcon~Wheel~Cart~action=a-b", "none"},
        IconCase{"Task0~ContourIcon~Wheel~Cart", "none"},
        IconCase{"Task0~ObjectIcon~Wheel~Cart~action=@a@", "none"},
        IconCase{"Task0~ObjectIcon~Cup\n", "none"}));

struct ActionCase {
    const char* action;
    std::vector<std::string> states;
};

class TaskIconActionTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(TaskIconActionTest, TakesTheFirstPairOfStates)
{
    EXPECT_EQ(parseGroupActionStates(GetParam().action), GetParam().states) << GetParam().action;
}

INSTANTIATE_TEST_SUITE_P(
    Actions, TaskIconActionTest,
    ::testing::Values(ActionCase{"@Built@", {"Built"}}, ActionCase{"@Built@Shown", {"Built", "Shown"}},
                      ActionCase{"x|@a@b|@c@d", {"a", "b"}}, ActionCase{"@@a@", {"a"}},
                      ActionCase{"Built", {}}, ActionCase{"@Built", {}}, ActionCase{"", {}}));

}  // namespace
