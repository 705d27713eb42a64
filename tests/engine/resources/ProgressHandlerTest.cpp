#include "engine/resources/ProgressHandler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RecordingHandler : public ProgressHandler {
public:
    void AddProgress(int bytes) override { added.push_back(bytes); }
    void BeginFile(int totalBytes) override { begun.push_back(totalBytes); }

    std::vector<int> added;
    std::vector<int> begun;
};

TEST(ProgressHandlerTest, ProgressBeforeBeginReportsNothing)
{
    RecordingHandler handler;
    handler.Progress(100);
    EXPECT_TRUE(handler.added.empty());
    handler.Begin("a.dat", 500);
    handler.Progress(100);
    EXPECT_EQ(handler.begun, std::vector<int>{500});
    EXPECT_EQ(handler.added, std::vector<int>{100});
}

TEST(ProgressHandlerTest, HandlerStaysOpenAcrossFiles)
{
    RecordingHandler handler;
    handler.Begin("a.dat", 10);
    handler.Progress(10);
    handler.Begin("b.dat", 20);
    handler.Progress(5);
    EXPECT_EQ(handler.begun, (std::vector<int>{10, 20}));
    EXPECT_EQ(handler.added, (std::vector<int>{10, 5}));
}

} // namespace
