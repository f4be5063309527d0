// A fresh folder for one test, removed with everything in it when the test is done.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

namespace testsupport {

// A new private folder "<prefix>-XXXXXX" under the test's temporary directory. It converts to its
// path, so it goes wherever a path does. The destructor removes it even where the test left
// folders read-only; it never throws, and says on stderr what it could not remove.
class TempFolder {
  public:
    // Throws std::system_error when no folder can be made; in a fixture that fails the test.
    explicit TempFolder(std::string_view prefix) {
        std::string pattern =
            (std::filesystem::path(testing::TempDir()) / prefix).string() + "-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(),
                                    "cannot make a temporary folder " + pattern);
        }
        path_ = pattern;
    }

    ~TempFolder() {
        if (const std::error_code error = removeAll(path_)) {
            std::fprintf(stderr, "TempFolder: %s is left behind: %s\n", path_.c_str(),
                         error.message().c_str());
        }
    }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

    // The names of what the folder holds.
    std::set<std::string> fileNames() const {
        std::set<std::string> names;
        for (const std::filesystem::directory_entry& entry :
             std::filesystem::directory_iterator(path_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Empties the folder and keeps its name, for the next case of a table; a failure fails the
    // test.
    void clear() const {
        std::error_code error = removeAll(path_);
        if (!error) {
            std::filesystem::create_directory(path_, error);
        }
        if (!error) {
            std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
        }
        if (error) {
            ADD_FAILURE() << "cannot empty " << path_ << ": " << error.message();
        }
    }

  private:
    // Lets the owner into and write in `folder` and every folder below it; links are not
    // followed. Best effort: what cannot be changed is left as it is.
    static void openUp(const std::filesystem::path& folder) {
        std::error_code error;
        if (std::filesystem::symlink_status(folder, error).type() !=
            std::filesystem::file_type::directory) {
            return;
        }
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            openUp(entry->path());
        }
    }

    // Removes `path` and all it holds, opening up its folders for a second try if need be.
    static std::error_code removeAll(const std::filesystem::path& path) {
        std::error_code error;
        std::filesystem::remove_all(path, error);
        if (error) {
            openUp(path);
            error.clear();
            std::filesystem::remove_all(path, error);
        }
        return error;
    }

    std::filesystem::path path_;
};

}  // namespace testsupport
