// The run-once latch, reset and the background flag of every runnable action.
#include "scenes/RunnableAction.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <vector>

namespace {

// Done after doneAfter steps; records the first-run flag of each step.
class CountingAction : public RunnableAction {
public:
    explicit CountingAction(int doneAfter) : doneAfter_(doneAfter) {}
    bool step(float) override
    {
        firstRuns.push_back(isFirstRun());
        return static_cast<int>(firstRuns.size()) >= doneAfter_;
    }
    std::vector<bool> firstRuns;

private:
    int doneAfter_;
};

TEST(RunnableActionTest, LatchStepsUntilDoneThenNeverAgain)
{
    CountingAction action(3);
    EXPECT_FALSE(action.execute(0.1f));
    EXPECT_FALSE(action.execute(0.1f));
    EXPECT_TRUE(action.execute(0.1f));
    EXPECT_TRUE(action.execute(0.1f));
    action.run();
    EXPECT_EQ(action.firstRuns, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(action.isFirstRun());
}

TEST(RunnableActionTest, ResetRunsTheActionAgainFromItsFirstStep)
{
    CountingAction action(1);
    EXPECT_TRUE(action.execute(0.0f));
    action.reset();
    EXPECT_TRUE(action.isFirstRun());
    EXPECT_TRUE(action.execute(0.0f));
    EXPECT_EQ(action.firstRuns, (std::vector<bool>{true, true}));
}

TEST(RunnableActionTest, BaseActionIsDoneAtOnce)
{
    RunnableAction action;
    EXPECT_TRUE(action.execute(1.0f));
    EXPECT_FALSE(action.isFirstRun());
}

TEST(RunnableActionTest, BackgroundExecutionFromXml)
{
    const struct {
        const char* xml;
        bool before;
        bool after;
    } cases[] = {
        {"<A backgroundExecution=\"1\"/>", false, true},
        {"<A backgroundExecution=\"0\"/>", true, false},
        {"<A backgroundExecution=\"2\"/>", true, false},
        {"<A backgroundExecution=\"-1\"/>", true, false},
        {"<A/>", true, true},
        {"<A/>", false, false},
        {"<A backgroundExecution=\"yes\"/>", true, true},
        // The whole value must be the number: trailing text is not taken as 1.
        {"<A backgroundExecution=\"1abc\"/>", false, false},
        {"<A backgroundExecution=\" 1 \"/>", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        TiXmlDocument document;
        document.Parse(c.xml);
        RunnableAction action;
        action.setBackgroundExecution(c.before);
        action.loadFromXML(document.RootElement());
        EXPECT_EQ(action.isBackgroundExecution(), c.after);
    }
}

}  // namespace
