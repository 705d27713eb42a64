// What a log_line formats and when it is written.
#include "app/log/log_channel.h"
#include "app/log/log_line.h"
#include "app/log/log_manager.h"

#include <gtest/gtest.h>

#include <locale>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Counts how often it is formatted.
struct Probe {
    int* formatted;
};

std::ostream& operator<<(std::ostream& out, const Probe& probe)
{
    ++*probe.formatted;
    return out << "probe";
}

// A locale that writes numbers the way many countries do: 1.234,5.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class LogLineTest : public testing::Test {
protected:
    void SetUp() override
    {
        manager.flush();
        manager.addAppender(
            "*", [this](const std::string&, const std::string& text) { written.push_back(text); }, 0);
    }

    std::vector<std::string> written;
    log_manager manager;
    log_channel debug{"DEBUG", manager};
};

TEST_F(LogLineTest, StreamsValuesWithDefaultFormatting)
{
    const std::string name = "intro";
    log_line(debug) << "scene <" << name << "> " << 42 << ' ' << -7L << ' ' << 3.14159265 << ' '
                    << 0.1f << ' ' << 1e20 << ' ' << 100000000.0 << ' ' << true;

    EXPECT_EQ(written, (std::vector<std::string>{"scene <intro> 42 -7 3.14159 0.1 1e+20 1e+08 1"}));
}

TEST_F(LogLineTest, NumbersIgnoreTheGlobalLocale)
{
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    log_line(debug) << 1234.5 << ' ' << 1234567;
    std::locale::global(previous);

    EXPECT_EQ(written, (std::vector<std::string>{"1234.5 1234567"}));
}

TEST_F(LogLineTest, IsWrittenOnceWhenItEnds)
{
    {
        log_line line(debug);
        line << "first part";
        line << ", second part";
        EXPECT_TRUE(written.empty());
    }
    log_line(debug) << "";

    EXPECT_EQ(written, (std::vector<std::string>{"first part, second part", ""}));
}

TEST_F(LogLineTest, DisabledChannelFormatsNothing)
{
    int formatted = 0;
    manager.enable("DEBUG", false);
    log_line(debug) << "text " << Probe{&formatted} << 42;
    EXPECT_EQ(formatted, 0);

    manager.enable("DEBUG", true);
    log_line(debug) << Probe{&formatted};
    EXPECT_EQ(formatted, 1);
    EXPECT_EQ(written, (std::vector<std::string>{"probe"}));
}

TEST_F(LogLineTest, ClosedHandleFormatsAndWritesNothing)
{
    int formatted = 0;
    {
        log_line open(debug);
        debug.close();
        open << "opened before the handle closed";
    }
    log_line(debug) << Probe{&formatted};

    EXPECT_EQ(formatted, 0);
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(log_channel("DEBUG", manager).enabled()) << "only the handle is closed, not the channel";
}

}  // namespace
