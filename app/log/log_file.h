#pragma once

#include <mutex>
#include <string>

// The log file. Each line goes to the file in one unbuffered write, under a
// lock, so lines from several threads never mix within a line. Once closed,
// later lines are dropped.
class log_file {
public:
    log_file() = default;
    ~log_file();

    log_file(const log_file&) = delete;
    log_file& operator=(const log_file&) = delete;

    // Creates or empties the file; with append, an existing file keeps its
    // lines and the new ones follow them. A symbolic link or anything that
    // is not a regular file is refused: the file lives in a folder others may
    // write. On failure error (when given) says why.
    bool open(const std::string& path, std::string* error = nullptr, bool append = false);
    // Creates a file of a name nobody else can have chosen before: prefix,
    // six random characters and suffix. Its path, or empty on failure, with
    // error (when given) saying why.
    std::string openUnique(const std::string& prefix, const std::string& suffix,
                           std::string* error = nullptr);

    // -1 when not open.
    int descriptor() const;

    void write(const std::string& text);
    void close();

private:
    // Takes the descriptor of an opened file, made blocking, once it is a
    // regular file; closes it otherwise.
    bool adopt(int fd, std::string* error);

    mutable std::mutex m_mutex;
    int m_fd = -1;
};
