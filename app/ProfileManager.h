#pragma once

#include "app/Profile.h"

#include <tinyxml.h>

#include <array>
#include <memory>
#include <string>

class StoryStateObject;

// The four player profiles: the list "profiles.xml" and each player's saved
// state, both in the folder "profiles/" of the save folder. Every file is
// replaced atomically, and a file that cannot be read is kept aside as
// "<name>.damaged" before a fresh one takes its place. A saved state that
// reads is never lost with the list: slots whose entries are missing or
// damaged are rebuilt from their saved states.
class ProfileManager {
public:
    static constexpr int PROFILE_COUNT = 4;

    // Created and loaded on first use, in the save folder.
    static ProfileManager* getInstance();
    // Forgets the profiles without saving; a later getInstance loads them
    // again. For an owner that runs one game after another (a test).
    static void destroyInstance();

    // Loads (and repairs) the profiles kept below saveFolder, which ends with
    // '/'. With no save folder, or one that cannot be created, the profiles
    // live in memory only: nothing is read or written elsewhere.
    explicit ProfileManager(const std::string& saveFolder);
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    Profile* getActiveProfile() { return getProfile(m_activeIndex); }
    // Null outside 0..PROFILE_COUNT-1.
    Profile* getProfile(int index);
    // Ignored outside 0..PROFILE_COUNT-1.
    void setActiveProfileIndex(int index);
    bool hasInitializedProfile() const;
    // The name without the blanks at its ends (the Latin-1 spaces, the
    // no-break space among them), as players' names are kept.
    static std::string trimName(const std::string& name);
    // For the name as trimName keeps it: 1 when it is empty or has a "#"
    // (which marks colours in shown text), 2 when a slot in use has that
    // name in any case, else 0. Free slots' label is no player's name.
    int checkProfileName(const std::string& name) const;
    const std::string& getInitialName() const { return m_initialName; }
    const std::string& getDefaultName() const { return m_defaultName; }

    void saveObjectState(StoryStateObject* object);
    bool loadObjectState(StoryStateObject* object);
    void setKeepState(bool keep) { m_keepState = keep; }

    // Set when a profile file was found damaged and the player was not told yet.
    bool isDamaged() const { return m_damaged; }
    // Tells the player once that profile files were damaged, in the message
    // window "InfoWindow"; true when it is shown.
    bool showCorruptedMessage();

    // The profile's entry in the list, where other parts keep their flags.
    TiXmlElement* findProfileElement(const Profile* profile);
    // Writes "profiles.xml".
    void save();

private:
    friend class Profile;

    enum class ReadResult { Missing, Damaged, Read };

    void removeStaleTemporaries();
    void loadProfiles();
    // Tells which slots were given back to players from their saved states
    // after their entries were lost; without a readable list, the first of
    // them becomes the active one.
    void reportRecoveredSlots(bool listRead);
    // Parses a file of the profiles folder that must have the given root.
    // A damaged file is moved aside before the caller replaces it.
    ReadResult readDocument(const std::string& fileName, const char* rootName,
                            TiXmlDocument& document);
    bool writeDocument(const std::string& fileName, const TiXmlDocument& document);
    bool writeText(const std::string& fileName, const std::string& text);
    void keepDamagedCopy(const std::string& fileName);
    // Copies a file that is about to be replaced although it reads, to
    // "<name>.old"; true when it is kept (or there is nothing to keep).
    bool keepReplacedCopy(const std::string& fileName);
    void markDamaged() { m_damaged = true; }
    // True while loading when the list had no entry for the slot (missing,
    // damaged or cut short): its saved state is then the only record of the
    // player, and makes the slot theirs again.
    bool isEntryLost(int index) const { return m_entryLost[static_cast<std::size_t>(index)]; }
    std::string pathOf(const std::string& fileName) const { return m_profilesFolder + fileName; }

    std::string m_profilesFolder;
    std::array<std::unique_ptr<Profile>, PROFILE_COUNT> m_profiles;
    int m_activeIndex = 0;
    TiXmlDocument m_document;
    TiXmlElement* m_profilesElement = nullptr;
    std::string m_defaultName;
    std::string m_initialName;
    bool m_keepState = true;
    bool m_damaged = false;
    std::array<bool, PROFILE_COUNT> m_entryLost{};
    // The list as last written: scenes save far more often than the list
    // changes, and an unchanged list is not written again.
    std::string m_writtenList;
};
