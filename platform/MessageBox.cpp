#include "platform/MessageBox.h"

#include "platform/TextValues.h"

#include <atomic>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<int> recordedStderr{-1};

// Whether the recorded descriptor still leads somewhere other than fd 2:
// started from a terminal, both are that terminal and one copy is enough.
bool separateFromStderr(int fd)
{
    struct stat original;
    if (::fstat(fd, &original) != 0) return false;
    struct stat current;
    if (::fstat(2, &current) != 0) return true;
    return original.st_dev != current.st_dev || original.st_ino != current.st_ino;
}

}  // namespace

// The icon is not shown: the titles the game uses ("Error", "Warning") already
// say what it would.
void showMessageBox(const std::string& title, const std::string& text, MessageBoxIcon)
{
    // One write per descriptor, so the message is not interleaved with log
    // lines from other threads.
    const std::string line = title + ": " + text + "\n";
    writeMessageText(line.data(), line.size());
}

void writeMessageText(const char* message, std::size_t size)
{
    writeAll(2, message, size);
    const int original = recordedStderr.load();
    if (original >= 0 && original != 2 && separateFromStderr(original))
        writeAll(original, message, size);
}

void setOriginalStderr(int fd)
{
    recordedStderr.store(fd);
}

int originalStderr()
{
    return recordedStderr.load();
}

}  // namespace platform
