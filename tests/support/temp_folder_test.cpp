// The tests' temporary folder: new and private, and gone afterwards whatever the test left in it.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/TempFolder.hpp"
#include "support/Unprivileged.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

// Uses lstat so that a link reports its own mode, not its target's. The mask 07777 drops the file
// type bits: a folder's 040700 becomes 0700.
mode_t permissionsOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST(TempFolder, each_is_a_new_empty_private_folder_named_after_its_prefix) {
    const TempFolder first("prefix");
    const TempFolder second("prefix");
    EXPECT_NE(first.path(), second.path());
    for (const TempFolder* folder : {&first, &second}) {
        // TempDir() ends in a slash, and parent_path() strips it: "/tmp/" gives "/tmp", the same
        // as the parent of "/tmp/prefix-abc123".
        EXPECT_EQ(folder->path().parent_path(), fs::path(testing::TempDir()).parent_path());
        EXPECT_TRUE(folder->path().filename().string().starts_with("prefix-")) << folder->path();
        EXPECT_TRUE(fs::is_empty(*folder));
        EXPECT_EQ(permissionsOf(*folder), 0700u);
    }
}

TEST(TempFolder, is_removed_with_locked_folders_inside_but_not_what_its_links_lead_to) {
    // Root may write in folders whatever their mode, so the locks below only hold for an ordinary
    // user.
    testsupport::runUnprivileged([] {
        const TempFolder outside("outside");
        std::ofstream(outside / "kept") << "kept";
        // Mode 0500 is the tell-tale: opening up folders through the link would add owner write
        // and leave 0700.
        fs::permissions(outside, fs::perms::owner_read | fs::perms::owner_exec);

        fs::path removed;
        {
            const TempFolder folder("locked");
            removed = folder;
            fs::create_directories(folder / "a" / "b");
            std::ofstream(folder / "a" / "b" / "file") << "x";
            ASSERT_EQ(::mkfifo((folder / "a" / "fifo").c_str(), 0600), 0);
            fs::create_symlink(outside, folder / "a" / "link");
            // With `b` unreadable and its parents unwritable, a plain remove_all fails. The
            // destructor must then open the folders from the top down, since `b` can only be
            // reached and listed after that, and remove again.
            fs::permissions(folder / "a" / "b", fs::perms::none);
            fs::permissions(folder / "a", fs::perms::owner_read | fs::perms::owner_exec);
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(removed))) << removed;
        EXPECT_EQ(permissionsOf(outside), 0500u);
        EXPECT_TRUE(fs::exists(outside / "kept"));
    });
}

TEST(TempFolder, clearing_empties_it_even_when_locked_and_keeps_it_private) {
    testsupport::runUnprivileged([] {
        const TempFolder folder("cleared");
        fs::create_directories(folder / "a");
        std::ofstream(folder / "a" / "file") << "x";
        fs::permissions(folder / "a", fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

        folder.clear();
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_TRUE(fs::is_empty(folder));
        // clear() removes the folder itself and makes it anew, so its mode would follow the umask
        // (0755 under 022) if clear() did not set 0700 afterwards.
        EXPECT_EQ(permissionsOf(folder), 0700u);
    });
}

}  // namespace
