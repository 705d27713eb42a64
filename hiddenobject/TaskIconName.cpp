#include "hiddenobject/TaskIconName.h"

#include <boost/xpressive/xpressive_dynamic.hpp>

namespace xp = boost::xpressive;

namespace {

// Spelled out instead of \w and \d: those follow the locale, and node names
// are matched the same everywhere.
const xp::sregex& contourPattern()
{
    static const xp::sregex pattern =
        xp::sregex::compile("^Task([0-9][0-9]?)~ContourIcon~([A-Za-z0-9_]+)$");
    return pattern;
}

const xp::sregex& groupContourPattern()
{
    static const xp::sregex pattern = xp::sregex::compile(
        "^Task([0-9][0-9]?)~ContourIcon~([A-Za-z0-9_]+)~([A-Za-z0-9_]+)~action=([A-Za-z0-9_|@]+)$");
    return pattern;
}

const xp::sregex& objectPattern()
{
    static const xp::sregex pattern =
        xp::sregex::compile("^Task([0-9][0-9]?)~ObjectIcon~([A-Za-z0-9_]+)$");
    return pattern;
}

const xp::sregex& actionPattern()
{
    static const xp::sregex pattern = xp::sregex::compile("@([A-Za-z0-9_]+)@([A-Za-z0-9_]*)");
    return pattern;
}

}  // namespace

bool parseTaskIconName(const std::string& name, TaskIconName& icon)
{
    xp::smatch match;
    if (xp::regex_match(name, match, contourPattern())) {
        icon.kind = TaskIconName::CONTOUR;
    } else if (xp::regex_match(name, match, groupContourPattern())) {
        icon.kind = TaskIconName::GROUP_CONTOUR;
        icon.group = match[3].str();
        icon.action = match[4].str();
    } else if (xp::regex_match(name, match, objectPattern())) {
        icon.kind = TaskIconName::OBJECT;
    } else {
        return false;
    }
    icon.task = std::stoi(match[1].str());
    icon.object = match[2].str();
    return true;
}

std::vector<std::string> parseGroupActionStates(const std::string& action)
{
    std::vector<std::string> states;
    xp::smatch match;
    if (!xp::regex_search(action, match, actionPattern())) return states;
    states.push_back(match[1].str());
    if (match[2].length() > 0) states.push_back(match[2].str());
    return states;
}
