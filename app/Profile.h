#pragma once

#include <tinyxml.h>

#include <map>
#include <string>

class ProfileManager;

// One of the four player slots and its saved state "profile<index>.xml". The
// slot's entry in "profiles.xml" belongs to the ProfileManager; the saved
// state document belongs to the profile.
class Profile {
public:
    // Reads (or creates) the saved state file. A slot that is not in use
    // starts with an empty saved state whatever its file holds, so a new
    // player never inherits the progress of the one before; what the file
    // held is kept as a copy. While the manager rebuilds a lost list entry,
    // a saved state with progress makes the slot its player's again.
    Profile(ProfileManager& manager, int index, const std::string& name, bool initialized,
            bool hasSavedState);
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    int getIndex() const { return m_index; }
    const std::string& getName() const { return m_name; }
    bool isInitialized() const { return m_initialized; }
    bool hasSavedState() const { return m_hasSavedState; }

    // Puts a player into the slot and saves the profile list.
    void setName(const std::string& name);
    // Frees the slot and forgets its saved state, on disk too.
    void reset();

    TiXmlElement* findState(const std::string& key);
    // The State element of key, emptied of its children but keeping its
    // attributes; appended when there is none.
    TiXmlElement* createState(const std::string& key);
    // Writes the saved state file, then marks the slot as having one.
    void saveState();
    // Records a scene's play time without touching the rest of its state.
    void savePlayTime(const std::string& key, float seconds);

private:
    void loadState();
    // Gives the slot to the player whose progress its file holds, name unknown.
    void recoverSlot();
    // Replaces the saved state with an empty one, after keeping a copy of the
    // file when it holds any progress.
    void startAfresh();
    void startEmptyState();
    TiXmlElement* findOrAppendState(const std::string& key);
    TiXmlElement* listElement();
    // The saved state as the whole document prints, each State element
    // printed again only when it may have changed since it last printed.
    // The text stays in m_savedText until the next print.
    const std::string& printSavedState();

    ProfileManager& m_manager;
    int m_index;
    std::string m_name;
    bool m_initialized;
    bool m_hasSavedState;
    std::string m_fileName;
    TiXmlDocument m_document;
    // The printed text of the State elements, by element; an element handed
    // out for change (findState, createState) loses its entry.
    std::map<const TiXmlNode*, std::string> m_printedStates;
    // Kept between saves: a save after each find would otherwise grow a
    // fresh string of the whole file, hundreds of kilobytes, every time.
    std::string m_savedText;
    TiXmlElement* m_savedState = nullptr;
};
