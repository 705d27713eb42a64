#pragma once

#include <cstddef>
#include <string>

// What the targets share: a private folder for the readers that take their
// input from files, and a quiet log.
namespace fuzz {

// Made once per process, below the temporary folder; the environment points
// the save folder and the temporary folder into it, so no reader touches the
// user's files.
const std::string& workspace();

// Writes bytes to workspace() + "/" + name, making its folders.
void putFile(const std::string& name, const std::string& bytes);

// Writes a file of a target's stage, which no reader writes, as putFile
// does; unless the last write of it in this process, through either, left
// the same bytes there. A target that puts the same stage for every input
// writes it once.
void putStageFile(const std::string& name, const std::string& bytes);

// The log's lines are formatted and then dropped: caching them until a
// first flush would grow without end over millions of runs.
void quietLog();

// Uses value, so that reads made only to touch memory a reader handed out
// are not optimised away.
void keep(std::size_t value);

// Runs with the working folder set to workspace(), for readers that open
// data paths, and restores the folder before.
class InWorkspace {
public:
    InWorkspace();
    ~InWorkspace();
    InWorkspace(const InWorkspace&) = delete;
    InWorkspace& operator=(const InWorkspace&) = delete;

private:
    std::string m_previous;
};

}  // namespace fuzz
