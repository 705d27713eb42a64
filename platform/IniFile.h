#pragma once

#include <optional>
#include <string>

namespace platform {

// INI files as the game reads and writes them: section and key names match
// without regard to case, names and values are trimmed, the first matching
// key of the first matching section wins, CRLF line ends are accepted and
// lines starting with ';' or '#' are comments.

// The value of key in section of an INI text; nullopt when absent.
std::optional<std::string> iniTextValue(const std::string& text, const std::string& section,
                                        const std::string& key);

// The INI text with key in section set to value. An existing key keeps its
// place; a new key is appended to the end of its section; a missing section
// is appended to the end of the text. Every other line stays as it was.
std::string iniTextWithValue(const std::string& text, const std::string& section,
                             const std::string& key, const std::string& value);

// Reads one value from an INI file (the path goes through the data-path
// resolver); nullopt when the file or the key is missing.
std::optional<std::string> readIniValue(const std::string& path, const std::string& section,
                                        const std::string& key);

// Writes one value into an INI file, creating the file and the section when
// needed. The file is replaced atomically: on failure the old file is kept,
// false is returned and error (when given) says why.
bool writeIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value, std::string* error = nullptr);

}  // namespace platform
