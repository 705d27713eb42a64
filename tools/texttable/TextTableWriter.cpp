#include "tools/texttable/TextTableWriter.h"

#include "platform/AtomicFile.h"

namespace texttable {

namespace {

void AppendLE32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

} // namespace

void TextTableWriter::Add(const std::string& id, const std::string& text, const std::string& extra)
{
    AddString(id);
    AddString(text);
    AddString(extra);
    ++m_count;
}

void TextTableWriter::AddString(const std::string& text)
{
    const std::size_t length = text.size() + (m_zeroTerminated ? 1 : 0);
    AppendLE32(m_entries, static_cast<std::uint32_t>(length));
    m_entries += text;
    if (m_zeroTerminated) m_entries.push_back('\0');
}

std::string TextTableWriter::Bytes() const
{
    std::string file;
    AppendLE32(file, m_countOverride.value_or(m_count));
    file += m_entries;
    return file;
}

bool TextTableWriter::WriteFile(const std::string& path, std::string& error) const
{
    // Renamed into place, so a running game never reads half a table.
    std::string why;
    if (platform::writeFileAtomically(path, Bytes(), &why)) return true;
    error = "cannot write " + path + ": " + why;
    return false;
}

} // namespace texttable
