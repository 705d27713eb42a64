// Lines logged before a log_manager's first flush: cached per channel, written
// grouped by channel, flushed early on overflow, counted when they are lost.
#include "app/log/log_channel.h"
#include "app/log/log_line.h"
#include "app/log/log_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class LogCacheTest : public testing::Test {
protected:
    log_appender recorder()
    {
        return [this](const std::string& channel, const std::string& text) {
            written.push_back(channel + ":" + text);
        };
    }

    void log(const std::string& channel, const std::string& text)
    {
        log_channel handle(channel, manager);
        log_line(handle) << text;
    }

    void logMany(const std::string& channel, int count)
    {
        log_channel handle(channel, manager);
        for (int i = 0; i < count; ++i) log_line(handle) << i;
    }

    std::vector<std::string> written;
    log_manager manager;
};

TEST_F(LogCacheTest, EarlyLinesComeOutGroupedByChannelInByteOrderOfTheNames)
{
    log("lua", "l1");
    log("WARNING", "w1");
    log("\xC4rger", "high byte");  // sorts after every ASCII name when compared as unsigned
    log("DEBUG", "d1");
    log("lua", "l2");
    log("ERROR", "e1");
    log("DEBUG", "d2");
    manager.addAppender("*", recorder(), 0);
    EXPECT_TRUE(written.empty()) << "an appender added while caching gets nothing before the flush";

    manager.flush();

    EXPECT_EQ(written, (std::vector<std::string>{"DEBUG:d1", "DEBUG:d2", "ERROR:e1", "WARNING:w1",
                                                 "lua:l1", "lua:l2", "\xC4rger:high byte"}));
}

TEST_F(LogCacheTest, FlushEndsCachingForGood)
{
    manager.addAppender("*", recorder(), 0);
    manager.flush();
    log("DEBUG", "now");
    EXPECT_EQ(written, (std::vector<std::string>{"DEBUG:now"}));
}

TEST_F(LogCacheTest, MoreThanTheLimitOnOneChannelFlushesEveryCacheAndEndsCaching)
{
    manager.addAppender("*", recorder(), 0);
    log("lua", "other channel");
    logMany("DEBUG", static_cast<int>(log_manager::cacheLimit));
    EXPECT_TRUE(written.empty()) << "the limit itself is still cached";

    log("DEBUG", "one more");

    ASSERT_EQ(written.size(), log_manager::cacheLimit + 2);
    EXPECT_EQ(written.front(), "DEBUG:0");
    EXPECT_EQ(written[log_manager::cacheLimit], "DEBUG:one more");
    EXPECT_EQ(written.back(), "lua:other channel");

    log("WARNING", "straight through");
    EXPECT_EQ(written.back(), "WARNING:straight through");
}

TEST_F(LogCacheTest, LinesWithoutAnyAppenderAreCountedAsDropped)
{
    logMany("DEBUG", 300);  // overflows: the first 257 are flushed to no appender
    manager.enable("lua", false);
    log("lua", "disabled, so not written and not lost");
    manager.addAppender("WARNING", recorder(), 0);
    log("WARNING", "has an appender");

    EXPECT_EQ(manager.takeDroppedLines(), 300u);
    EXPECT_EQ(manager.takeDroppedLines(), 0u);
    EXPECT_EQ(written, (std::vector<std::string>{"WARNING:has an appender"}));
}

TEST_F(LogCacheTest, DisabledChannelCachesNothing)
{
    manager.enable("DEBUG", false);
    log("DEBUG", "while off");
    manager.enable("DEBUG", true);
    manager.addAppender("*", recorder(), 0);

    manager.flush();

    EXPECT_TRUE(written.empty());
}

TEST_F(LogCacheTest, ClosingFlushesTheCacheThenDropsEveryLine)
{
    manager.addAppender("*", recorder(), 0);
    log("DEBUG", "cached");

    manager.close();
    log("DEBUG", "after close");

    EXPECT_EQ(written, (std::vector<std::string>{"DEBUG:cached"}));
    EXPECT_EQ(manager.takeDroppedLines(), 0u);
}

TEST(LogCacheLifetimeTest, DestroyingTheManagerFlushesTheCache)
{
    std::vector<std::string> written;
    {
        log_manager manager;
        manager.addAppender(
            "*", [&written](const std::string&, const std::string& text) { written.push_back(text); },
            0);
        log_channel handle("DEBUG", manager);
        log_line(handle) << "cached until the end";
    }
    EXPECT_EQ(written, (std::vector<std::string>{"cached until the end"}));
}

}  // namespace
