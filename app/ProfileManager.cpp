#include "app/ProfileManager.h"

#include "app/IniSettings.h"
#include "app/TextManager.h"
#include "app/log/Log.h"
#include "engine/tarnsel/Latin1.h"
#include "engine/tarnsel/Strings.h"
#include "engine/tarnsel/XmlValues.h"
#include "platform/AtomicFile.h"
#include "scenes/DialogWindow.h"
#include "scenes/StoryStateObject.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/stat.h>

namespace {

const char* const PROFILES_FILE = "profiles.xml";
const char* const DAMAGED_SUFFIX = ".damaged";
const char* const REPLACED_SUFFIX = ".old";
// Names and texts are Latin-1 bytes, written as they are: the declaration
// says so, or other XML tools would take them for broken UTF-8.
const char* const XML_DECLARATION = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n";

std::string profileFileName(int index)
{
    return "profile" + std::to_string(index) + ".xml";
}

// path, or path + ".1", ".2", ... : the first that names nothing, so that an
// earlier copy is never overwritten.
std::string unusedPath(const std::string& path)
{
    std::string candidate = path;
    struct stat info;
    for (int number = 1; ::lstat(candidate.c_str(), &info) == 0; ++number) {
        candidate = path + "." + std::to_string(number);
    }
    return candidate;
}

// Decimal conversion of an attribute, as the list has always been read:
// absent or not a number gives 0.
long readInteger(const TiXmlElement* element, const char* name)
{
    int value = 0;
    tarnsel::readLooseIntAttribute(element, name, value);
    return value;
}

TiXmlDeclaration* firstDeclaration(TiXmlDocument& document)
{
    for (TiXmlNode* node = document.FirstChild(); node; node = node->NextSibling()) {
        if (TiXmlDeclaration* declaration = node->ToDeclaration()) return declaration;
    }
    return nullptr;
}

std::unique_ptr<ProfileManager>& processManager()
{
    static std::unique_ptr<ProfileManager> manager;
    return manager;
}

}  // namespace

ProfileManager* ProfileManager::getInstance()
{
    std::unique_ptr<ProfileManager>& manager = processManager();
    if (!manager) manager = std::make_unique<ProfileManager>(getSaveFolder());
    return manager.get();
}

void ProfileManager::destroyInstance()
{
    processManager().reset();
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
        m_profilesFolder = saveFolder + "profiles/";
        removeStaleTemporaries();
    }
    loadProfiles();
}

void ProfileManager::removeStaleTemporaries()
{
    std::vector<std::string> names{PROFILES_FILE};
    for (int i = 0; i < PROFILE_COUNT; ++i) names.push_back(profileFileName(i));
    for (const std::string& path : platform::removeStaleTemporaryFiles(m_profilesFolder, names)) {
        log_line(WARNING()) << "ProfileManager: removed <" << path << ">, left by a save that was cut short";
    }
}

void ProfileManager::loadProfiles()
{
    m_defaultName = TextManager::getInstance()->getText("PROFILES.DEFAULT_EMPTY_PROFILE_NAME");
    m_initialName.clear();
    m_activeIndex = 0;

    struct Entry {
        std::string name;
        bool initialized;
        bool hasSavedState;
    };
    std::vector<Entry> entries;

    const ReadResult result = readDocument(PROFILES_FILE, "Profiles", m_document);
    if (result == ReadResult::Read) {
        m_profilesElement = m_document.FirstChildElement("Profiles");
        const long active = readInteger(m_profilesElement, "activeProfileIndex");
        m_activeIndex = active >= 0 && active < PROFILE_COUNT ? static_cast<int>(active) : 0;
        for (const TiXmlElement* element = m_profilesElement->FirstChildElement("Profile");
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
            keepDamagedCopy(PROFILES_FILE);
        }
    } else {
        m_document.Clear();
        m_profilesElement = m_document.LinkEndChild(new TiXmlElement("Profiles"))->ToElement();
        m_profilesElement->SetAttribute("activeProfileIndex", 0);
    }

    const std::size_t listed = entries.size();
    while (entries.size() < PROFILE_COUNT) {
        TiXmlElement* element = m_profilesElement->LinkEndChild(new TiXmlElement("Profile"))->ToElement();
        element->SetAttribute("name", m_defaultName);
        element->SetAttribute("initialized", 0);
        element->SetAttribute("hasSavedState", 0);
        entries.push_back({m_defaultName, false, false});
    }
    for (int i = 0; i < PROFILE_COUNT; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i);
        m_entryLost[slot] = slot >= listed;
        const Entry& entry = entries[slot];
        m_profiles[slot] = std::make_unique<Profile>(*this, i, entry.name, entry.initialized, entry.hasSavedState);
    }
    reportRecoveredSlots(result == ReadResult::Read);
    m_entryLost.fill(false);
    save();
}

void ProfileManager::reportRecoveredSlots(bool listRead)
{
    std::vector<int> recovered;
    for (int i = 0; i < PROFILE_COUNT; ++i) {
        if (isEntryLost(i) && m_profiles[static_cast<std::size_t>(i)]->isInitialized()) recovered.push_back(i);
    }
    if (recovered.empty()) return;

    std::string files;
    for (const int index : recovered) files += " " + profileFileName(index);
    log_line line(WARNING());
    line << "ProfileManager: <" << pathOf(PROFILES_FILE) << "> rebuilt from the saved states in" << files
         << "; the names of these players could not be recovered";
    if (listRead) return;
    // Without a list nothing says who played last: the first player found.
    line << ", nor which of them played last";
    m_activeIndex = recovered.front();
    m_profilesElement->SetAttribute("activeProfileIndex", m_activeIndex);
    // A missing list is no first run here: the player is told that names were lost.
    markDamaged();
}

ProfileManager::ReadResult ProfileManager::readDocument(const std::string& fileName,
                                                        const char* rootName,
                                                        TiXmlDocument& document)
{
    document.Clear();
    if (m_profilesFolder.empty()) return ReadResult::Missing;

    const std::string path = pathOf(fileName);
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) return ReadResult::Missing;

    // Anything that exists but does not give us the document is damaged:
    // replacing it unseen would lose the player's progress for good.
    std::string problem;
    if (!tarnsel::loadXmlFile(document, path)) {
        const std::string refusal = tarnsel::xmlRefusal(document);
        problem = !refusal.empty() ? refusal
                  : document.ErrorId() == TiXmlBase::TIXML_ERROR_OPENING_FILE
                      ? std::string("cannot be read")
                      : std::string("cannot be parsed (") + document.ErrorDesc() + ")";
    } else if (!document.FirstChildElement(rootName)) {
        problem = std::string("has no ") + rootName + " element";
    }
    if (problem.empty()) {
        // Files written before the declaration have none and hold the same
        // bytes; the one written is ours, so none is kept from the file.
        while (TiXmlDeclaration* declaration = firstDeclaration(document))
            document.RemoveChild(declaration);
        return ReadResult::Read;
    }

    document.Clear();
    log_line(WARNING()) << "ProfileManager: <" << path << "> " << problem;
    markDamaged();
    keepDamagedCopy(fileName);
    return ReadResult::Damaged;
}

bool ProfileManager::writeDocument(const std::string& fileName, const TiXmlDocument& document)
{
    if (m_profilesFolder.empty()) return false;
    TiXmlPrinter printer;
    document.Accept(&printer);
    return writeText(fileName, printer.Str());
}

bool ProfileManager::writeText(const std::string& fileName, const std::string& text)
{
    if (m_profilesFolder.empty()) return false;
    const std::string path = pathOf(fileName);
    // The folder may have been removed while the game runs (a player
    // clearing old saves): the progress of this run must still be kept.
    struct stat info;
    if (::stat(m_profilesFolder.c_str(), &info) != 0 && errno == ENOENT) {
        if (createPath(m_profilesFolder)) {
            log_line(WARNING()) << "ProfileManager: <" << m_profilesFolder
                                << "> was gone, made again";
        }
    }
    std::string error;
    if (!platform::writeFileAtomically(path, XML_DECLARATION + text, &error,
                                       platform::FileAccess::OwnerOnly)) {
        log_line(ERROR()) << "ProfileManager: can't save <" << path << ">: " << error;
        return false;
    }
    return true;
}

void ProfileManager::keepDamagedCopy(const std::string& fileName)
{
    const std::string path = pathOf(fileName);
    const std::string copy = unusedPath(path + DAMAGED_SUFFIX);
    if (std::rename(path.c_str(), copy.c_str()) != 0) {
        log_line(ERROR()) << "ProfileManager: can't keep <" << path << "> as <" << copy
                          << ">: " << std::strerror(errno);
        return;
    }
    log_line(WARNING()) << "ProfileManager: <" << path << "> kept as <" << copy << ">";
}

bool ProfileManager::keepReplacedCopy(const std::string& fileName)
{
    if (m_profilesFolder.empty()) return true;
    const std::string path = pathOf(fileName);
    std::string text;
    if (!platform::readWholeFile(path, text)) {
        if (errno == ENOENT) return true;
        log_line(ERROR()) << "ProfileManager: can't read <" << path << "> to keep a copy: " << std::strerror(errno);
        return false;
    }
    const std::string copy = unusedPath(path + REPLACED_SUFFIX);
    std::string error;
    if (!platform::writeFileAtomically(copy, text, &error, platform::FileAccess::OwnerOnly)) {
        log_line(ERROR()) << "ProfileManager: can't keep <" << path << "> as <" << copy << ">: " << error;
        return false;
    }
    // Every new player who takes a free slot comes here, on a first start too.
    log_line(DEBUG()) << "ProfileManager: <" << path << "> kept as <" << copy << ">";
    return true;
}

Profile* ProfileManager::getProfile(int index)
{
    if (index < 0 || index >= PROFILE_COUNT) return nullptr;
    return m_profiles[static_cast<std::size_t>(index)].get();
}

void ProfileManager::setActiveProfileIndex(int index)
{
    if (index < 0 || index >= PROFILE_COUNT) {
        log_line(WARNING()) << "ProfileManager::setActiveProfileIndex - no profile " << index;
        return;
    }
    m_activeIndex = index;
    m_profilesElement->SetAttribute("activeProfileIndex", index);
    save();
}

bool ProfileManager::hasInitializedProfile() const
{
    for (const auto& profile : m_profiles) {
        if (profile->isInitialized()) return true;
    }
    return false;
}

std::string ProfileManager::trimName(const std::string& name)
{
    const auto isBlank = [](char c) {
        return tarnsel::isLatin1Space(static_cast<unsigned char>(c));
    };
    const auto first = std::find_if_not(name.begin(), name.end(), isBlank);
    const auto last =
        std::find_if_not(name.rbegin(), std::string::const_reverse_iterator(first), isBlank);
    return std::string(first, last.base());
}

int ProfileManager::checkProfileName(const std::string& name) const
{
    const std::string trimmed = trimName(name);
    if (trimmed.empty() || trimmed.find('#') != std::string::npos) return 1;
    const std::string wanted = tarnsel::stringToUpper(trimmed);
    for (const auto& profile : m_profiles) {
        // Names kept before they were trimmed count as they are shown.
        if (profile->isInitialized() &&
            tarnsel::stringToUpper(trimName(profile->getName())) == wanted)
            return 2;
    }
    return 0;
}

bool ProfileManager::showCorruptedMessage()
{
    if (!m_damaged) return false;
    m_damaged = false;
    return DialogWindow::showMessage("InfoWindow", TextManager::getInstance()->getText("MESSAGES.PROFILE_FILE_CORRUPTED"));
}

void ProfileManager::saveObjectState(StoryStateObject* object)
{
    if (!m_keepState || !object) return;
    Profile* profile = getActiveProfile();
    object->saveState(profile->createState(object->getStateName()));
    profile->saveState();
}

bool ProfileManager::loadObjectState(StoryStateObject* object)
{
    if (!m_keepState || !object) return false;
    TiXmlElement* state = getActiveProfile()->findState(object->getStateName());
    if (!state) return false;
    object->loadState(state);
    return true;
}

TiXmlElement* ProfileManager::findProfileElement(const Profile* profile)
{
    if (!profile) return nullptr;
    int position = 0;
    for (TiXmlElement* element = m_profilesElement->FirstChildElement("Profile"); element;
         element = element->NextSiblingElement("Profile"), ++position) {
        if (position == profile->getIndex()) return element;
    }
    return nullptr;
}

void ProfileManager::save()
{
    TiXmlPrinter printer;
    m_document.Accept(&printer);
    if (!m_writtenList.empty() && m_writtenList == printer.Str()) return;
    if (writeText(PROFILES_FILE, printer.Str())) m_writtenList = printer.Str();
}
