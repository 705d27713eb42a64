#include "platform/SingleInstanceLock.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace {

using platform::SingleInstanceLock;

const char* const NAME = "Velto Prod. Orrelind-1";

class SingleInstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override { environment.set("XDG_RUNTIME_DIR", temp.path().c_str()); }

    testsupport::TempDir temp;
    testsupport::ScopedEnvironment environment;
};

TEST_F(SingleInstanceLockTest, LockFileIsInTheRuntimeFolderUnderASafeName)
{
    EXPECT_EQ(SingleInstanceLock(NAME).path(), temp.path() + "/Velto_Prod._Orrelind-1.lock");
    EXPECT_EQ(SingleInstanceLock("../a/b c").path(), temp.path() + "/.._a_b_c.lock");
}

TEST_F(SingleInstanceLockTest, WithoutRuntimeFolderUsesTheTemporaryFolder)
{
    environment.set("XDG_RUNTIME_DIR", "");
    environment.set("TEMP", nullptr);
    environment.set("TMP", nullptr);
    environment.set("TMPDIR", temp.path().c_str());
    SingleInstanceLock lock(NAME);
    EXPECT_EQ(lock.path(), temp.path() + "/Velto_Prod._Orrelind-1.lock");
    std::string error;
    EXPECT_TRUE(lock.acquire(&error)) << error;
}

TEST_F(SingleInstanceLockTest, OnlyOneHolderAtATimeWithinAProcess)
{
    SingleInstanceLock first(NAME);
    SingleInstanceLock second(NAME);
    std::string error;
    ASSERT_TRUE(first.acquire(&error)) << error;
    EXPECT_TRUE(first.held());
    EXPECT_FALSE(second.acquire(&error));
    EXPECT_FALSE(second.held());

    first.release();
    EXPECT_FALSE(first.held());
    EXPECT_TRUE(second.acquire(&error)) << error;

    {
        SingleInstanceLock third(NAME);
        EXPECT_FALSE(third.acquire());
    }
    second.release();
    {
        SingleInstanceLock third(NAME);
        EXPECT_TRUE(third.acquire());
    }
    SingleInstanceLock fourth(NAME);
    EXPECT_TRUE(fourth.acquire()) << "the destructor did not release the lock";
}

TEST_F(SingleInstanceLockTest, SecondProcessIsRefusedAndSeesTheWindow)
{
    SingleInstanceLock running(NAME);
    ASSERT_TRUE(running.acquire());
    running.publishWindow(0x3a00007ul);

    const int secondStart = testsupport::exitCodeInChild([] {
        SingleInstanceLock lock(NAME);
        if (lock.acquire()) return 1;
        return lock.publishedWindow() == 0x3a00007ul ? 0 : 2;
    });
    EXPECT_EQ(secondStart, 0);
    EXPECT_EQ(running.publishedWindow(), 0x3a00007ul);

    running.release();
    const int startAfterExit = testsupport::exitCodeInChild([] {
        SingleInstanceLock lock(NAME);
        return lock.acquire() ? 0 : 1;
    });
    EXPECT_EQ(startAfterExit, 0);
}

TEST_F(SingleInstanceLockTest, OnlyTheHolderPublishes)
{
    SingleInstanceLock running(NAME);
    ASSERT_TRUE(running.acquire());
    running.publishWindow(42);
    SingleInstanceLock second(NAME);
    EXPECT_FALSE(second.acquire());
    second.publishWindow(7);
    EXPECT_EQ(second.publishedWindow(), 42u);
}

// A window id left by a run that ended must not be raised by the next start.
TEST_F(SingleInstanceLockTest, AcquiringForgetsAnEarlierRunsWindow)
{
    SingleInstanceLock lock(NAME);
    testsupport::putFileText(lock.path(), "12345");
    ASSERT_TRUE(lock.acquire());
    EXPECT_EQ(lock.publishedWindow(), 0u);
}

TEST_F(SingleInstanceLockTest, PublishedWindowReadsOnlyADecimalNumber)
{
    const struct {
        const char* contents;
        unsigned long expected;
    } cases[] = {
        {"4242", 4242}, {"", 0}, {"abc", 0}, {"12x", 0}, {"-5", 0}, {" 7", 0},
        {"999999999999999999999999", 0},
    };
    SingleInstanceLock reader(NAME);
    for (const auto& c : cases) {
        testsupport::putFileText(reader.path(), c.contents);
        EXPECT_EQ(reader.publishedWindow(), c.expected) << "contents: " << c.contents;
    }
}

// The folder may be shared: a planted link must not be followed.
TEST_F(SingleInstanceLockTest, RefusesALinkInPlaceOfTheLockFile)
{
    const std::string victim = temp.file("victim");
    testsupport::putFileText(victim, "keep");
    SingleInstanceLock lock(NAME);
    ASSERT_EQ(::symlink(victim.c_str(), lock.path().c_str()), 0);

    std::string error;
    EXPECT_FALSE(lock.acquire(&error));
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(error.rfind("open ", 0), 0u) << error;
    EXPECT_EQ(testsupport::fileText(victim), "keep");
}

}  // namespace
