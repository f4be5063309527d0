// What FFmpeg's libraries leave mapped once they are closed: some of the libraries they pull in
// cannot be unloaded (they are marked so, or hold C++ unique symbols), and keep the pages their
// loading touched. Nothing uses them any more; the kernel is told so, and drops the pages that
// it can read again from their files.
#pragma once

#include <set>
#include <string>

namespace engine::ffmpeg {

// The files mapped into the process now (from /proc/self/maps); empty where that cannot be read.
std::set<std::string> mappedFiles();

// Asks the kernel to reclaim the pages of the mappings of these files that are still there
// (madvise MADV_PAGEOUT). A page that is used again is read back in; a kernel without the advice
// ignores it.
void pageOut(const std::set<std::string>& files);

}  // namespace engine::ffmpeg
