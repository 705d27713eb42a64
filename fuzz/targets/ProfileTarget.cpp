// The profile list "profiles.xml" and the saved states of the first two
// slots, from one input whose NUL bytes part the three files; then what the
// game does with them: names checked, a state found, written and saved.
#include "app/ProfileManager.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"

#include <filesystem>

namespace fuzz {
namespace {

void run(const std::uint8_t* data, std::size_t size)
{
    quietLog();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string folder = workspace() + "/save/";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::size_t start = 0;
    for (const char* name : {"profiles.xml", "profile0.xml", "profile1.xml"}) {
        if (start > input.size()) break;
        const std::size_t end = std::min(input.find('\0', start), input.size());
        putFile(std::string("save/profiles/") + name, input.substr(start, end - start));
        start = end + 1;
    }

    ProfileManager manager(folder);
    for (int i = 0; i < ProfileManager::PROFILE_COUNT; ++i) {
        Profile* profile = manager.getProfile(i);
        keep(profile->getName().size() + (manager.findProfileElement(profile) ? 1 : 0));
        if (profile->findState("Hall")) keep(1);
    }
    keep(static_cast<std::size_t>(manager.checkProfileName("Ann")));
    Profile* active = manager.getActiveProfile();
    if (!active) return;
    if (TiXmlElement* state = active->createState("Hall")) state->SetAttribute("visited", 1);
    active->saveState();
    active->savePlayTime("Hall", 12.5f);
    if (!active->isInitialized()) active->setName("Fuzz");
}

std::vector<std::string> seeds()
{
    const std::string list =
        "<Profiles activeProfileIndex=\"1\"><Profile name=\"Ann\" initialized=\"1\" hasSavedState=\"1\"/>"
        "<Profile name=\"Bob\" initialized=\"1\" hasSavedState=\"1\"/><Profile name=\"\" initialized=\"0\"/>"
        "<Profile name=\"\" initialized=\"0\"/></Profiles>";
    const std::string state =
        "<SavedState><State name=\"Hall\" playTime=\"3\"><Data value=\"lamp\"/></State>"
        "<State name=\"Cellar\"/></SavedState>";
    return {list + '\0' + state + '\0' + state, list, std::string("\0", 1) + state};
}

}  // namespace

extern const Target kProfileTarget{"profiles", run, seeds};

}  // namespace fuzz
