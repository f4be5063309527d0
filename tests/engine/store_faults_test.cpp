// Failures injected into the stores' file layer: which call fails, what a store does while its
// writes keep failing, and what a failed read or copy leaves behind.
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include <engine/store/FileFaults.hpp>
#include <engine/store/JsonFile.hpp>
#include <engine/store/PreferenceStore.hpp>

#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Operation = FileFaults::Operation;

// Each test plans the failure of one kind of file call by its count and errno, runs a store or an
// atomic write against a temporary folder, and then checks the files left, the values they load
// and the log lines. The plan and the call counters are static state, so arm a failure only after
// the setup that must succeed. A store writes its pending values when it is destroyed, which
// several tests use in place of a flush.
constexpr ValueKinds kAnyValue{true, true, true};

class StoreFaultsTest : public testing::Test {
  protected:
    // Runs even when an ASSERT has left the test early, so a plan that never fired cannot fail a
    // file call in the next test.
    ~StoreFaultsTest() override { FileFaults::reset(); }

    fs::path prefsFile() const { return folder_ / PreferenceStore::defaultFileName; }

    std::set<std::string> fileNames() const { return folder_.fileNames(); }

    // There is no flush here: the store goes out of scope at the end and its destructor writes the
    // file.
    void writePrefs(int coins) const {
        PreferenceStore store(prefsFile(), Durability::Durable);
        store.setInt("coins", coins);
    }

    testsupport::TempFolder folder_{"store-faults"};
    testsupport::LogCapture logged_;
};

TEST_F(StoreFaultsTest, only_the_nth_call_of_the_planned_kind_fails_and_a_reset_stops_failures) {
    // The count starts here, so the third of the four writes below fails. A value in the returned
    // optional means that a write failed.
    FileFaults::failNth(Operation::Rename, 3, EROFS);
    std::vector<bool> failed;
    for (int n = 1; n <= 4; ++n) {
        failed.push_back(
            writeJsonFileAtomically(prefsFile(), {{"n", n}}, Durability::Durable).has_value());
    }
    EXPECT_EQ(failed, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(FileFaults::calls(Operation::Rename), 4u);
    // The failed rename is counted among the four, but its write stops there and never flushes the
    // folder, which leaves three flushes.
    EXPECT_EQ(FileFaults::calls(Operation::FolderFlush), 3u);
    ASSERT_TRUE(FileFaults::lastFailure());
    // The failure names the file the caller asked for.
    EXPECT_EQ(FileFaults::lastFailure()->file, prefsFile());
    EXPECT_EQ(loadStoreFile(prefsFile(), kAnyValue).values, nlohmann::json({{"n", 4}}));

    FileFaults::failNth(Operation::Write, 1, EIO);
    FileFaults::reset();
    EXPECT_FALSE(writeJsonFileAtomically(prefsFile(), {{"n", 5}}, Durability::Durable));
    EXPECT_EQ(FileFaults::injected(), 0u);
    // The write just made is not counted either: after a reset there is no plan, and the counters
    // stay at zero.
    EXPECT_EQ(FileFaults::calls(Operation::Write), 0u);
}

TEST_F(StoreFaultsTest, a_write_that_keeps_failing_is_retried_ever_less_often_and_logged_once) {
    PreferenceStore store(prefsFile(), Durability::Durable);
    store.setInt("coins", 1);
    std::vector<int> attempts;
    FileFaults::failNth(Operation::Open, 1, ENOSPC);
    for (int flush = 1; flush <= 300; ++flush) {
        // Taken afresh for each flush, since only a change within this one flush shows that the
        // store tried to write.
        const std::uint64_t before = FileFaults::calls(Operation::Open);
        store.flush();
        if (FileFaults::calls(Operation::Open) != before) {
            attempts.push_back(flush);
            // A plan fails one call only. Without arming it again the second attempt would succeed
            // and the retries would end.
            FileFaults::failNth(Operation::Open, 1, ENOSPC);
        }
    }
    // The gap doubles from 1 to 64 flushes and then stays: 64, 128, 192, 256. 300 flushes are
    // enough to see it hold.
    EXPECT_EQ(attempts, (std::vector<int>{1, 2, 4, 8, 16, 32, 64, 128, 192, 256}));
    EXPECT_FALSE(fs::exists(prefsFile()));
    ASSERT_EQ(logged_.texts(log::Level::Error).size(), 1u) << logged_;

    // A change is tried at the next flush, however long the wait for the retry.
    FileFaults::reset();
    // The last try was at flush 256, so the retry alone would wait until 320. The changed value
    // has to cut that short.
    store.setInt("coins", 2);
    store.flush();
    EXPECT_FALSE(store.writeError());
    EXPECT_EQ(loadStoreFile(prefsFile(), kAnyValue).values, nlohmann::json({{"coins", 2}}));
    EXPECT_EQ(logged_.lines().size(), 1u) << logged_;
}

TEST_F(StoreFaultsTest, a_store_file_that_cannot_be_opened_is_kept_aside_whole) {
    for (const int error : {EIO, EACCES}) {
        SCOPED_TRACE(error);
        folder_.clear();
        logged_.clear();
        writePrefs(7);
        // Armed after writePrefs, so the failing call is the store's own read. The later open for
        // writing goes through.
        FileFaults::failNth(Operation::Open, 1, error);
        {
            PreferenceStore store(prefsFile(), Durability::Durable);
            // The unread file counts as having no values, so the caller's default comes back, not
            // the 7 on disk.
            EXPECT_EQ(store.getInt("coins", -1), -1);
            store.setInt("coins", 8);
        }
        ASSERT_EQ(logged_.lines().size(), 1u) << logged_;
        EXPECT_NE(logged_.lines()[0].text.find(std::generic_category().message(error)),
                  std::string::npos)
            << logged_;
        const std::set<std::string> names = fileNames();
        ASSERT_EQ(names.size(), 2u);
        ASSERT_TRUE(names.contains("prefs.json"));
        // The set is sorted and "prefs.json" is the beginning of the other name, so the kept file
        // comes last.
        const fs::path kept = folder_ / *names.rbegin();
        EXPECT_TRUE(kept.filename().string().starts_with("prefs.json.broken-")) << kept;
        EXPECT_EQ(loadStoreFile(kept, kAnyValue).values, nlohmann::json({{"coins", 7}}));
        EXPECT_EQ(loadStoreFile(prefsFile(), kAnyValue).values, nlohmann::json({{"coins", 8}}));
    }
}

TEST_F(StoreFaultsTest, a_copy_of_a_file_with_a_broken_value_that_fails_leaves_nothing_behind) {
    for (const Operation step : {Operation::Open, Operation::Write, Operation::Flush}) {
        SCOPED_TRACE(static_cast<int>(step));
        folder_.clear();
        logged_.clear();
        writePrefs(-3);
        PreferenceStore store(prefsFile(), Durability::Durable);
        // Set once the store has loaded, so the first matching call belongs to the copy. Set
        // earlier, an Open failure would hit the load instead.
        FileFaults::failNth(step, 1, ENOSPC);
        store.discardBrokenValue("coins", "is below zero");
        ASSERT_EQ(logged_.lines().size(), 1u) << logged_;
        EXPECT_NE(logged_.lines()[0].text.find("could not keep a copy of the file"),
                  std::string::npos)
            << logged_;
        // Whichever step fails, a half-made copy must be gone again, or it would pass for a usable
        // one.
        EXPECT_EQ(fileNames(), std::set<std::string>{"prefs.json"});
        // Read while the store is still alive, before its destructor could write: the failed copy
        // has left the original file with its -3.
        EXPECT_EQ(loadStoreFile(prefsFile(), kAnyValue).values, nlohmann::json({{"coins", -3}}));
    }
}

}  // namespace
}  // namespace engine
