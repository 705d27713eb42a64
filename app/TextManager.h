#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

// The localized texts of the game, looked up by id ("APP.CAPTION") in the
// text table of the current locale, data/<locale>/text.dat. Main thread only.
//
//   SDL_WM_SetCaption(TextManager::getInstance()->getText("APP.CAPTION").c_str(), nullptr);
class TextManager {
public:
    // Made on first use, destroyed at exit.
    static TextManager* getInstance();

    TextManager(const TextManager&) = delete;
    TextManager& operator=(const TextManager&) = delete;

    // Replaces the table with the entries of the file at path (a data path,
    // resolved as every data open is). False, with the table left as it was,
    // when the file cannot be read. A file cut short or with counts and
    // lengths larger than its bytes gives the entries that are whole, with one
    // WARNING. When an id repeats, its first entry counts.
    bool load(const std::string& path);

    // The text of id. An id the table lacks gives the id itself, with a
    // WARNING on every call. A returned text stays valid and unchanged until
    // the next load; the id returned for a missing id stays valid for good.
    const std::string& getText(const std::string& id);

private:
    TextManager() = default;

    struct Entry {
        std::string text;
        std::string extra;
    };

    std::unordered_map<std::string, Entry> m_entries;
    // Nodes of an unordered_set never move, so a caller may keep the
    // reference to a missing id while later misses are added.
    std::unordered_set<std::string> m_missingIds;
};
