// The engine's error line on standard output, as the log file receives it.
#include "engine/tarnsel/ErrorLine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Points file descriptor 1 at a temporary file, as the log redirection
// does, and reads what has reached that file. Nothing is flushed on the
// way: what the stdio buffer still holds is not in the file.
class StdoutToFile {
public:
    StdoutToFile() : file_(std::tmpfile()), saved_(-1)
    {
        std::fflush(stdout);
        if (file_) saved_ = dup(1);
        if (saved_ >= 0) dup2(fileno(file_), 1);
    }
    ~StdoutToFile()
    {
        std::fflush(stdout);
        if (saved_ >= 0) {
            dup2(saved_, 1);
            close(saved_);
        }
        if (file_) std::fclose(file_);
    }
    StdoutToFile(const StdoutToFile&) = delete;
    StdoutToFile& operator=(const StdoutToFile&) = delete;

    bool ok() const { return saved_ >= 0; }

    std::string written() const
    {
        std::string text;
        char buffer[4096];
        off_t offset = 0;
        for (ssize_t n; (n = pread(fileno(file_), buffer, sizeof buffer, offset)) > 0; offset += n)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }

private:
    std::FILE* file_;
    int saved_;
};

TEST(ErrorLineTest, WritesTheFormattedLineAndFlushesIt)
{
    StdoutToFile out;
    ASSERT_TRUE(out.ok());

    tarnsel::printError("KrThing::Load - node <%s>: %d of %zu, 100%% bad", "door", 3, std::size_t{7});

    EXPECT_EQ(out.written(), "ERROR: KrThing::Load - node <door>: 3 of 7, 100% bad\n");
}

TEST(ErrorLineTest, KeepsTextLongerThanAnyLineBuffer)
{
    const std::string name(10000, 'n');
    StdoutToFile out;
    ASSERT_TRUE(out.ok());

    tarnsel::printError("vault <%s>", name.c_str());

    EXPECT_EQ(out.written(), "ERROR: vault <" + name + ">\n");
}

// The loader thread reports texture failures while the main thread reports
// its own: every line must reach the log whole.
TEST(ErrorLineTest, LinesFromTwoThreadsStayWhole)
{
    constexpr int LINES = 10000;
    StdoutToFile out;
    ASSERT_TRUE(out.ok());

    auto writer = [](char mark) {
        for (int i = 0; i < LINES; ++i) tarnsel::printError("%c%s%d", mark, std::string(40, mark).c_str(), i);
    };
    std::thread loader(writer, 'a');
    writer('b');
    loader.join();

    std::istringstream lines(out.written());
    std::vector<int> counts(2, 0);
    for (std::string line; std::getline(lines, line);) {
        ASSERT_EQ(line.compare(0, 7, "ERROR: "), 0) << line;
        const char mark = line[7];
        ASSERT_TRUE(mark == 'a' || mark == 'b') << line;
        EXPECT_EQ(line.substr(7, 41), std::string(41, mark)) << line;
        EXPECT_EQ(line.substr(48), std::to_string(counts[mark - 'a'])) << line;
        ++counts[mark - 'a'];
    }
    EXPECT_EQ(counts[0], LINES);
    EXPECT_EQ(counts[1], LINES);
}

}  // namespace
