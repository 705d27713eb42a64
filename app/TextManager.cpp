#include "app/TextManager.h"

#include "app/log/Log.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"

#include <cstdint>

namespace {

// Reads the fields of a text table from its bytes. Every length is checked
// against the bytes left before anything is taken, so a damaged count or
// length never sizes an allocation.
class TableReader {
public:
    explicit TableReader(const std::string& bytes) : m_bytes(bytes) {}

    bool readCount(std::uint32_t& value)
    {
        if (left() < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[m_pos + i])) << (8 * i);
        m_pos += 4;
        return true;
    }

    // A string is stored with or without a terminating zero byte; one
    // trailing zero is not part of it.
    bool readString(std::string& text)
    {
        std::uint32_t length = 0;
        if (!readCount(length) || length > left()) return false;
        std::size_t size = length;
        if (size > 0 && m_bytes[m_pos + size - 1] == '\0') --size;
        text.assign(m_bytes, m_pos, size);
        m_pos += length;
        return true;
    }

private:
    std::size_t left() const { return m_bytes.size() - m_pos; }

    const std::string& m_bytes;
    std::size_t m_pos = 0;
};

}  // namespace

TextManager* TextManager::getInstance()
{
    static TextManager instance;
    return &instance;
}

bool TextManager::load(const std::string& path)
{
    std::string bytes;
    if (!platform::readWholeFile(platform::resolveDataPath(path), bytes)) return false;

    m_entries.clear();
    TableReader reader(bytes);
    std::uint32_t count = 0;
    if (!reader.readCount(count)) {
        log_line(WARNING()) << "TextManager: " << path << " is too short to hold its entry count";
        return true;
    }
    // Each entry holds at least its three lengths, so the loop ends with the
    // bytes however large the count.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string id;
        Entry entry;
        if (!reader.readString(id) || !reader.readString(entry.text) || !reader.readString(entry.extra)) {
            log_line(WARNING()) << "TextManager: " << path << " is cut short in entry " << i + 1 << " of "
                                << count << "; the entries before it are used";
            break;
        }
        m_entries.try_emplace(std::move(id), std::move(entry));
    }
    return true;
}

const std::string& TextManager::getText(const std::string& id)
{
    const auto found = m_entries.find(id);
    if (found != m_entries.end()) return found->second.text;
    log_line(WARNING()) << "TextManager: no such id " << id;
    return *m_missingIds.insert(id).first;
}
