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
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <engine/core/Log.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <engine/store/SaveFile.hpp>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A fresh folder per test, and the log lines written during the test.
class StoreTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "store-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        previousSink_ = log::setSink([this](log::Level level, std::string_view message) {
            logged_.push_back({level, std::string(message)});
        });
    }

    void TearDown() override {
        log::setSink(previousSink_);
        fs::remove_all(folder_);
    }

    fs::path prefsFile() const { return folder_ / PreferenceStore::defaultFileName; }

    std::set<std::string> fileNames() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    static std::string readBytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void writeBytes(const fs::path& file, std::string_view bytes) {
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::ssize(bytes));
    }

    static ino_t inodeOf(const fs::path& file) {
        struct stat status {};
        EXPECT_EQ(::stat(file.c_str(), &status), 0);
        return status.st_ino;
    }

    struct LogLine {
        log::Level level;
        std::string text;
    };

    fs::path folder_;
    std::vector<LogLine> logged_;
    log::Sink previousSink_;
};

using PreferenceStoreTest = StoreTest;
using SaveFileTest = StoreTest;

TEST_F(PreferenceStoreTest, KeepsIntsAndStringsAcrossAReloadWithEitherDurability) {
    for (const Durability durability : {Durability::Durable, Durability::Throwaway}) {
        SCOPED_TRACE(durability == Durability::Durable ? "durable" : "throwaway");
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
        const PreferenceStore reloaded(prefsFile(), durability);
        EXPECT_TRUE(reloaded.hasKey("zero"));
        EXPECT_EQ(reloaded.getInt("zero", 7), 0);
        EXPECT_EQ(reloaded.getInt("lowest"), INT_MIN);
        EXPECT_EQ(reloaded.getInt("highest"), INT_MAX);
        EXPECT_TRUE(reloaded.hasKey("empty"));
        EXPECT_EQ(reloaded.getString("empty", "default"), "");
        EXPECT_EQ(reloaded.getString("text"), "Grüße, 你好 \"quoted\"\nnext line");
    }
    EXPECT_TRUE(logged_.empty());
}

TEST_F(PreferenceStoreTest, AMissingFileIsAnEmptyStoreAndLogsNothing) {
    const PreferenceStore store(prefsFile(), Durability::Durable);
    EXPECT_FALSE(store.hasKey("coins"));
    EXPECT_EQ(store.getInt("coins", 100), 100);
    EXPECT_EQ(store.getString("name", "player"), "player");
    EXPECT_TRUE(logged_.empty());
    EXPECT_TRUE(fileNames().empty());
}

TEST_F(PreferenceStoreTest, WritesChangesOnlyOnFlushAndOnlyWhenSomethingChanged) {
    PreferenceStore store(prefsFile(), Durability::Durable);
    store.setInt("coins", 100);
    store.setInt("coins", 120);
    store.setString("lang", "German");
    EXPECT_FALSE(fs::exists(prefsFile()));

    store.flush();
    EXPECT_EQ(fileNames(), std::set<std::string>{"prefs.json"});
    {
        const PreferenceStore reader(prefsFile(), Durability::Durable);
        EXPECT_EQ(reader.getInt("coins"), 120);
        EXPECT_EQ(reader.getString("lang"), "German");
    }

    // Every write replaces the file, so an unchanged inode means nothing was written.
    const ino_t written = inodeOf(prefsFile());
    store.flush();
    store.setInt("coins", 120);
    store.setString("lang", "German");
    store.deleteKey("absent");
    store.flush();
    EXPECT_EQ(inodeOf(prefsFile()), written);

    store.setInt("coins", 130);
    store.flush();
    EXPECT_NE(inodeOf(prefsFile()), written);
}

TEST_F(PreferenceStoreTest, WritesUnflushedChangesWhenDestroyed) {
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
    EXPECT_EQ(readBytes(prefsFile()), "{}\n");
}

TEST_F(PreferenceStoreTest, AValueOfTheOtherTypeReadsAsTheDefault) {
    {
        PreferenceStore store(prefsFile(), Durability::Durable);
        store.setString("text", "12");
        store.setInt("number", 12);
        EXPECT_EQ(store.getInt("text", -1), -1);
        EXPECT_EQ(store.getString("number", "default"), "default");
    }
    // Values a hand-edited or foreign file may hold.
    struct Case {
        const char* value;
        bool isString;
    };
    for (const Case& entry :
         {Case{"1.5", false}, Case{"12.0", false}, Case{"true", false}, Case{"null", false},
          Case{"[1]", false}, Case{"{\"a\": 1}", false}, Case{"2147483648", false},
          Case{"-2147483649", false}, Case{"18446744073709551615", false}, Case{"\"12\"", true}}) {
        SCOPED_TRACE(entry.value);
        writeBytes(prefsFile(), std::string("{\"key\": ") + entry.value + "}");
        const PreferenceStore store(prefsFile(), Durability::Durable);
        EXPECT_TRUE(store.hasKey("key"));
        EXPECT_EQ(store.getInt("key", -1), -1);
        if (!entry.isString) {
            EXPECT_EQ(store.getString("key", "default"), "default");
        }
    }
    EXPECT_TRUE(logged_.empty());
}

TEST_F(PreferenceStoreTest, KeepsABrokenFileAsideAndStartsFromDefaults) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"garbage bytes", "\x00\xff\xfe not json at all"s},
        {"an empty file", ""},
        {"a truncated object", "{\"coins\": 12"},
        {"invalid UTF-8 in a string", "{\"name\": \"\xff\"}"},
        {"an array at the top", "[1, 2, 3]"},
        {"a string at the top", "\"coins\""},
        {"a number at the top", "12"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        for (const std::string& name : fileNames()) {
            fs::remove(folder_ / name);
        }
        logged_.clear();
        writeBytes(prefsFile(), entry.bytes);

        PreferenceStore store(prefsFile(), Durability::Durable);
        EXPECT_FALSE(store.hasKey("coins"));
        EXPECT_EQ(store.getInt("coins", 100), 100);

        const std::set<std::string> names = fileNames();
        ASSERT_EQ(names.size(), 1u);
        const std::string& aside = *names.begin();
        EXPECT_TRUE(aside.starts_with("prefs.json.broken-")) << aside;
        EXPECT_EQ(readBytes(folder_ / aside), entry.bytes);

        ASSERT_EQ(logged_.size(), 1u);
        EXPECT_EQ(logged_[0].level, log::Level::Warning);
        EXPECT_NE(logged_[0].text.find(prefsFile().string()), std::string::npos) << logged_[0].text;
        EXPECT_NE(logged_[0].text.find(aside), std::string::npos) << logged_[0].text;
        EXPECT_EQ(logged_[0].text.find('\n'), std::string::npos);

        store.setInt("coins", 5);
        store.flush();
        EXPECT_EQ(fileNames(), (std::set<std::string>{"prefs.json", aside}));
    }
}

TEST_F(PreferenceStoreTest, KeepsEveryBrokenFileWhenTheyBreakWithinOneSecond) {
    for (const char* bytes : {"first", "second", "third"}) {
        writeBytes(prefsFile(), bytes);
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
    const mode_t previousMask = ::umask(0);
    {
        PreferenceStore store(prefsFile(), Durability::Durable);
        store.setInt("coins", 1);
        store.flush();
    }
    ::umask(previousMask);
    struct stat status {};
    ASSERT_EQ(::stat(prefsFile().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(PreferenceStoreTest, AFailedWriteLogsOneErrorKeepsTheDataAndIsRetriedByTheNextChange) {
    const fs::path missingFolder = folder_ / "missing";
    PreferenceStore store(missingFolder / "prefs.json", Durability::Durable);
    store.setInt("coins", 1);
    store.flush();
    store.setString("lang", "French");
    store.flush();
    EXPECT_EQ(store.getInt("coins"), 1);
    EXPECT_EQ(store.getString("lang"), "French");
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_EQ(logged_[0].level, log::Level::Error);
    EXPECT_NE(logged_[0].text.find("prefs.json"), std::string::npos) << logged_[0].text;

    fs::create_directory(missingFolder);
    store.setInt("coins", 2);
    store.flush();
    const PreferenceStore reloaded(missingFolder / "prefs.json", Durability::Durable);
    EXPECT_EQ(reloaded.getInt("coins"), 2);
    EXPECT_EQ(reloaded.getString("lang"), "French");
    EXPECT_EQ(logged_.size(), 1u);
}

// The payload makes each write long enough for kills to land inside it.
std::string payloadFor(int round) {
    return std::string(32 * 1024 + round % 997, static_cast<char>('a' + round % 26));
}

TEST_F(PreferenceStoreTest, AWriterKilledMidWriteLeavesTheOldOrTheNewStateNeverABrokenOne) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int lastSeen = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            PreferenceStore store(prefsFile(), Durability::Durable);
            for (int n = store.getInt("n") + 1; ::getppid() == parent; ++n) {
                store.setInt("n", n);
                store.setString("payload", payloadFor(n));
                store.flush();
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
        const ssize_t got = ::read(ready[0], &wrote, 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(got, 1) << "the writer stopped before its first write";
        EXPECT_TRUE(WIFSIGNALED(status));

        const PreferenceStore reloaded(prefsFile(), Durability::Durable);
        const int n = reloaded.getInt("n");
        EXPECT_GT(n, lastSeen);
        EXPECT_TRUE(reloaded.getString("payload") == payloadFor(n))
            << "a payload not written with n=" << n;
        EXPECT_TRUE(logged_.empty()) << logged_.front().text;
        EXPECT_EQ(fileNames(), std::set<std::string>{"prefs.json"});
        lastSeen = n;
    }
}

TEST_F(SaveFileTest, KeepsEachTypeAcrossAReload) {
    {
        SaveFile save(folder_ / SaveFile::defaultFileName, Durability::Durable);
        save.setBool("yes", true);
        save.setBool("no", false);
        save.setInt("score", -42);
        save.setFloat("tenth", 0.1f);
        save.setFloat("tiny", std::numeric_limits<float>::denorm_min());
        save.setFloat("huge", -std::numeric_limits<float>::max());
        save.setString("name", "Ölçü");
        save.flush();
    }
    const SaveFile save(folder_ / "save.json", Durability::Durable);
    EXPECT_TRUE(save.getBool("yes", false));
    EXPECT_FALSE(save.getBool("no", true));
    EXPECT_EQ(save.getInt("score"), -42);
    EXPECT_EQ(save.getFloat("tenth"), 0.1f);
    EXPECT_EQ(save.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(save.getFloat("huge"), -std::numeric_limits<float>::max());
    EXPECT_EQ(save.getString("name"), "Ölçü");
}

TEST_F(SaveFileTest, AValueOfAnotherTypeReadsAsTheDefaultBeforeAndAfterAReload) {
    const fs::path file = folder_ / "save.json";
    const auto expectDefaults = [](const SaveFile& save) {
        for (const char* key : {"int", "float", "string"}) {
            EXPECT_FALSE(save.getBool(key, false)) << key;
        }
        for (const char* key : {"bool", "float", "string"}) {
            EXPECT_EQ(save.getInt(key, -7), -7) << key;
        }
        for (const char* key : {"bool", "int", "string", "nan", "infinity"}) {
            EXPECT_EQ(save.getFloat(key, -7.0f), -7.0f) << key;
        }
        for (const char* key : {"bool", "int", "float"}) {
            EXPECT_EQ(save.getString(key, "default"), "default") << key;
        }
    };
    {
        SaveFile save(file, Durability::Durable);
        save.setBool("bool", true);
        save.setInt("int", 1);
        save.setFloat("float", 1.0f);
        save.setString("string", "1");
        save.setFloat("nan", std::nanf(""));
        save.setFloat("infinity", std::numeric_limits<float>::infinity());
        expectDefaults(save);
    }
    expectDefaults(SaveFile(file, Durability::Durable));

    writeBytes(file, "{\"beyond float\": 1e300}");
    EXPECT_EQ(SaveFile(file, Durability::Durable).getFloat("beyond float", -7.0f), -7.0f);
}

}  // namespace
}  // namespace engine
