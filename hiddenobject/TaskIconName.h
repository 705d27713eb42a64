#pragma once

#include <string>
#include <vector>

// What the name of a task-bar icon node tells: the task it belongs to, the
// object it stands for and, for a component of an object group, the group
// and its action text.
//
//   "Task0~ContourIcon~Cup"                          contour icon of Cup
//   "Task1~ContourIcon~Wheel~Cart~action=@Built@"    Wheel, component of Cart
//   "Task0~ObjectIcon~Cup"                           object icon of Cup
struct TaskIconName {
    enum Kind { CONTOUR, GROUP_CONTOUR, OBJECT };

    Kind kind = CONTOUR;
    int task = 0;
    std::string object;
    std::string group;
    std::string action;
};

// False for a name that is no icon name; the whole name must match.
bool parseTaskIconName(const std::string& name, TaskIconName& icon);

// The state names of a group's action text: from its first "@a@b", a and,
// when not empty, b.
std::vector<std::string> parseGroupActionStates(const std::string& action);
