// Reading outside files: only regular files of a sane size, never blocking.
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <engine/platform/ReadFile.hpp>

#include "support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;

class ReadFileTest : public testing::Test {
  protected:
    // The stream is a temporary, destroyed at the end of its statement, so the bytes are flushed
    // and the file closed before the path is returned. Binary mode writes the bytes unchanged.
    fs::path write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }
    testsupport::TempFolder folder{"read-file"};
};

TEST_F(ReadFileTest, a_regular_file_within_the_limit_is_read_whole) {
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    const std::string bytes("a\0b\nc", 5);
    // Five bytes against a limit of 5: the limit is inclusive.
    const engine::ReadFileResult result = engine::readRegularFile(write("f", bytes), 5);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.bytes, bytes);
    EXPECT_TRUE(engine::readRegularFile(write("empty", ""), 0).ok());
}

TEST_F(ReadFileTest, what_is_not_a_sane_regular_file_is_refused_with_a_reason) {
    const fs::path fifo = folder / "fifo";
    // A plain open of a fifo for reading blocks until a writer appears, so a reader that did that
    // would hang this test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link leads to a device that never ends, so it is the target's type that must be refused.
    fs::create_symlink("/dev/zero", folder / "zero");
    fs::create_symlink(write("target", "ok"), folder / "link");
    struct Case {
        fs::path file;
        const char* reason;
    };
    const Case cases[] = {
        {folder / "absent", "does not exist"},
        {folder, "is a folder"},
        {fifo, "is not a regular file"},
        {folder / "zero", "is not a regular file"},
        {write("big", std::string(11, 'x')), "is larger than 10 bytes"},
    };
    for (const Case& c : cases) {
        const engine::ReadFileResult result = engine::readRegularFile(c.file, 10);
        EXPECT_FALSE(result.ok()) << c.file;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.file.string()), std::string::npos) << result.error;
    }
    EXPECT_TRUE(engine::readRegularFile(folder / "absent", 10).missing);
    // A link to a regular file is followed and read.
    EXPECT_EQ(engine::readRegularFile(folder / "link", 10).bytes, "ok");
}

}  // namespace
