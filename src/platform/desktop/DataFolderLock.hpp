// Keeps a second running game off a data folder: while one instance holds the lock, another that
// tries to take it is refused at once (it would otherwise overwrite the first one's progress and
// remove its temporary files). The lock is an advisory flock() on the file "quonterra.lock" in
// the folder; the kernel releases it when its holder ends, even by kill -9. The holder's process
// number is written into the file, unless the file has other names (hard links): a file that is
// also another one is locked but never changed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DataFolderLockResult;

class DataFolderLock {
  public:
    static constexpr std::string_view fileName = "quonterra.lock";

    // Takes the lock on `folder` without waiting. Refused when another holder has it (in another
    // process, or through another DataFolderLock in this one) or when the lock file cannot be
    // made (mode 0600) or opened; a link or anything but a regular file under its name is refused.
    static DataFolderLockResult acquire(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    // Releases the lock. The lock file stays: removing it could let two holders lock two files.
    ~DataFolderLock();

    const std::filesystem::path& folder() const { return folder_; }

  private:
    DataFolderLock(int fd, std::filesystem::path folder);
    void release();

    int fd_ = -1;
    std::filesystem::path folder_;
};

// The lock, or why there is none.
struct DataFolderLockResult {
    std::optional<DataFolderLock> lock;  // set when ok()
    std::string error;                   // set otherwise, naming the folder
    bool heldElsewhere = false;          // refused because another holder has the lock
    bool ok() const { return lock.has_value(); }
};

}  // namespace engine
