// The lock that keeps a second running game off a data folder.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <engine/core/Log.hpp>
#include <platform/desktop/DataFolderLock.hpp>

#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::DataFolderLock;
using engine::DataFolderLockResult;

// Every test builds its own fixture object and with it its own folder, so a lock left by one test
// can't make another fail. The tests end a hold in three ways: destroying the result, overwriting
// the lock by a move, and killing the process that has it.
class DataFolderLockTest : public testing::Test {
  protected:
    testsupport::TempFolder folder{"lock"};
};

TEST_F(DataFolderLockTest, a_second_holder_in_the_same_process_is_refused_until_the_first_lets_go) {
    // The result sits in an optional so that reset() can destroy it, and the lock inside it,
    // halfway through the test.
    std::optional<DataFolderLockResult> first = DataFolderLock::acquire(folder);
    ASSERT_TRUE(first->ok()) << first->error;

    const DataFolderLockResult second = DataFolderLock::acquire(folder);
    EXPECT_FALSE(second.ok());
    EXPECT_TRUE(second.heldElsewhere);
    // The holder is this very process, so the message is expected to name our own process id.
    EXPECT_EQ(second.error, "the game is already running with the data folder " +
                                folder.path().string() + " (process " + std::to_string(::getpid()) +
                                ")");

    first.reset();
    const DataFolderLockResult third = DataFolderLock::acquire(folder);
    EXPECT_TRUE(third.ok()) << third.error;
    EXPECT_EQ(third.lock->folder(), folder.path());
}

TEST_F(DataFolderLockTest, a_moved_lock_is_still_held_and_is_released_once_by_its_last_owner) {
    DataFolderLockResult result = DataFolderLock::acquire(folder);
    ASSERT_TRUE(result.ok()) << result.error;
    std::optional<DataFolderLock> moved(std::move(*result.lock));
    // Moving from the lock leaves the optional engaged with an emptied lock in it. Destroying that
    // remnant must not let go of the folder, which now belongs to `moved`.
    result.lock.reset();
    EXPECT_TRUE(DataFolderLock::acquire(folder).heldElsewhere);

    const fs::path otherFolder = folder / "other";
    fs::create_directory(otherFolder);
    DataFolderLockResult other = DataFolderLock::acquire(otherFolder);
    ASSERT_TRUE(other.ok()) << other.error;
    *moved = std::move(*other.lock);
    // Move assignment has to let go of the old folder before it takes over the new one. The lock
    // taken by this check is a temporary and is gone again at the end of the statement.
    EXPECT_TRUE(DataFolderLock::acquire(folder).ok()) << "the overwritten lock was not released";
    EXPECT_TRUE(DataFolderLock::acquire(otherFolder).heldElsewhere);
    moved.reset();
    EXPECT_TRUE(DataFolderLock::acquire(otherFolder).ok());
}

TEST_F(DataFolderLockTest, a_lock_held_by_another_process_is_seen_and_freed_when_it_is_killed) {
    // The child reports through this pipe once it has tried to lock, so the parent's own attempt
    // can't come too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        // This result stays alive through the endless loop below, so no destructor releases it:
        // the lock must go with the process.
        const DataFolderLockResult held = DataFolderLock::acquire(folder);
        const char answer = held.ok() ? 1 : 0;
        (void)!::write(ready[1], &answer, 1);
        // pause() returns after a handled signal, hence the loop. The child must not leave this
        // block, or it would carry on with the parent's checks.
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    char answer = 0;
    // Blocks until the child answers. As the parent has closed its own write end, a child that
    // dies early gives 0 bytes here instead of a hang.
    const ssize_t got = ::read(ready[0], &answer, 1);
    ::close(ready[0]);

    // Only the attempt is made while the child lives. The checks wait until it is killed and
    // reaped, because a failing ASSERT returns at once and would leave it paused for good.
    const DataFolderLockResult refused = DataFolderLock::acquire(folder);
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting also makes sure that the child is gone before `after` tries the folder again.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(answer, 1) << "the child could not take the lock";

    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.heldElsewhere);
    EXPECT_NE(refused.error.find("already running with the data folder " + folder.path().string()),
              std::string::npos)
        << refused.error;
    EXPECT_NE(refused.error.find("(process " + std::to_string(child) + ")"), std::string::npos)
        << refused.error;

    const DataFolderLockResult after = DataFolderLock::acquire(folder);
    EXPECT_TRUE(after.ok()) << after.error;
}

TEST_F(DataFolderLockTest, the_lock_file_is_private_and_anything_odd_in_its_place_is_refused) {
    {
        // The inner block releases this lock before the cases below replace its file.
        const DataFolderLockResult result = DataFolderLock::acquire(folder);
        ASSERT_TRUE(result.ok()) << result.error;
        struct stat status {};
        // lstat() does not follow links, so a link in this place would show up as one.
        ASSERT_EQ(::lstat((folder / DataFolderLock::fileName).c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        // The mask keeps the setuid, setgid and sticky bits besides the permissions, so none of
        // those may be set either.
        EXPECT_EQ(status.st_mode & 07777, 0600u);
    }
    const fs::path file = folder / DataFolderLock::fileName;
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
        const char* says;
    };
    const Case cases[] = {
        {"a link", [](const fs::path& f) { fs::create_symlink("/dev/null", f); }, "is a link"},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "is not a regular file"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case, or the real lock above, left behind. A link is removed
        // itself, not its target.
        fs::remove_all(file);
        c.make(file);
        const DataFolderLockResult result = DataFolderLock::acquire(folder);
        EXPECT_FALSE(result.ok());
        // A folder that can't be locked must not be mistaken for one that another game is using.
        EXPECT_FALSE(result.heldElsewhere);
        EXPECT_NE(result.error.find("cannot lock the data folder " + folder.path().string()),
                  std::string::npos)
            << result.error;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    }

    const DataFolderLockResult missing = DataFolderLock::acquire(folder / "missing");
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.heldElsewhere);
    EXPECT_NE(missing.error.find("No such file or directory"), std::string::npos) << missing.error;
}

TEST_F(DataFolderLockTest, a_lock_file_with_other_names_still_locks_and_is_never_written) {
    const testsupport::TempFolder outside("lock-outside");
    const fs::path mine = outside / "mine.txt";
    std::ofstream(mine) << "important\n";
    // Both names now lead to one file, so a process id written to the lock file would show up in
    // mine.txt.
    fs::create_hard_link(mine, folder / DataFolderLock::fileName);

    const testsupport::LogCapture logged;
    std::optional<DataFolderLockResult> first = DataFolderLock::acquire(folder);
    ASSERT_TRUE(first->ok()) << first->error;
    ASSERT_EQ(logged.texts(engine::log::Level::Warning).size(), 1u) << logged;
    EXPECT_TRUE(logged.contains("has other names")) << logged;

    // Two copies at once are still refused; the file names no process, being no one's record.
    const DataFolderLockResult second = DataFolderLock::acquire(folder);
    EXPECT_FALSE(second.ok());
    EXPECT_TRUE(second.heldElsewhere);
    EXPECT_EQ(second.error,
              "the game is already running with the data folder " + folder.path().string());
    first.reset();

    std::ifstream in(mine);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "important\n");
    // A count of 2 shows that the lock file was not deleted or replaced by a fresh one either.
    EXPECT_EQ(fs::hard_link_count(mine), 2u);
}

}  // namespace
