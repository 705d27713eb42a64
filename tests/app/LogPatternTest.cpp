#include "app/log/log_pattern.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct PatternCase {
    std::string pattern;
    std::string name;
    bool matches;
};

void PrintTo(const PatternCase& c, std::ostream* out)
{
    *out << "<" << c.pattern << "> on <" << c.name << ">";
}

class LogPatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(LogPatternTest, MatchesChannelName)
{
    const PatternCase& c = GetParam();
    EXPECT_EQ(logPatternMatches(c.pattern, c.name), c.matches)
        << "pattern <" << c.pattern << "> name <" << c.name << ">";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogPatternTest,
    testing::Values(
        // Everything.
        PatternCase{"*", "DEBUG", true}, PatternCase{"", "DEBUG", true},
        PatternCase{"**", "lua", true}, PatternCase{"*", "", true},
        // Exact names.
        PatternCase{"DEBUG", "DEBUG", true}, PatternCase{"EBUG", "DEBUG", false},
        PatternCase{"DEBU", "DEBUG", false}, PatternCase{"DEBUGX", "DEBUG", false},
        PatternCase{"debug", "DEBUG", false}, PatternCase{"DEBUG", "DEBUGDEBUG", false},
        // A star inside, before or after.
        PatternCase{"D*G", "DEBUG", true}, PatternCase{"D**G", "DEBUG", true},
        PatternCase{"D*G", "DG", true}, PatternCase{"D*G", "DEBUGX", false},
        PatternCase{"*EBUG", "DEBUG", true}, PatternCase{"*DEBUG", "DEBUG", true},
        PatternCase{"DEB*", "DEBUG", true}, PatternCase{"EB*", "DEBUG", false},
        PatternCase{"*EB*", "DEBUG", true}, PatternCase{"*X*", "DEBUG", false},
        PatternCase{"W*N*G", "WARNING", true}, PatternCase{"W*G*N", "WARNING", false},
        // Pieces that occur more than once: a piece tied to the end is found at
        // the end, not at its first occurrence, and pieces never overlap.
        PatternCase{"*R", "ERROR", true}, PatternCase{"E*R", "ERROR", true},
        PatternCase{"*OR", "ERRORERROR", true}, PatternCase{"ERROR*ERROR", "ERRORERROR", true},
        PatternCase{"ERROR*ERROR", "ERROR", false}, PatternCase{"E*E", "E", false},
        PatternCase{"E*E", "EE", true}, PatternCase{"*RR*RR", "ERRORR", true},
        PatternCase{"*RR*RR", "ERROR", false}, PatternCase{"R*", "ERROR", false}));

}  // namespace
