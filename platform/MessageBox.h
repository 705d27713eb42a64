#pragma once

#include <cstddef>
#include <string>

namespace platform {

enum class MessageBoxIcon { Information, Warning, Error };

// A message for the player. It never blocks: the text goes to standard error
// (the log, once the log has taken it over) and to the original standard
// error, when one was recorded with setOriginalStderr.
void showMessageBox(const std::string& title, const std::string& text, MessageBoxIcon icon);

// Writes a message already formatted as showMessageBox would ("title: text"
// and a line break) to the same places. Allocates nothing and calls only
// async-signal-safe functions, so a signal handler may use it.
void writeMessageText(const char* message, std::size_t size);

// The descriptor of the standard error the process started with; -1 for none.
void setOriginalStderr(int fd);
int originalStderr();

}  // namespace platform
