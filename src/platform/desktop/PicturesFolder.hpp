// Finding the user's pictures folder for a desktop share: `xdg-user-dir PICTURES` asked on a
// thread of its own, so that a slow or stuck answer never holds up the game's frames, and given
// up after 2 s in all, when the home folder's Pictures is used.
#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// The user's pictures folder from what `xdg-user-dir PICTURES` printed (nothing when it could
// not run) and the home folder: its first line when that is an absolute folder other than the
// home folder itself, else home/Pictures.
std::filesystem::path choosePicturesFolder(const std::optional<std::string>& xdgUserDirOutput,
                                           const std::filesystem::path& home);

// One lookup of the pictures folder, under way from construction: xdg-user-dir runs as a
// program (no shell) in a process group of its own, and what it prints within 2 s in all goes
// through choosePicturesFolder. When it takes longer, prints too much or the lookup is destroyed
// first, its whole process group is killed and the child reaped, so nothing it started outlives
// the lookup. The destructor returns once the thread has ended.
class PicturesFolderLookup {
  public:
    // `home`: the user's home folder, an absolute path.
    explicit PicturesFolderLookup(std::filesystem::path home);
    ~PicturesFolderLookup();
    PicturesFolderLookup(const PicturesFolderLookup&) = delete;
    PicturesFolderLookup& operator=(const PicturesFolderLookup&) = delete;

    // True once the folder is known; it never goes back. Polled from the main thread.
    bool done() const { return done_.load(std::memory_order_acquire); }
    // The folder, once done(); empty before.
    std::filesystem::path folder() const;

  private:
    void run();
    void finish(const std::optional<std::string>& output);

    std::filesystem::path home_;
    std::filesystem::path folder_;  // written by the thread before done_ is set
    std::atomic<bool> done_{false};
    int cancelRead_ = -1;  // a pipe the destructor writes to, to end the lookup at once
    int cancelWrite_ = -1;
    std::thread thread_;
};

}  // namespace engine
