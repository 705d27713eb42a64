#include "app/ProfileManager.h"

#include "app/IniSettings.h"
#include "app/TextManager.h"
#include "app/log/Log.h"
#include "engine/tarnsel/Strings.h"
#include "platform/AtomicFile.h"
#include "scenes/StoryStateObject.h"
#include "engine/tarnsel/XmlText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/stat.h>

namespace {

const char* const PROFILES_FILE = "profiles.xml";
const char* const DAMAGED_SUFFIX = ".damaged";

// Decimal conversion of an attribute, as the list has always been read:
// absent or not a number gives 0.
long readInteger(const TiXmlElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    return text ? std::strtol(text, nullptr, 10) : 0;
}

}  // namespace

ProfileManager* ProfileManager::getInstance()
{
    static std::unique_ptr<ProfileManager> instance;
    if (!instance) instance = std::make_unique<ProfileManager>(getSaveFolder());
    return instance.get();
}

ProfileManager::ProfileManager(const std::string& saveFolder)
{
    // Without a folder of our own the files must not land in the working
    // directory, where another player's run could read them.
    if (saveFolder.empty()) {
        log_line(ERROR()) << "ProfileManager: no save folder, profiles are not saved";
    } else if (!createPath(saveFolder + "profiles/")) {
        log_line(ERROR()) << "ProfileManager: no profiles folder in <" << saveFolder
                          << ">, profiles are not saved";
    } else {
        profilesFolder_ = saveFolder + "profiles/";
    }
    loadProfiles();
}

void ProfileManager::loadProfiles()
{
    defaultName_ = TextManager::getInstance()->getText("PROFILES.DEFAULT_EMPTY_PROFILE_NAME");
    initialName_.clear();
    activeIndex_ = 0;

    struct Entry {
        std::string name;
        bool initialized;
        bool hasSavedState;
    };
    std::vector<Entry> entries;

    const ReadResult result = readDocument(PROFILES_FILE, "Profiles", document_);
    if (result == ReadResult::Read) {
        profilesElement_ = document_.FirstChildElement("Profiles");
        const long active = readInteger(profilesElement_, "activeProfileIndex");
        activeIndex_ = active >= 0 && active < PROFILE_COUNT ? static_cast<int>(active) : 0;
        for (const TiXmlElement* element = profilesElement_->FirstChildElement("Profile");
             element && entries.size() < PROFILE_COUNT;
             element = element->NextSiblingElement("Profile")) {
            const char* name = element->Attribute("name");
            entries.push_back({name ? name : "", readInteger(element, "initialized") == 1,
                               readInteger(element, "hasSavedState") == 1});
        }
        if (entries.size() < PROFILE_COUNT) {
            log_line(WARNING()) << "ProfileManager: <" << pathOf(PROFILES_FILE) << "> lists "
                                << entries.size() << " profiles, the missing ones are added";
            markDamaged();
            repairingList_ = true;
            keepDamagedCopy(PROFILES_FILE);
        }
    } else {
        repairingList_ = result == ReadResult::Damaged;
        document_.Clear();
        profilesElement_ = document_.LinkEndChild(new TiXmlElement("Profiles"))->ToElement();
        profilesElement_->SetAttribute("activeProfileIndex", 0);
    }

    while (entries.size() < PROFILE_COUNT) {
        TiXmlElement* element = profilesElement_->LinkEndChild(new TiXmlElement("Profile"))->ToElement();
        element->SetAttribute("name", defaultName_);
        element->SetAttribute("initialized", 0);
        element->SetAttribute("hasSavedState", 0);
        entries.push_back({defaultName_, false, false});
    }
    for (int i = 0; i < PROFILE_COUNT; ++i) {
        const Entry& entry = entries[static_cast<std::size_t>(i)];
        profiles_[static_cast<std::size_t>(i)] =
            std::make_unique<Profile>(*this, i, entry.name, entry.initialized, entry.hasSavedState);
    }
    repairingList_ = false;
    save();
}

ProfileManager::ReadResult ProfileManager::readDocument(const std::string& fileName,
                                                        const char* rootName,
                                                        TiXmlDocument& document)
{
    document.Clear();
    if (profilesFolder_.empty()) return ReadResult::Missing;

    const std::string path = pathOf(fileName);
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) return ReadResult::Missing;

    // Anything that exists but does not give us the document is damaged:
    // replacing it unseen would lose the player's progress for good.
    std::string text;
    std::string problem;
    if (!platform::readWholeFile(path, text)) {
        problem = "cannot be read";
    } else {
        tarnsel::parseXmlText(document, text);
        if (document.Error()) {
            problem = std::string("cannot be parsed (") + document.ErrorDesc() + ")";
        } else if (!document.FirstChildElement(rootName)) {
            problem = std::string("has no ") + rootName + " element";
        }
    }
    if (problem.empty()) return ReadResult::Read;

    document.Clear();
    log_line(WARNING()) << "ProfileManager: <" << path << "> " << problem;
    markDamaged();
    keepDamagedCopy(fileName);
    return ReadResult::Damaged;
}

bool ProfileManager::writeDocument(const std::string& fileName, const TiXmlDocument& document)
{
    if (profilesFolder_.empty()) return false;
    TiXmlPrinter printer;
    document.Accept(&printer);
    const std::string path = pathOf(fileName);
    std::string error;
    if (!platform::writeFileAtomically(path, printer.Str(), &error)) {
        log_line(ERROR()) << "ProfileManager: can't save <" << path << ">: " << error;
        return false;
    }
    return true;
}

void ProfileManager::keepDamagedCopy(const std::string& fileName)
{
    const std::string path = pathOf(fileName);
    const std::string copy = path + DAMAGED_SUFFIX;
    if (std::rename(path.c_str(), copy.c_str()) != 0) {
        log_line(ERROR()) << "ProfileManager: can't keep <" << path << "> as <" << copy
                          << ">: " << std::strerror(errno);
        return;
    }
    log_line(WARNING()) << "ProfileManager: <" << path << "> kept as <" << copy << ">";
}

Profile* ProfileManager::getProfile(int index)
{
    if (index < 0 || index >= PROFILE_COUNT) return nullptr;
    return profiles_[static_cast<std::size_t>(index)].get();
}

void ProfileManager::setActiveProfileIndex(int index)
{
    if (index < 0 || index >= PROFILE_COUNT) {
        log_line(WARNING()) << "ProfileManager::setActiveProfileIndex - no profile " << index;
        return;
    }
    activeIndex_ = index;
    profilesElement_->SetAttribute("activeProfileIndex", index);
    save();
}

bool ProfileManager::hasInitializedProfile() const
{
    for (const auto& profile : profiles_) {
        if (profile->isInitialized()) return true;
    }
    return false;
}

int ProfileManager::checkProfileName(const std::string& name) const
{
    if (name.empty()) return 1;
    const std::string wanted = tarnsel::stringToUpper(name);
    for (const auto& profile : profiles_) {
        if (tarnsel::stringToUpper(profile->getName()) == wanted) return 2;
    }
    return 0;
}

void ProfileManager::saveObjectState(StoryStateObject* object)
{
    if (!keepState_ || !object) return;
    Profile* profile = getActiveProfile();
    object->saveState(profile->createState(object->getStateName()));
    profile->saveState();
}

bool ProfileManager::loadObjectState(StoryStateObject* object)
{
    if (!keepState_ || !object) return false;
    TiXmlElement* state = getActiveProfile()->findState(object->getStateName());
    if (!state) return false;
    object->loadState(state);
    return true;
}

TiXmlElement* ProfileManager::findProfileElement(const Profile* profile)
{
    if (!profile) return nullptr;
    int position = 0;
    for (TiXmlElement* element = profilesElement_->FirstChildElement("Profile"); element;
         element = element->NextSiblingElement("Profile"), ++position) {
        if (position == profile->getIndex()) return element;
    }
    return nullptr;
}

void ProfileManager::save()
{
    writeDocument(PROFILES_FILE, document_);
}
