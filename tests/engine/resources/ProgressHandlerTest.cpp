#include "engine/resources/ProgressHandler.h"
#include "tests/support/RecordingProgress.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ProgressHandlerTest, ProgressBeforeBeginReportsNothing)
{
    testsupport::RecordingProgress handler;
    handler.Progress(100);
    EXPECT_TRUE(handler.added().empty());
    handler.Begin("a.dat", 500);
    handler.Progress(100);
    EXPECT_EQ(handler.begun(), std::vector<int>{500});
    EXPECT_EQ(handler.added(), std::vector<int>{100});
}

TEST(ProgressHandlerTest, HandlerStaysOpenAcrossFiles)
{
    testsupport::RecordingProgress handler;
    handler.Begin("a.dat", 10);
    handler.Progress(10);
    handler.Begin("b.dat", 20);
    handler.Progress(5);
    EXPECT_EQ(handler.begun(), (std::vector<int>{10, 20}));
    EXPECT_EQ(handler.added(), (std::vector<int>{10, 5}));
}

} // namespace
