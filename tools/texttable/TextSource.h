#pragma once

#include "tools/texttable/TextTableWriter.h"

#include <string>

namespace texttable {

// Reads the readable source of a text table (format: tools/texttable/main.cpp)
// into table, entry by entry in source order. On the first bad line returns
// false with "<name>:<line number>: <why>" in error; table may then hold the
// entries of the lines before it.
bool ParseTextSource(const std::string& source, const std::string& name, TextTableWriter& table,
                     std::string& error);

// ParseTextSource on the contents of the file at path, named by its path.
bool ReadTextSource(const std::string& path, TextTableWriter& table, std::string& error);

} // namespace texttable
