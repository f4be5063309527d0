// The file `play --capture` will write, checked before the run: every way it cannot be written
// is named, and a file that can be written passes.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cli/CaptureFile.hpp>

#include "support/TempFolder.hpp"
#include "support/Unprivileged.hpp"

namespace {

namespace fs = std::filesystem;

}  // namespace

// One folder holds a sample of each kind of thing a path can meet: a picture, a plain file, a
// folder and a pipe.
TEST(CaptureFile, a_capture_that_cannot_be_written_is_named_before_the_run) {
    const testsupport::TempFolder root("capture-file");
    const fs::path folder = root.path();
    std::ofstream(folder / "kept.png") << "old picture";
    std::ofstream(folder / "plain.txt") << "a file";
    fs::create_directory(folder / "shots");
    // Opening a pipe for writing waits until something reads from it, so a check that tried this
    // would hang here.
    ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    const std::string at = folder.string();
    struct Case {
        fs::path file;
        std::string problem;
    };
    // An empty problem means the file can be written, and an existing picture may be replaced.
    // `shots` and `shots/` differ: the closing slash leaves the path without a file name, so it is
    // refused for that and not as a folder.
    const Case cases[] = {
        {folder / "new.png", ""},
        {folder / "kept.png", ""},
        {folder / "shots" / "new.png", ""},
        {"/nonexistent/x.png", "the folder /nonexistent does not exist"},
        {folder / "missing" / "x.png", "the folder " + at + "/missing does not exist"},
        {folder / "plain.txt" / "x.png", at + "/plain.txt is not a folder"},
        {folder / "shots", at + "/shots is a folder"},
        {folder / "shots/", "'" + at + "/shots/' names no file"},
        {folder / "pipe.png", at + "/pipe.png is not a regular file"},
        {"", "'' names no file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cli::captureFileProblem(c.file), c.problem) << c.file;
    }
}

// Permission bits do not hold back the superuser, so the checks run without privileges; otherwise
// both would find the paths writable when the tests run as root.
TEST(CaptureFile, a_folder_or_a_file_the_user_may_not_write_is_refused) {
    const testsupport::TempFolder root("capture-locked");
    const fs::path locked = root.path() / "locked";
    fs::create_directory(locked);
    // The unprivileged run passes through the private temporary folder to its own.
    fs::permissions(root.path(), fs::perms::others_exec, fs::perm_options::add);
    testsupport::runUnprivileged(
        [&] {
            std::ofstream(locked / "read-only.png") << "old picture";
            // The folder can still be written at this point, so the refusal comes from the file's
            // own mode. A failed ASSERT here leaves just the lambda.
            ASSERT_EQ(::chmod((locked / "read-only.png").c_str(), 0400), 0);
            EXPECT_EQ(cli::captureFileProblem(locked / "read-only.png"),
                      (locked / "read-only.png").string() + " cannot be written");
            // Creating `new.png` needs write permission on the folder, which 0500 takes away. The
            // mode goes back to 0700 afterwards so that the folder's contents can be removed.
            ASSERT_EQ(::chmod(locked.c_str(), 0500), 0);
            EXPECT_EQ(cli::captureFileProblem(locked / "new.png"),
                      "the folder " + locked.string() + " cannot be written");
            ::chmod(locked.c_str(), 0700);
        },
        locked);
}
