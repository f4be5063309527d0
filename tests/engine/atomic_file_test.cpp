// Files written whole or not at all: the shared writer under the stores and the pictures (and the
// copy a desktop share makes), what a failing disk or a name planted in the folder does to it,
// and which PNG files count as whole.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <engine/render/ImageFile.hpp>
#include <engine/store/AtomicFile.hpp>
#include <engine/store/FileFaults.hpp>
#include <platform/desktop/DesktopHostBridge.hpp>

#include "support/TempFolder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Operation = FileFaults::Operation;

// A missing file reads as an empty string, because the failed open gives no bytes. The read also
// follows links, so a check that a link was replaced needs fs::symlink_status as well.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates what is there and follows a link at the name, with no error reported. The temporary
// stream closes at the end of the statement, so the bytes are on hand for the next line of the
// test.
void put(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// lstat reads the entry itself, so a link left at the name would show its own mode and not its
// target's. The mask keeps the permission, set-id and sticky bits and drops the file type. If
// lstat fails, the check is reported and the result is 0.
mode_t permissionsOf(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::lstat(file.c_str(), &status), 0) << file;
    return status.st_mode & 07777;
}

// Fills every byte, alpha included, with 0x80. The cast widens the product before the
// multiplications, so they are not done in int.
Image solidImage(int width, int height) {
    Image image{width, height, {}};
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0x80);
    return image;
}

class AtomicFileTest : public testing::Test {
  protected:
    // The faults are shared static state, so one left planned by a test that an ASSERT ended early
    // would strike the next test. This body runs before the folder members are destroyed.
    ~AtomicFileTest() override { FileFaults::reset(); }

    fs::path file() const { return folder / "kept.bin"; }

    // The writes under test happen in `folder`, while `outside` holds what planted links lead to.
    // Keeping them apart lets folder.fileNames() list exactly what a write left behind.
    testsupport::TempFolder folder{"atomic-file"};
    testsupport::TempFolder outside{"atomic-file-outside"};
};

// Fails the first operation of one kind per case and compares the returned message, the file and
// the folder's listing. With Rename failing, the file still reads "old". With FolderFlush failing,
// the rename is already done, so it reads "new bytes" although an error is returned: an error does
// not by itself mean that the old file is still there.
TEST_F(AtomicFileTest, a_failure_at_any_step_keeps_the_old_file_and_leaves_no_temporary_file) {
    struct Case {
        Operation step;
        const char* says;
        bool newFileInPlace;  // only a failed folder flush comes after the rename
    };
    const Case cases[] = {
        {Operation::Open, "creating a temporary file: No space left on device", false},
        {Operation::Write, "writing a temporary file: No space left on device", false},
        {Operation::Flush, "writing a temporary file: No space left on device", false},
        {Operation::Rename, "renaming the temporary file: No space left on device", false},
        {Operation::FolderFlush, "flushing the folder: No space left on device", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // Each case starts from the old file alone, since the FolderFlush case leaves new bytes in
        // place.
        folder.clear();
        put(file(), "old");
        FileFaults::failNth(c.step, 1, ENOSPC);
        EXPECT_EQ(writeFileAtomically(file(), "new bytes", Durability::Durable), c.says);
        EXPECT_EQ(contents(file()), c.newFileInPlace ? "new bytes" : "old");
        // The exact set also catches a temporary file that a failed step left beside the kept one.
        EXPECT_EQ(folder.fileNames(), std::set<std::string>{"kept.bin"});
        FileFaults::reset();
    }
}

// The new file has to take over the name itself. Opening the name for writing would follow the
// link and overwrite the victim, which the check of its contents would show.
TEST_F(AtomicFileTest, a_link_at_the_name_is_replaced_and_what_it_leads_to_is_never_written) {
    const fs::path victim = outside / "victim.txt";
    put(victim, "the player's own file");
    fs::create_symlink(victim, file());

    ASSERT_EQ(writeFileAtomically(file(), "new bytes", Durability::Durable), std::nullopt);

    // symlink_status does not follow links, so a regular file here means that the link is gone,
    // not that it leads to one.
    EXPECT_EQ(fs::symlink_status(file()).type(), fs::file_type::regular);
    EXPECT_EQ(contents(file()), "new bytes");
    // No mode is passed to the writer, and the file then comes out readable and writable by its
    // owner only.
    EXPECT_EQ(permissionsOf(file()), 0600u);
    EXPECT_EQ(contents(victim), "the player's own file");
    EXPECT_EQ(folder.fileNames(), std::set<std::string>{"kept.bin"});

    // A folder in the file's place is refused and kept, with its contents.
    folder.clear();
    fs::create_directory(file());
    put(file() / "inside", "kept");
    // Only the presence of an error is checked, not its wording. The listing below also shows that
    // the refused write left no temporary file.
    EXPECT_NE(writeFileAtomically(file(), "new bytes", Durability::Durable), std::nullopt);
    EXPECT_EQ(contents(file() / "inside"), "kept");
    EXPECT_EQ(folder.fileNames(), std::set<std::string>{"kept.bin"});
}

TEST_F(AtomicFileTest, a_new_name_is_taken_only_where_nothing_has_it_not_even_a_link) {
    const fs::path victim = outside / "victim.txt";
    put(victim, "the player's own file");
    struct Case {
        const char* name;
        // It takes the path as an argument because the folder is cleared and filled anew for each
        // case.
        std::function<void(const fs::path&)> make;  // puts something at the wanted name
    };
    const Case cases[] = {
        {"a file", [](const fs::path& at) { put(at, "earlier"); }},
        {"a link", [&](const fs::path& at) { fs::create_symlink(victim, at); }},
        {"a dangling link", [&](const fs::path& at) { fs::create_symlink(outside / "none", at); }},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.clear();
        const fs::path taken = folder / "picture-1.png";
        c.make(taken);
        // Taken without following links, so the later comparison notices a link that was turned
        // into a file.
        const fs::file_type before = fs::symlink_status(taken).type();

        // The bytes are staged once, before any name is chosen. A NameTaken answer leaves the
        // staged file usable, so a caller can try one name after another without writing again:
        // here picture-1.png is refused and picture-2.png then succeeds.
        StagedFile staged(folder / "picture.png", "new picture", Durability::Durable, 0644);
        ASSERT_TRUE(staged.ok()) << staged.error();
        EXPECT_EQ(staged.placeNew(taken), StagedFile::Placing::NameTaken);
        EXPECT_EQ(staged.placeNew(folder / "picture-2.png"), StagedFile::Placing::Placed);

        EXPECT_EQ(fs::symlink_status(taken).type(), before);
        EXPECT_EQ(contents(folder / "picture-2.png"), "new picture");
        EXPECT_EQ(permissionsOf(folder / "picture-2.png"), 0644u);
        EXPECT_EQ(folder.fileNames(), (std::set<std::string>{"picture-1.png", "picture-2.png"}));
    }
    // Checked after all cases: writing through the link would have changed the victim, and writing
    // through the dangling one would have created `none`.
    EXPECT_EQ(contents(victim), "the player's own file");
    EXPECT_FALSE(fs::exists(outside / "none"));
}

TEST_F(AtomicFileTest, a_picture_is_encoded_first_and_never_goes_through_a_planted_name) {
    const fs::path picture = folder / "share.png";
    const fs::path victim = outside / "victim.txt";
    put(victim, "the player's own file");
    // The fixed names pictures were once written through, and the picture's own name.
    fs::create_symlink(victim, folder / ".share.png.part");
    fs::create_symlink(victim, picture);

    std::string error;
    ASSERT_TRUE(writePngAtomically(picture, solidImage(4, 3), error)) << error;

    // isWholePng refuses links, even to a whole PNG, so this also shows that the link at the
    // picture's name was replaced by a regular file.
    EXPECT_TRUE(isWholePng(picture));
    const std::optional<Image> read = readPng(picture);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 4);
    EXPECT_EQ(contents(victim), "the player's own file");
    // The planted link is left as it was, neither written through nor removed.
    EXPECT_EQ(fs::read_symlink(folder / ".share.png.part"), victim);

    // A full disk halfway leaves the old picture and says why.
    const std::string before = contents(picture);
    FileFaults::failNth(Operation::Write, 1, ENOSPC);
    EXPECT_FALSE(writePngAtomically(picture, solidImage(40, 30), error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(contents(picture), before);
    EXPECT_EQ(folder.fileNames(), (std::set<std::string>{".share.png.part", "share.png"}));

    // A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes of pixels and this one has 3, so it is refused.
    // An image without any size has no encoding either.
    EXPECT_FALSE(writePngAtomically(picture, Image{2, 2, {1, 2, 3}}, error));
    EXPECT_FALSE(encodePng(Image{}));
}

// The copy takes the first free number: 1 is held by a link and 2 by an earlier share, so it lands
// at 3. The second share fails while writing, and the final listing shows neither a number 4 nor a
// temporary file.
TEST_F(AtomicFileTest, a_shared_copy_never_replaces_a_file_or_goes_through_a_link) {
    const fs::path picture = outside / "screenshot.png";
    put(picture, "picture bytes");
    const fs::path victim = outside / "victim.txt";
    put(victim, "the player's own file");
    fs::create_symlink(victim, folder / "Quonterra-1.png");
    put(folder / "Quonterra-2.png", "an earlier share");

    std::string error;
    EXPECT_EQ(copyIntoFolder(picture, folder, error), folder / "Quonterra-3.png") << error;
    EXPECT_EQ(contents(folder / "Quonterra-3.png"), "picture bytes");
    EXPECT_EQ(permissionsOf(folder / "Quonterra-3.png"), 0644u);
    EXPECT_EQ(contents(victim), "the player's own file");
    EXPECT_EQ(contents(folder / "Quonterra-2.png"), "an earlier share");

    FileFaults::failNth(Operation::Write, 1, ENOSPC);
    EXPECT_EQ(copyIntoFolder(picture, folder, error), std::nullopt);
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(folder.fileNames(),
              (std::set<std::string>{"Quonterra-1.png", "Quonterra-2.png", "Quonterra-3.png"}));
}

TEST_F(AtomicFileTest, only_a_regular_file_from_the_signature_to_the_end_chunk_is_a_whole_png) {
    const std::string png = *encodePng(solidImage(8, 8));
    const fs::path file = folder / "share.png";
    struct Case {
        const char* name;
        // Returns void, which the ASSERT_EQ in the FIFO case needs, as a failed ASSERT leaves its
        // function by a plain return.
        std::function<void()> make;
        bool whole;
    };
    // One byte off the end already spoils the end chunk, and "x" + png.substr(1) keeps the length
    // while breaking the first signature byte. The link and the FIFO test the kind of entry: a
    // plain blocking open of a FIFO for reading would wait for a writer and hang the test.
    const Case cases[] = {
        {"a whole PNG", [&] { put(file, png); }, true},
        {"cut short", [&] { put(file, png.substr(0, png.size() - 1)); }, false},
        {"cut in half", [&] { put(file, png.substr(0, png.size() / 2)); }, false},
        {"only the signature", [&] { put(file, png.substr(0, 8)); }, false},
        {"empty", [&] { put(file, ""); }, false},
        {"text", [&] { put(file, "kept"); }, false},
        {"the end chunk without the signature", [&] { put(file, "x" + png.substr(1)); }, false},
        {"missing", [] {}, false},
        {"a link to a whole PNG",
         [&] {
             put(outside / "real.png", png);
             fs::create_symlink(outside / "real.png", file);
         },
         false},
        {"a folder", [&] { fs::create_directory(file); }, false},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the links, folder and FIFO could not be made over an earlier case's file,
        // and "missing" would find one.
        folder.clear();
        c.make();
        EXPECT_EQ(isWholePng(file), c.whole);
    }
}

// Of the four entries only the first goes: it has the picture's name, ".tmp-" and six characters.
// AbC1234 has seven, other.png belongs to another file, and LINK12 fits the naming but is a link,
// so it stays.
TEST_F(AtomicFileTest, only_regular_temporary_files_of_the_name_are_removed_as_leftovers) {
    put(folder / "share.png.tmp-AbC123", "left by a killed write");
    put(folder / "share.png.tmp-AbC1234", "not of the naming");
    put(folder / "other.png.tmp-AbC123", "another file's");
    fs::create_symlink(outside / "x", folder / "share.png.tmp-LINK12");
    removeLeftoverTemporaries(folder / "share.png");
    EXPECT_EQ(folder.fileNames(),
              (std::set<std::string>{"other.png.tmp-AbC123", "share.png.tmp-AbC1234",
                                     "share.png.tmp-LINK12"}));
}

}  // namespace
}  // namespace engine
