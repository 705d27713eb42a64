#include "tools/texttable/TextTableWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace texttable {

namespace {

void AppendLE32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::string SystemError(const std::string& step, const std::string& path)
{
    return "cannot " + step + " " + path + ": " + std::strerror(errno);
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
    // The pid keeps two builds running the tool at once from sharing a file.
    const std::string partial = path + ".part" + std::to_string(getpid());
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = SystemError("create", partial);
        return false;
    }
    const std::string bytes = Bytes();
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t done = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            error = SystemError("write", partial);
            ::close(fd);
            std::remove(partial.c_str());
            return false;
        }
        written += static_cast<std::size_t>(done);
    }
    if (::fsync(fd) != 0) {
        error = SystemError("sync", partial);
        ::close(fd);
        std::remove(partial.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = SystemError("close", partial);
        std::remove(partial.c_str());
        return false;
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        error = SystemError("rename " + partial + " to", path);
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

} // namespace texttable
