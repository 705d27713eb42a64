// Appender, modifier and enable rules of a log_manager, on channels that exist
// before a rule and on channels made after it.
#include "app/log/log_channel.h"
#include "app/log/log_line.h"
#include "app/log/log_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

class LogRulesTest : public testing::Test {
protected:
    // Caching is over, so every line goes straight through the rules.
    void SetUp() override { manager.flush(); }

    log_appender recorder(const std::string& tag = "")
    {
        return [this, tag](const std::string& channel, const std::string& text) {
            written.push_back(tag + channel + ":" + text);
        };
    }

    static log_modifier appending(const std::string& suffix)
    {
        return [suffix](const std::string&, std::string& text) { text += suffix; };
    }

    void log(const std::string& channel, const std::string& text)
    {
        log_channel handle(channel, manager);
        log_line(handle) << text;
    }

    bool enabled(const std::string& channel) { return log_channel(channel, manager).enabled(); }

    std::vector<std::string> written;
    log_manager manager;
};

TEST_F(LogRulesTest, AppenderRuleReachesMatchingChannelsMadeBeforeAndAfter)
{
    manager.channel("DEBUG");
    manager.channel("lua");
    manager.addAppender("D*", recorder(), 0);
    manager.channel("DATA");

    log("DEBUG", "a");
    log("lua", "b");
    log("DATA", "c");
    log("ERROR", "d");

    EXPECT_EQ(written, (std::vector<std::string>{"DEBUG:a", "DATA:c"}));
}

TEST_F(LogRulesTest, ModifierRuleReachesMatchingChannelsAndRunsBeforeTheAppenders)
{
    manager.addAppender("*", recorder(), 0);
    manager.channel("WARNING");
    manager.addModifier("*ING", appending("!"), 5);
    manager.channel("TESTING");

    log("WARNING", "w");
    log("TESTING", "t");
    log("lua", "l");

    EXPECT_EQ(written, (std::vector<std::string>{"WARNING:w!", "TESTING:t!", "lua:l"}));
}

// Appenders and modifiers run by index, equal indexes in the order their rules
// were added, whether the channel existed when the rules came or not.
TEST_F(LogRulesTest, AppendersAndModifiersRunInIndexOrder)
{
    manager.channel("early");
    const std::vector<std::pair<std::string, int>> rules{{"a", 5}, {"b", 1}, {"c", 5}, {"d", 3}, {"e", -2}};
    for (const auto& [tag, index] : rules) {
        manager.addAppender("*", recorder(tag + "/"), index);
        manager.addModifier("*", appending(tag), index);
    }

    for (const std::string channel : {"early", "late"}) {
        written.clear();
        log(channel, "");
        const std::string line = channel + ":ebdac";
        EXPECT_EQ(written, (std::vector<std::string>{"e/" + line, "b/" + line, "d/" + line,
                                                     "a/" + line, "c/" + line}))
            << channel;
    }
}

struct EnableCase {
    std::vector<std::pair<std::string, bool>> rules;
    bool debugEnabled;
    bool luaEnabled;
};

void PrintTo(const EnableCase& c, std::ostream* out)
{
    for (const auto& [pattern, on] : c.rules) *out << "<" << pattern << "> " << (on ? "on" : "off") << "; ";
}

class LogEnableRulesTest : public LogRulesTest, public testing::WithParamInterface<EnableCase> {};

// The last rule whose pattern matches decides; a channel no rule matches is on.
TEST_P(LogEnableRulesTest, LastMatchingRuleDecides)
{
    const EnableCase& c = GetParam();
    manager.channel("DEBUG");
    for (const auto& [pattern, on] : c.rules) manager.enable(pattern, on);
    manager.channel("lua");

    EXPECT_EQ(enabled("DEBUG"), c.debugEnabled) << "channel made before the rules";
    EXPECT_EQ(enabled("lua"), c.luaEnabled) << "channel made after the rules";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogEnableRulesTest,
    testing::Values(EnableCase{{}, true, true}, EnableCase{{{"*", false}}, false, false},
                    EnableCase{{{"lua", false}}, true, false},
                    EnableCase{{{"*", false}, {"D*G", true}}, true, false},
                    EnableCase{{{"DEBUG", true}, {"*", false}}, false, false},
                    EnableCase{{{"*", false}, {"*", true}, {"lu*", false}, {"WARNING", true}}, true,
                               false}));

TEST_F(LogRulesTest, AlwaysEnabledChannelIgnoresDisabling)
{
    manager.addAppender("*", recorder(), 0);
    manager.channel("ERROR")->setAlwaysEnabled(true);
    manager.enable("*", false);

    log("ERROR", "kept");
    log("DEBUG", "dropped");

    EXPECT_EQ(written, (std::vector<std::string>{"ERROR:kept"}));
    EXPECT_FALSE(enabled("DEBUG"));
}

TEST_F(LogRulesTest, AlwaysEnabledTurnsAChannelOnAndClearingItLetsRulesDecideAgain)
{
    manager.enable("ERROR", false);
    const auto error = manager.channel("ERROR");
    error->setAlwaysEnabled(true);
    EXPECT_TRUE(enabled("ERROR"));

    error->setAlwaysEnabled(false);
    manager.enable("DEBUG", true);
    EXPECT_FALSE(enabled("ERROR"));
}

}  // namespace
