#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace texttable {

// Builds a text table file (text.dat): the entry count, then per entry the
// strings id, text and extra, each a little-endian 32-bit length followed by
// its bytes. Strings are 8-bit and copied as they are.
//
//   texttable::TextTableWriter table;
//   table.Add("APP.CAPTION", "Orrelind Demo");
//   std::string bytes = table.Bytes();
//
// Entries are written in the order added, a repeated id too (the game keeps
// the first), so tests can build every table the reader must cope with.
class TextTableWriter {
public:
    void Add(const std::string& id, const std::string& text, const std::string& extra = std::string());

    // Strings of the entries added from now on carry one zero byte after
    // their characters, counted in their lengths, as C strings stored with
    // their terminator would be.
    void SetZeroTerminated(bool zeroTerminated) { m_zeroTerminated = zeroTerminated; }

    // The count field written instead of the number of entries added.
    void OverrideCount(std::uint32_t count) { m_countOverride = count; }

    std::uint32_t Count() const { return m_count; }

    // The whole file.
    std::string Bytes() const;

    // Writes Bytes() to path so that a reader sees either the old file or the
    // whole new one (a file beside it, synced, then renamed over it). False,
    // with the old file untouched and the reason in error, on failure.
    bool WriteFile(const std::string& path, std::string& error) const;

private:
    void AddString(const std::string& text);

    std::string m_entries;
    std::uint32_t m_count = 0;
    std::optional<std::uint32_t> m_countOverride;
    bool m_zeroTerminated = false;
};

} // namespace texttable
