// One game per data folder: a second process finds the folder taken and changes nothing there; a
// process that ends, even killed, leaves the folder free; a folder that cannot be locked is
// reported and the game may run.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/instance_lock.h"
#include "engine/log.h"
#include "tests/engine/temp_xdg_dirs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// What Acquire says in another process, as its exit code. The forked child first drops its copy
// of our descriptor, as a freshly started game has none (the lock stays ours: we still hold it).
InstanceLock::State AcquireInChild(const fs::path& folder) {
    pid_t child = fork();
    if (child == 0) {
        InstanceLock::Release();
        _exit(static_cast<int>(InstanceLock::Acquire(folder)));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<InstanceLock::State>(WEXITSTATUS(status));
}

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { InstanceLock::Release(); }

    test::TempXdgDirs dirs;
    fs::path folder = dirs.dataDir();
};

TEST_F(InstanceLockTest, SecondProcessFindsTheFolderTakenAndTouchesNothing) {
    test::TempXdgDirs::WriteFile(folder / ".lock", "kept");
    auto stamp = fs::last_write_time(folder / ".lock");
    ASSERT_EQ(InstanceLock::Acquire(folder), InstanceLock::State::Held);
    EXPECT_EQ(InstanceLock::Acquire(folder), InstanceLock::State::Held); // asking again changes nothing
    EXPECT_EQ(AcquireInChild(folder), InstanceLock::State::HeldElsewhere);
    EXPECT_EQ(test::TempXdgDirs::ReadFile(folder / ".lock"), "kept");
    EXPECT_EQ(fs::last_write_time(folder / ".lock"), stamp);

    InstanceLock::Release();
    EXPECT_EQ(AcquireInChild(folder), InstanceLock::State::Held);
}

TEST_F(InstanceLockTest, KilledHolderLeavesNoStaleLock) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    if (holder == 0) {
        char held = InstanceLock::Acquire(folder) == InstanceLock::State::Held ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    EXPECT_EQ(InstanceLock::Acquire(folder), InstanceLock::State::HeldElsewhere);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(InstanceLock::Acquire(folder), InstanceLock::State::Held);
    close(ready[0]);
    close(ready[1]);
}

TEST_F(InstanceLockTest, FolderThatCannotBeLockedIsReportedNotFatal) {
    // A regular file where the folder should be: no lock file can be made below it, even as root.
    test::TempXdgDirs::WriteFile(dirs.root / "plain-file", "x");
    LogCapture log;
    EXPECT_EQ(InstanceLock::Acquire(dirs.root / "plain-file"), InstanceLock::State::Unavailable);
    EXPECT_EQ(log.Count("cannot open the lock file"), 1);
    EXPECT_TRUE(log.ContainsError("the game runs"));
}

} // namespace
} // namespace engine
