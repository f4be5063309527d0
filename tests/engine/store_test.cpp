/*
 * Tests two JSON-backed key-value stores against real files, then checks how an engine drives
 * them. Most tests follow one path: put something under the store's file name, build a store on
 * it, read or change values, flush, and judge the result by the bytes on disk, the names left in
 * the folder and the captured log lines. A fresh store object on the same path shows what was
 * really saved, so the writing store has to flush or be destroyed first. Two tests fork a child,
 * one to hit a file size limit and one to be killed while writing.
 */
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <engine/app/Engine.hpp>
#include <engine/core/Log.hpp>
#include <engine/store/JsonFile.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <engine/store/SaveFile.hpp>

#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "support/Unprivileged.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A fresh folder per test, and the log lines written during the test.
class StoreTest : public testing::Test {
  protected:
    // Many tests compare folder listings with the literal "prefs.json", so they fail if the
    // default name changes.
    fs::path prefsFile() const { return folder_ / PreferenceStore::defaultFileName; }

    std::set<std::string> fileNames() const { return folder_.fileNames(); }

    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // content mismatch rather than an exception.
    static std::string readBytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Creates or truncates the file. The length is passed explicitly, so NUL bytes get through,
    // and the temporary stream closes at the end of the statement, before a store opens the file.
    static void writeBytes(const fs::path& file, std::string_view bytes) {
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::ssize(bytes));
    }

    // Follows links, so for a link this is the inode of its target.
    static ino_t inodeOf(const fs::path& file) {
        struct stat status {};
        EXPECT_EQ(::stat(file.c_str(), &status), 0);
        return status.st_ino;
    }

    // Declared before the log capture, so it is constructed first and destroyed last.
    testsupport::TempFolder folder_{"store"};
    testsupport::LogCapture logged_;
};

using PreferenceStoreTest = StoreTest;
using SaveFileTest = StoreTest;

// Runs the same round trip for both durabilities with the edges of int, an empty string, and text
// holding non-ASCII characters, quotes and a newline.
TEST_F(PreferenceStoreTest, KeepsIntsAndStringsAcrossAReloadWithEitherDurability) {
    for (const Durability durability : {Durability::Durable, Durability::Throwaway}) {
        SCOPED_TRACE(durability == Durability::Durable ? "durable" : "throwaway");
        // Without this the second pass would find the first pass's values, and could succeed
        // without having written anything itself.
        fs::remove(prefsFile());
        {
            PreferenceStore store(prefsFile(), durability);
            store.setInt("zero", 0);
            store.setInt("lowest", INT_MIN);
            store.setInt("highest", INT_MAX);
            store.setString("empty", "");
            store.setString("text", "Grüße, 你好 \"quoted\"\nnext line");
            store.flush();
        }
        PreferenceStore reloaded(prefsFile(), durability);
        EXPECT_TRUE(reloaded.hasKey("zero"));
        // The default differs from the stored 0, so a store that took zero for "absent" would
        // return 7 and fail. The empty string below is checked the same way.
        EXPECT_EQ(reloaded.getInt("zero", 7), 0);
        EXPECT_EQ(reloaded.getInt("lowest"), INT_MIN);
        EXPECT_EQ(reloaded.getInt("highest"), INT_MAX);
        EXPECT_TRUE(reloaded.hasKey("empty"));
        EXPECT_EQ(reloaded.getString("empty", "default"), "");
        EXPECT_EQ(reloaded.getString("text"), "Grüße, 你好 \"quoted\"\nnext line");
    }
    EXPECT_TRUE(logged_.lines().empty());
}

TEST_F(PreferenceStoreTest, AMissingFileIsAnEmptyStoreAndLogsNothing) {
    PreferenceStore store(prefsFile(), Durability::Durable);
    EXPECT_FALSE(store.hasKey("coins"));
    EXPECT_EQ(store.getInt("coins", 100), 100);
    EXPECT_EQ(store.getString("name", "player"), "player");
    EXPECT_TRUE(logged_.lines().empty());
    // Neither building the store nor reading defaults from it may create a file.
    EXPECT_TRUE(fileNames().empty());
}

TEST_F(PreferenceStoreTest, WritesChangesOnlyOnFlushAndOnlyWhenSomethingChanged) {
    PreferenceStore store(prefsFile(), Durability::Durable);
    store.setInt("coins", 100);
    // Both values are set before the flush, so only the later one, 120, may reach the file.
    store.setInt("coins", 120);
    store.setString("lang", "German");
    EXPECT_FALSE(fs::exists(prefsFile()));

    store.flush();
    EXPECT_EQ(fileNames(), std::set<std::string>{"prefs.json"});
    {
        PreferenceStore reader(prefsFile(), Durability::Durable);
        EXPECT_EQ(reader.getInt("coins"), 120);
        EXPECT_EQ(reader.getString("lang"), "German");
    }

    // Every write replaces the file, so an unchanged inode means nothing was written.
    const ino_t written = inodeOf(prefsFile());
    // None of these calls alters the contents: a flush with nothing pending, two sets to the value
    // already held, and the deletion of a key that was never there. The second flush must
    // therefore not write.
    store.flush();
    store.setInt("coins", 120);
    store.setString("lang", "German");
    store.deleteKey("absent");
    store.flush();
    EXPECT_EQ(inodeOf(prefsFile()), written);

    // The counterpart to the check above: a real change from 120 to 130 has to produce a new file,
    // which also shows that the inode comparison can detect a write.
    store.setInt("coins", 130);
    store.flush();
    EXPECT_NE(inodeOf(prefsFile()), written);
}

TEST_F(PreferenceStoreTest, WritesUnflushedChangesWhenDestroyed) {
    // The temporary is destroyed at the end of this statement without a flush, so its destructor
    // has done the saving before the next line opens the file again.
    PreferenceStore(prefsFile(), Durability::Durable).setInt("coins", 5);
    EXPECT_EQ(PreferenceStore(prefsFile(), Durability::Durable).getInt("coins"), 5);
}

TEST_F(PreferenceStoreTest, DeletesOneKeyOrAllOfThem) {
    {
        PreferenceStore store(prefsFile(), Durability::Durable);
        store.setInt("a", 1);
        store.setString("b", "two");
        store.setInt("c", 3);
        store.flush();
        // The key has already been saved at this point, so the deletion counts as a change of its
        // own and needs the second flush to reach the file.
        store.deleteKey("a");
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_TRUE(store.hasKey("b"));
        store.flush();
    }
    {
        PreferenceStore store(prefsFile(), Durability::Durable);
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_EQ(store.getString("b"), "two");
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("b"));
        EXPECT_FALSE(store.hasKey("c"));
        store.flush();
    }
    const PreferenceStore reloaded(prefsFile(), Durability::Durable);
    EXPECT_FALSE(reloaded.hasKey("b"));
    EXPECT_FALSE(reloaded.hasKey("c"));
    // A store emptied by deleteAll still writes its file, as an empty object, rather than removing
    // it.
    EXPECT_EQ(readBytes(prefsFile()), "{}\n");
}

// What stands under the store's name before it is loaded.
enum class Entry { Bytes, Fifo, LinkToDevZero, Folder, DanglingLink };
// What the folder keeps of it once the store has loaded and saved.
enum class Kept { Nothing, TheEntryMovedAside, ACopyOfTheFile };

// One row of the table below: what to place, what reading it gives, and what must be left over.
// Only a row that keeps nothing has a null logSays, and the test relies on that when it looks up
// the kept entry's name in the first log line.
struct HostileCase {
    const char* name;
    Entry entry;
    std::string bytes;  // the file, for Entry::Bytes
    // -1 doubles as the mark of a refused value, so no row may expect a genuine score of -1.
    int highScore;      // what getInt("HIGHSCORE", -1) reads
    Kept kept;
    const char* logSays;  // in the one warning logged, or nullptr when nothing is logged
};

// A valid file whose one value is nested `depth` arrays deep.
std::string nestedArrays(int depth) {
    // A depth of 3 gives {"HIGHSCORE": [[[]]]}. The text is well-formed JSON at any depth, so a
    // refusal must come from the shape and not from a syntax error.
    return "{\"HIGHSCORE\": " + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
}

// Covers three outcomes. An entry that is not a flat JSON object is moved aside whole; a flat file
// with one unusable number loses only that value and is copied first; a usable file leaves no
// trace. In each case the store must go on to save normally.
TEST_F(PreferenceStoreTest, AHostileFileIsReadOnlyAsFarAsItHoldsTheFlatShapeAndNothingIsLost) {
    // The s suffix on the first row keeps the bytes after its leading NUL, where a plain literal
    // would end at once. The oversized row is valid JSON: 11 bytes of syntax around 1048576
    // characters, so only its size can be the reason for refusal. The numeric rows sit just
    // outside their ranges: 2147483648 is INT_MAX + 1, and 18446744073709551616 is 2 to the power
    // of 64, one more than an unsigned 64-bit integer holds.
    const HostileCase cases[] = {
        {"garbage bytes", Entry::Bytes, "\x00\xff\xfe not json at all"s, -1,
         Kept::TheEntryMovedAside, "not valid JSON"},
        {"an empty file", Entry::Bytes, "", -1, Kept::TheEntryMovedAside, "not valid JSON"},
        {"a truncated object", Entry::Bytes, "{\"HIGHSCORE\": 12", -1, Kept::TheEntryMovedAside,
         "not valid JSON"},
        {"invalid UTF-8 in a string", Entry::Bytes, "{\"name\": \"\xff\"}", -1,
         Kept::TheEntryMovedAside, "not valid JSON"},
        {"an array at the top", Entry::Bytes, "[1, 2, 3]", -1, Kept::TheEntryMovedAside,
         "top level is not an object"},
        {"a string at the top", Entry::Bytes, "\"coins\"", -1, Kept::TheEntryMovedAside,
         "top level is not an object"},
        {"a number at the top", Entry::Bytes, "12", -1, Kept::TheEntryMovedAside,
         "top level is not an object"},
        {"10,000 levels of nesting", Entry::Bytes, nestedArrays(10'000), -1,
         Kept::TheEntryMovedAside, "\"HIGHSCORE\" is an array"},
        {"200,000 levels of nesting", Entry::Bytes, nestedArrays(200'000), -1,
         Kept::TheEntryMovedAside, "\"HIGHSCORE\" is an array"},
        {"a nested object", Entry::Bytes, R"({"HIGHSCORE": 5, "more": {"HIGHSCORE": 6}})", -1,
         Kept::TheEntryMovedAside, "\"more\" is an object"},
        {"an array value", Entry::Bytes, R"({"HIGHSCORE": [780]})", -1, Kept::TheEntryMovedAside,
         "is an array"},
        {"null", Entry::Bytes, R"({"HIGHSCORE": null})", -1, Kept::TheEntryMovedAside, "is null"},
        {"a boolean", Entry::Bytes, R"({"HIGHSCORE": true})", -1, Kept::TheEntryMovedAside,
         "is a boolean"},
        {"a file over the size limit", Entry::Bytes,
         "{\"pad\": \"" + std::string(maxStoreFileBytes, 'x') + "\"}", -1, Kept::TheEntryMovedAside,
         "is larger than 1048576 bytes"},
        {"a FIFO", Entry::Fifo, "", -1, Kept::TheEntryMovedAside, "is not a regular file"},
        {"a link to /dev/zero", Entry::LinkToDevZero, "", -1, Kept::TheEntryMovedAside,
         "is not a regular file"},
        {"a folder", Entry::Folder, "", -1, Kept::TheEntryMovedAside, "is a folder"},
        {"a link to nothing", Entry::DanglingLink, "", -1, Kept::TheEntryMovedAside,
         "a link to a file that does not exist"},
        {"a whole number with a point", Entry::Bytes, R"({"HIGHSCORE": 780.0})", 780, Kept::Nothing,
         nullptr},
        {"a number in a string", Entry::Bytes, R"({"HIGHSCORE": "780"})", -1, Kept::ACopyOfTheFile,
         "\"780\" of \"HIGHSCORE\" is not a whole number"},
        {"a fraction", Entry::Bytes, R"({"HIGHSCORE": 780.5})", -1, Kept::ACopyOfTheFile,
         "780.5 of \"HIGHSCORE\" is not a whole number"},
        {"1e30", Entry::Bytes, R"({"HIGHSCORE": 1e30})", -1, Kept::ACopyOfTheFile,
         "of \"HIGHSCORE\" is not a whole number within the range of int"},
        {"one past INT_MAX", Entry::Bytes, R"({"HIGHSCORE": 2147483648})", -1, Kept::ACopyOfTheFile,
         "2147483648 of \"HIGHSCORE\" is not"},
        {"one below INT_MIN", Entry::Bytes, R"({"HIGHSCORE": -2147483649})", -1,
         Kept::ACopyOfTheFile, "-2147483649 of \"HIGHSCORE\" is not"},
        {"past the range of 64 bits", Entry::Bytes, R"({"HIGHSCORE": 18446744073709551616})", -1,
         Kept::ACopyOfTheFile, "of \"HIGHSCORE\" is not"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with an empty folder and log, because the checks below count the entries
        // and lines of this row alone.
        folder_.clear();
        logged_.clear();
        switch (c.entry) {
            case Entry::Bytes:
                writeBytes(prefsFile(), c.bytes);
                break;
            case Entry::Fifo:
                // Opening a FIFO for reading normally blocks until a writer appears, so a store
                // that simply opened its file would hang here.
                ASSERT_EQ(::mkfifo(prefsFile().c_str(), 0600), 0);
                break;
            case Entry::LinkToDevZero:
                // Reading /dev/zero never reaches an end, so the store has to refuse it by its
                // type instead of reading until end of file.
                fs::create_symlink("/dev/zero", prefsFile());
                break;
            case Entry::Folder:
                fs::create_directory(prefsFile());
                // The content lets the later check show that the folder was moved with what it
                // held, not replaced by a new one.
                writeBytes(prefsFile() / "inside", "kept");
                break;
            case Entry::DanglingLink:
                // A plain existence test follows links and would report this as a missing file,
                // yet the link has to be noticed and kept.
                fs::create_symlink(folder_ / "nowhere.json", prefsFile());
                break;
        }

        PreferenceStore store(prefsFile(), Durability::Durable);
        // This read must come before the log is checked: a string such as "780" is a legal value
        // in the file and only turns out broken when an int is asked for.
        EXPECT_EQ(store.getInt("HIGHSCORE", -1), c.highScore);
        if (c.logSays == nullptr) {
            EXPECT_TRUE(logged_.lines().empty()) << logged_;
        } else {
            // Asserted rather than expected, because the next line indexes the first entry.
            ASSERT_EQ(logged_.lines().size(), 1u);
            const testsupport::LogCapture::Line& warning = logged_.lines()[0];
            EXPECT_EQ(warning.level, log::Level::Warning);
            EXPECT_NE(warning.text.find(c.logSays), std::string::npos) << warning.text;
            EXPECT_NE(warning.text.find(prefsFile().string()), std::string::npos) << warning.text;
            // The warning stays one short line even when the file holds raw bytes, 200,000
            // brackets or a megabyte of padding.
            EXPECT_EQ(warning.text.find('\n'), std::string::npos);
            EXPECT_LT(warning.text.size(), 400u);
        }

        // Uses a different key from the one in the files, so the saved file shows separately
        // whether the old score survived and whether new data was written.
        store.setInt("LIFETIMESCORE", 5);
        store.flush();
        // The right-hand side is evaluated only when the expectation fails, that is when there is
        // an error to dereference.
        EXPECT_FALSE(store.writeError()) << *store.writeError();

        // The save is the flat file the store writes, and holds nothing that was refused.
        EXPECT_EQ(fs::symlink_status(prefsFile()).type(), fs::file_type::regular);
        // This would follow a link left under the name, so the type check before it uses
        // symlink_status to make sure a regular file now stands there.
        const std::string saved = readBytes(prefsFile());
        EXPECT_LT(saved.size(), 100u) << saved;
        const nlohmann::json savedValues = nlohmann::json::parse(saved);
        EXPECT_EQ(savedValues.at("LIFETIMESCORE"), 5);
        // Only the 780.0 row has a score other than -1, so it is the only one whose key may
        // reappear in the save. For the others the refused value must be gone.
        EXPECT_EQ(savedValues.contains("HIGHSCORE"), c.highScore != -1) << saved;

        // What remains after removing the store's own file is whatever was set aside, plus any
        // temporary file left behind, which would break the counts below.
        std::set<std::string> others = fileNames();
        others.erase("prefs.json");
        if (c.kept == Kept::Nothing) {
            EXPECT_TRUE(others.empty());
            continue;
        }
        ASSERT_EQ(others.size(), 1u);
        const fs::path aside = folder_ / *others.begin();
        EXPECT_TRUE(aside.filename().string().starts_with("prefs.json.broken-")) << aside;
        // The warning has to name the kept entry, so that a user can find the data again.
        EXPECT_NE(logged_.lines()[0].text.find(aside.filename().string()), std::string::npos)
            << logged_.lines()[0].text;
        // Compares the kept entry with the one placed, without following it: the FIFO is only
        // examined, since opening it would block, and for links the link itself must have moved,
        // not its target.
        switch (c.entry) {
            case Entry::Bytes:
                EXPECT_EQ(readBytes(aside), c.bytes);
                break;
            case Entry::Fifo:
                EXPECT_EQ(fs::symlink_status(aside).type(), fs::file_type::fifo);
                break;
            case Entry::LinkToDevZero:
                EXPECT_EQ(fs::read_symlink(aside), "/dev/zero");
                break;
            case Entry::Folder:
                EXPECT_EQ(readBytes(aside / "inside"), "kept");
                break;
            case Entry::DanglingLink:
                EXPECT_EQ(fs::read_symlink(aside), folder_ / "nowhere.json");
                break;
        }
    }
}

// The first read of a broken value logs it and drops it, and the first such read also copies the
// file. Here "a" and "b" give two warnings but share one copy, which holds the original bytes
// although nothing has been flushed yet.
TEST_F(PreferenceStoreTest, BrokenValuesAreWarnedOnceEachAndShareOneCopyOfTheFileAsItWasRead) {
    const std::string bytes = R"({"a": "7", "b": 7.5, "c": 3, "d": "text"})";
    writeBytes(prefsFile(), bytes);
    PreferenceStore store(prefsFile(), Durability::Durable);
    EXPECT_EQ(store.getInt("a", -1), -1);
    EXPECT_EQ(store.getInt("b", -1), -1);
    // A second read with another default returns that default and adds no warning, because the key
    // was dropped by the first read.
    EXPECT_EQ(store.getInt("a", -2), -2);
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getInt("c"), 3);
    EXPECT_EQ(store.getString("d"), "text");

    ASSERT_EQ(logged_.lines().size(), 2u);
    std::set<std::string> names = fileNames();
    // The store's file and a single copy: two broken values must not produce two copies.
    ASSERT_EQ(names.size(), 2u);
    names.erase("prefs.json");
    const std::string copy = *names.begin();
    EXPECT_EQ(readBytes(folder_ / copy), bytes);
    for (const auto& [line, key] : {std::pair{0, "\"a\""}, std::pair{1, "\"b\""}}) {
        const std::string& text = logged_.lines()[static_cast<std::size_t>(line)].text;
        EXPECT_NE(text.find(key), std::string::npos) << text;
        EXPECT_NE(text.find(copy), std::string::npos) << text;
    }

    // A value of the wrong type set in this run was never in the file: no copy is made for it.
    store.setString("e", "x");
    EXPECT_EQ(store.getInt("e", -1), -1);
    ASSERT_EQ(logged_.lines().size(), 3u);
    EXPECT_EQ(logged_.lines()[2].text.find("kept"), std::string::npos) << logged_.lines()[2].text;

    store.flush();
    // Compared as parsed JSON, so key order and spacing do not matter. The broken "a" and "b" and
    // the mistyped "e" are gone, while "c" and "d" are untouched.
    EXPECT_EQ(nlohmann::json::parse(readBytes(prefsFile())),
              nlohmann::json::parse(R"({"c": 3, "d": "text"})"));
    EXPECT_EQ(fileNames(), (std::set<std::string>{"prefs.json", copy}));
}

// -100 is a valid int, so the store hands it out. Only the caller can know that it is out of
// range, and discardBrokenValue then gives it the same treatment as a value the store rejects
// itself.
TEST_F(PreferenceStoreTest, AValueTheCallerFindsBrokenIsDroppedAndKeptInACopy) {
    const std::string bytes = R"({"coins": -100})";
    writeBytes(prefsFile(), bytes);
    PreferenceStore store(prefsFile(), Durability::Durable);
    ASSERT_EQ(store.getInt("coins"), -100);
    store.discardBrokenValue("coins", "is below zero");
    // Discarding a key that is not there must do nothing: the counts below allow one warning and
    // one copy in total.
    store.discardBrokenValue("absent", "is below zero");
    EXPECT_FALSE(store.hasKey("coins"));
    ASSERT_EQ(logged_.lines().size(), 1u);
    EXPECT_NE(logged_.lines()[0].text.find("the value -100 of \"coins\" is below zero"),
              std::string::npos)
        << logged_.lines()[0].text;
    store.flush();
    EXPECT_EQ(readBytes(prefsFile()), "{}\n");
    EXPECT_EQ(fileNames().size(), 2u);
}

TEST_F(PreferenceStoreTest, ALinkToARegularFileIsFollowedOnWriteAndStaysALink) {
    fs::create_directory(folder_ / "elsewhere");
    writeBytes(folder_ / "elsewhere" / "real.json", R"({"HIGHSCORE": 40})");
    // The target is relative, so it is resolved from the folder of the link and not from the
    // working directory.
    fs::create_symlink("elsewhere/real.json", prefsFile());
    {
        PreferenceStore store(prefsFile(), Durability::Durable);
        EXPECT_EQ(store.getInt("HIGHSCORE"), 40);
        store.setInt("HIGHSCORE", 41);
        store.flush();
        EXPECT_FALSE(store.writeError()) << *store.writeError();
    }
    // Saving by renaming a new file over the link would replace it with a regular file, so the
    // store has to write at the target's place.
    EXPECT_EQ(fs::read_symlink(prefsFile()), "elsewhere/real.json");
    EXPECT_EQ(PreferenceStore(prefsFile(), Durability::Durable).getInt("HIGHSCORE"), 41);
    // Also shows that no temporary file stays beside the link.
    EXPECT_EQ(fileNames(), (std::set<std::string>{"elsewhere", "prefs.json"}));
    EXPECT_EQ(fs::directory_iterator(folder_ / "elsewhere")->path().filename(), "real.json");
    EXPECT_TRUE(logged_.lines().empty());
}

// Covers a device, a folder and a target that does not exist.
TEST_F(PreferenceStoreTest, AWriteThroughALinkToAnythingButARegularFileIsRefusedAndTheLinkKept) {
    fs::create_directory(folder_ / "a folder");
    for (const fs::path& target : {fs::path("/dev/null"), folder_ / "a folder", folder_ / "none"}) {
        SCOPED_TRACE(target);
        // Removes the link of the previous round, not what it points to.
        fs::remove(prefsFile());
        logged_.clear();
        // Built before the link exists. A link to such a target found while loading would be moved
        // aside, and the refusal on write would never be reached.
        PreferenceStore store(prefsFile(), Durability::Durable);
        fs::create_symlink(target, prefsFile());
        store.setInt("coins", 1);
        store.flush();
        ASSERT_TRUE(store.writeError());
        EXPECT_NE(store.writeError()->find("the link is left alone"), std::string::npos)
            << *store.writeError();
        EXPECT_EQ(fs::read_symlink(prefsFile()), target);
        ASSERT_EQ(logged_.lines().size(), 1u);
        EXPECT_EQ(logged_.lines()[0].level, log::Level::Error);
        store.deleteAll();
    }
    EXPECT_EQ(fileNames(), (std::set<std::string>{"a folder", "prefs.json"}));
}

// A file over the limit is refused when it is loaded, so writing one would lose the data at the
// next start. The write has to fail instead.
TEST_F(PreferenceStoreTest, AWriteLargerThanTheReadLimitIsRefusedAndTheOldFileKept) {
    PreferenceStore store(prefsFile(), Durability::Durable);
    store.setInt("coins", 3);
    store.flush();
    const std::string before = readBytes(prefsFile());
    // The value alone is as long as the limit, so the quotes, the key and the braces push the file
    // over it.
    store.setString("huge", std::string(maxStoreFileBytes, 'x'));
    store.flush();
    ASSERT_TRUE(store.writeError());
    EXPECT_NE(store.writeError()->find("larger than"), std::string::npos) << *store.writeError();
    EXPECT_EQ(readBytes(prefsFile()), before);
    // Without the oversized value the contents are writable again, and the next flush must clear
    // the earlier error.
    store.deleteKey("huge");
    store.flush();
    EXPECT_FALSE(store.writeError());
}

// A leftover is recognised by the store's file name, ".tmp-" and exactly six letters or digits,
// and it must be a regular file.
TEST_F(PreferenceStoreTest, RemovesOnlyTheLeftoverTemporaryFilesOfItsOwnName) {
    for (const char* name : {"prefs.json.tmp-AbC123", "prefs.json.tmp-zz9999"}) {
        writeBytes(folder_ / name, "left by a killed writer");
    }
    // Each name misses the pattern in one way: seven characters, a dash among the six, none at
    // all, another store's name, and a prefix before the name.
    const std::set<std::string> others = {"prefs.json.tmp-AbC1234", "prefs.json.tmp-ab-123",
                                          "prefs.json.tmp-", "save.json.tmp-AbC123",
                                          "xprefs.json.tmp-AbC123"};
    for (const std::string& name : others) {
        writeBytes(folder_ / name, "not ours");
    }
    // The link points at an existing regular file, so a check that followed links would take it
    // for a leftover and delete it.
    fs::create_symlink("prefs.json.tmp-", folder_ / "prefs.json.tmp-LINK12");
    fs::create_directory(folder_ / "prefs.json.tmp-DIR123");

    // The cleanup happens while the store is being built; nothing is read or flushed.
    const PreferenceStore store(prefsFile(), Durability::Durable);
    std::set<std::string> expected = others;
    expected.insert({"prefs.json.tmp-LINK12", "prefs.json.tmp-DIR123"});
    EXPECT_EQ(fileNames(), expected);
}

// The rounds follow each other closely, so a name made only from the time in seconds could repeat,
// and a later broken file would replace an earlier one.
TEST_F(PreferenceStoreTest, KeepsEveryBrokenFileWhenTheyBreakWithinOneSecond) {
    for (const char* bytes : {"first", "second", "third"}) {
        writeBytes(prefsFile(), bytes);
        // Building the store moves the file aside. Destroying it unchanged writes nothing, so no
        // prefs.json is left for the name check below.
        const PreferenceStore store(prefsFile(), Durability::Durable);
    }
    std::set<std::string> contents;
    for (const std::string& name : fileNames()) {
        EXPECT_TRUE(name.starts_with("prefs.json.broken-")) << name;
        contents.insert(readBytes(folder_ / name));
    }
    EXPECT_EQ(contents, (std::set<std::string>{"first", "second", "third"}));
}

TEST_F(PreferenceStoreTest, CreatesItsFileReadableByTheUserOnly) {
    // With an empty mask nothing is taken away from the requested mode, so 0600 can only come from
    // the store. The mask belongs to the whole process and is restored before an assertion can
    // leave the test.
    const mode_t previousMask = ::umask(0);
    {
        PreferenceStore store(prefsFile(), Durability::Durable);
        store.setInt("coins", 1);
        store.flush();
    }
    ::umask(previousMask);
    struct stat status {};
    ASSERT_EQ(::stat(prefsFile().c_str(), &status), 0);
    // The mask drops the file type bits and keeps the permissions along with the set-id and sticky
    // bits.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(PreferenceStoreTest, AFailedWriteLogsOneErrorKeepsTheDataAndIsRetriedByTheNextChange) {
    const fs::path missingFolder = folder_ / "missing";
    // The parent folder does not exist, so writes fail until it is created further down.
    PreferenceStore store(missingFolder / "prefs.json", Durability::Durable);
    EXPECT_FALSE(store.writeError());
    store.setInt("coins", 1);
    store.flush();
    ASSERT_TRUE(store.writeError());
    EXPECT_NE(store.writeError()->find("prefs.json"), std::string::npos) << *store.writeError();
    store.setString("lang", "French");
    // The second failure keeps the error set but adds no log line, so a store flushed every frame
    // does not flood the log.
    store.flush();
    EXPECT_TRUE(store.writeError());
    EXPECT_EQ(store.getInt("coins"), 1);
    EXPECT_EQ(store.getString("lang"), "French");
    ASSERT_EQ(logged_.lines().size(), 1u);
    EXPECT_EQ(logged_.lines()[0].level, log::Level::Error);
    EXPECT_NE(logged_.lines()[0].text.find("prefs.json"), std::string::npos)
        << logged_.lines()[0].text;

    fs::create_directory(missingFolder);
    store.setInt("coins", 2);
    // One successful write must carry everything held in memory, including "lang", which was set
    // while writes were failing.
    store.flush();
    EXPECT_FALSE(store.writeError());
    PreferenceStore reloaded(missingFolder / "prefs.json", Durability::Durable);
    EXPECT_EQ(reloaded.getInt("coins"), 2);
    EXPECT_EQ(reloaded.getString("lang"), "French");
    EXPECT_EQ(logged_.lines().size(), 1u);
}

TEST_F(PreferenceStoreTest, AWriteThatRunsOutOfSpaceSaysWhyAndLeavesTheOldFileWhole) {
    {
        PreferenceStore store(prefsFile(), Durability::Durable);
        store.setInt("coins", 7);
        store.flush();
    }
    const std::string before = readBytes(prefsFile());
    // A child whose files may not grow past a few bytes stands in for a full disk.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it neither returns into the test runner nor runs the
    // destructors of the fixture it shares with the parent. It reports through the pipe because a
    // failed expectation in it would not reach the parent.
    if (child == 0) {
        ::close(report[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit leaves room for 16 bytes more than the old file, far less than the 4096-byte
        // payload. Exceeding it raises SIGXFSZ, which kills a process by default; with the signal
        // ignored, the write fails with EFBIG instead, and the store can report it.
        const rlimit limit{before.size() + 16, before.size() + 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        PreferenceStore store(prefsFile(), Durability::Durable);
        store.setString("payload", std::string(4096, 'x'));
        store.flush();
        // If the write unexpectedly succeeds, the parent receives an empty text and its search for
        // the reason fails.
        const std::string error = store.writeError().value_or("");
        (void)!::write(report[1], error.data(), error.size());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string error;
    char buffer[256];
    // Ends when read returns 0, which happens only once every write end is closed. The parent has
    // closed its own above, and the child's goes when it exits.
    for (ssize_t count; (count = ::read(report[0], buffer, sizeof buffer)) > 0;) {
        error.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_NE(error.find("prefs.json"), std::string::npos) << error;
    EXPECT_EQ(readBytes(prefsFile()), before);
    // The half-written temporary file must be gone as well.
    EXPECT_EQ(fileNames(), std::set<std::string>{"prefs.json"});
}

TEST_F(PreferenceStoreTest, InAReadOnlyFolderWritesFailVisiblyAndABrokenFileIsNeverWrittenOver) {
    writeBytes(prefsFile(), "{broken");
    // Permission bits do not stop root, so the body needs an ordinary user for the read-only
    // folder to have an effect.
    testsupport::runUnprivileged(
        [&] {
            // Read and execute still allow listing the folder and opening its files, but not
            // creating, renaming or removing entries, so the broken file can be read but not moved
            // aside.
            fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
            PreferenceStore store(prefsFile(), Durability::Durable);
            store.setInt("coins", 1);
            store.flush();
            ASSERT_TRUE(store.writeError());

            // Once the folder is writable again the broken file, which could not be moved aside,
            // stays.
            fs::permissions(folder_, fs::perms::owner_all);
            store.setInt("coins", 2);
            store.flush();
            ASSERT_TRUE(store.writeError());
            // The folder would allow the write by now. The refusal comes from the store
            // remembering that the broken file was never set aside.
            EXPECT_NE(store.writeError()->find("not written over"), std::string::npos)
                << *store.writeError();
            EXPECT_EQ(readBytes(prefsFile()), "{broken");
            EXPECT_EQ(fileNames(), std::set<std::string>{"prefs.json"});
        },
        folder_.path());
}

// The payload makes each write long enough for kills to land inside it.
std::string payloadFor(int round) {
    // Length and letter both follow from the number: 1 gives 32769 times 'b', 27 gives 32795 times
    // 'b'. Neighbouring numbers differ in both, so a payload that belongs to another write is
    // noticed.
    return std::string(32 * 1024 + round % 997, static_cast<char>('a' + round % 26));
}

// Each round forks a writer that saves a counter and its matching payload over and over, kills it
// at a random moment, and loads what is left. The two values must come from the same write.
TEST_F(PreferenceStoreTest, AWriterKilledMidWriteLeavesTheOldOrTheNewStateNeverABrokenOne) {
    // The fixed seed repeats the same delays on every run, though where in a write the kill lands
    // still depends on scheduling.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int lastSeen = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        // Taken before the fork, so the child can compare it with getppid and stop by itself if
        // the test process dies; otherwise it would write forever.
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            PreferenceStore store(prefsFile(), Durability::Durable);
            // Continues from the number left by the previous round, so the counter grows across
            // kills.
            for (int n = store.getInt("n") + 1; ::getppid() == parent; ++n) {
                store.setInt("n", n);
                store.setString("payload", payloadFor(n));
                store.flush();
                // Only the first finished flush is reported. The descriptor is then closed and set
                // to -1, so later rounds of the loop skip this.
                if (ready[1] >= 0) {
                    const char wrote = 1;
                    (void)!::write(ready[1], &wrote, 1);
                    ::close(ready[1]);
                    ready[1] = -1;
                }
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char wrote = 0;
        // Blocks until the first write is complete. If the child ends early, its write end closes
        // and this returns 0 instead of hanging.
        const ssize_t got = ::read(ready[0], &wrote, 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Checked only after the child has been killed and reaped, so a failure here does not
        // leave a writer running.
        ASSERT_EQ(got, 1) << "the writer stopped before its first write";
        // The writer must have died from the signal, not have left its loop on its own.
        EXPECT_TRUE(WIFSIGNALED(status));

        // Loading also clears away a temporary file that the kill left behind, which is why the
        // folder must hold just prefs.json below.
        PreferenceStore reloaded(prefsFile(), Durability::Durable);
        const int n = reloaded.getInt("n");
        // The writer started one above the last number seen and finished at least one flush before
        // it was killed, so the number must have grown.
        EXPECT_GT(n, lastSeen);
        // Compared inside EXPECT_TRUE so that a failure does not print two strings of more than 32
        // KiB.
        EXPECT_TRUE(reloaded.getString("payload") == payloadFor(n))
            << "a payload not written with n=" << n;
        EXPECT_TRUE(logged_.lines().empty()) << logged_;
        EXPECT_EQ(fileNames(), std::set<std::string>{"prefs.json"});
        lastSeen = n;
    }
}

TEST_F(SaveFileTest, KeepsEachTypeAcrossAReload) {
    {
        // Written under the default name and read back as "save.json" below, which pins the
        // default.
        SaveFile save(folder_ / SaveFile::defaultFileName, Durability::Durable);
        save.setBool("yes", true);
        save.setBool("no", false);
        save.setInt("score", -42);
        save.setFloat("tenth", 0.1f);
        // The smallest and the largest magnitudes a float can hold must come back exactly, so the
        // text in the file may not round them.
        save.setFloat("tiny", std::numeric_limits<float>::denorm_min());
        save.setFloat("huge", -std::numeric_limits<float>::max());
        save.setString("name", "Ölçü");
        save.flush();
    }
    SaveFile save(folder_ / "save.json", Durability::Durable);
    // Both booleans are read with the opposite default, so a lost key would fail the test.
    EXPECT_TRUE(save.getBool("yes", false));
    EXPECT_FALSE(save.getBool("no", true));
    EXPECT_EQ(save.getInt("score"), -42);
    EXPECT_EQ(save.getFloat("tenth"), 0.1f);
    EXPECT_EQ(save.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(save.getFloat("huge"), -std::numeric_limits<float>::max());
    EXPECT_EQ(save.getString("name"), "Ölçü");
}

// Numbers convert only where nothing is lost: 3.0 reads as an int and 2 as a float, but 1.5 is no
// int, 1 is no bool, and 1e300 is valid JSON beyond the range of float.
TEST_F(SaveFileTest, AValueOfAnotherTypeIsABrokenValueThatReadsAsTheDefault) {
    struct Case {
        const char* value;  // as written in the file
        const char* getter;
        bool broken;
    };
    const Case cases[] = {
        {"true", "bool", false},   {"1", "bool", true},        {"\"true\"", "bool", true},
        {"3", "int", false},       {"3.0", "int", false},      {"true", "int", true},
        {"1.5", "int", true},      {"\"3\"", "int", true},     {"2", "float", false},
        {"0.25", "float", false},  {"\"1\"", "float", true},   {"false", "float", true},
        {"1e300", "float", true},  {"\"s\"", "string", false}, {"1", "string", true},
        {"false", "string", true},
    };
    const fs::path file = folder_ / SaveFile::defaultFileName;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.getter) + " of " + c.value);
        folder_.clear();
        logged_.clear();
        writeBytes(file, std::string("{\"k\": ") + c.value + "}");
        SaveFile save(file, Durability::Durable);
        const std::string getter = c.getter;
        // A bool has no spare value to use as a marker, so it is read with both defaults, and only
        // a dropped value follows both. A stored true already fails the first half. The second
        // read of a broken value must not warn again, as the log count below shows.
        const bool gaveDefault = getter == "bool"
                                     ? !save.getBool("k", false) && save.getBool("k", true)
                                 : getter == "int"   ? save.getInt("k", -7) == -7
                                 : getter == "float" ? save.getFloat("k", -7.0f) == -7.0f
                                                     : save.getString("k", "default") == "default";
        EXPECT_EQ(gaveDefault, c.broken);
        EXPECT_EQ(logged_.lines().size(), c.broken ? 1u : 0u);
        EXPECT_EQ(save.hasKey("k"), !c.broken);
        // The file itself, plus the copy made when a value was broken.
        EXPECT_EQ(fileNames().size(), c.broken ? 2u : 1u);
    }
}

// Booleans are accepted here, while the preference store refuses a file that holds one. A null, an
// array or an object still makes the store reject the whole file.
TEST_F(SaveFileTest, HoldsBooleansNumbersAndStringsButNothingNested) {
    const fs::path file = folder_ / SaveFile::defaultFileName;
    writeBytes(file, R"({"SoundOn": false, "n": 2, "s": "x"})");
    EXPECT_FALSE(SaveFile(file, Durability::Durable).getBool("SoundOn", true));
    for (const char* value : {"null", "[true]", "{\"on\": true}"}) {
        SCOPED_TRACE(value);
        folder_.clear();
        logged_.clear();
        writeBytes(file, std::string("{\"SoundOn\": ") + value + "}");
        SaveFile save(file, Durability::Durable);
        EXPECT_TRUE(save.getBool("SoundOn", true));
        EXPECT_EQ(logged_.lines().size(), 1u);
        // The rejected file was moved, not copied: one entry is left, and it no longer has the
        // store's name.
        EXPECT_EQ(fileNames().size(), 1u);
        EXPECT_FALSE(fs::exists(file));
    }
}

// JSON has no notation for NaN or infinity, and the JSON library writes them as null. A null would
// get the whole file refused at the next load, so the setter has to drop the key instead.
TEST_F(SaveFileTest, AFloatJsonCannotHoldRemovesTheKeyAndTheFileStaysReadable) {
    const fs::path file = folder_ / SaveFile::defaultFileName;
    {
        SaveFile save(file, Durability::Durable);
        save.setFloat("nan", 1.0f);
        // The key already holds 1.0, so this shows that the old value is removed and not left
        // standing.
        save.setFloat("nan", std::nanf(""));
        save.setFloat("infinity", std::numeric_limits<float>::infinity());
        save.setBool("kept", true);
        EXPECT_FALSE(save.hasKey("nan"));
        EXPECT_EQ(save.getFloat("infinity", -7.0f), -7.0f);
    }
    // No flush was called; the save came from the destructor at the end of the block above.
    SaveFile reloaded(file, Durability::Durable);
    EXPECT_EQ(reloaded.getFloat("nan", -7.0f), -7.0f);
    EXPECT_TRUE(reloaded.getBool("kept"));
    EXPECT_TRUE(logged_.lines().empty());
}

// [SECTION] the engine's stores

TEST(AnEnginesStores, AreWrittenAtTheEndOfTheFrameThatChangedThemInAGivenFolder) {
    const testsupport::TempFolder folder("engine-stores");
    EngineConfig config;
    config.dataFolder = folder.path();
    Engine engine(std::move(config));
    engine.preferences().setInt("coins", 5);
    engine.saveFile().setBool("SoundOn", false);
    // Setting a value only changes memory; the frame below does the writing.
    EXPECT_FALSE(fs::exists(folder.path() / "prefs.json"));

    engine.frame(1.0 / 60.0);
    // The engine is still alive, so what these separate stores read was put on disk by the frame
    // and not by a destructor.
    EXPECT_EQ(PreferenceStore(folder.path() / "prefs.json", Durability::Durable).getInt("coins"),
              5);
    EXPECT_FALSE(
        SaveFile(folder.path() / "save.json", Durability::Durable).getBool("SoundOn", true));
}

// With no data folder configured, the engine still has a folder of its own, but frames must not
// write the stores there.
TEST(AnEnginesStores, KeepTheirChangesInMemoryInTheEnginesOwnFolder) {
    Engine engine;
    engine.preferences().setInt("coins", 5);
    engine.saveFile().setBool("SoundOn", false);
    for (int i = 0; i < 3; ++i) {
        engine.frame(1.0 / 60.0);
    }
    EXPECT_FALSE(fs::exists(engine.dataFolder() / "prefs.json"));
    EXPECT_FALSE(fs::exists(engine.dataFolder() / "save.json"));
    // The changes stay readable through the engine although nothing was saved.
    EXPECT_EQ(engine.preferences().getInt("coins"), 5);
    EXPECT_FALSE(engine.saveFile().getBool("SoundOn", true));
}

}  // namespace
}  // namespace engine
