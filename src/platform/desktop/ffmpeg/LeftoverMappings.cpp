/*
 * Reads the process's memory map from /proc/self/maps and hands each mapping that has a path to a
 * visitor. mappedFiles gathers the paths, while pageOut reads the map afresh and advises the
 * kernel on the ranges whose path is in the given set. Only paths pass between the two, so address
 * ranges are always as current as the latest read.
 */
#include <cinttypes>
#include <cstdio>
#include <fstream>

#include <sys/mman.h>

#include <platform/desktop/ffmpeg/LeftoverMappings.hpp>

namespace engine::ffmpeg {

namespace {

// A line of /proc/self/maps: "start-end perms offset dev inode   /path"; the path is what follows
// the first '/', as no field before it holds one.
struct Mapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::string file;
};

bool parse(const std::string& line, Mapping& mapping) {
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos ||
        std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR, &mapping.start, &mapping.end) != 2 ||
        mapping.end <= mapping.start) {
        return false;
    }
    // Everything up to the end of the line belongs to the path, so one with spaces in it stays
    // whole.
    mapping.file = line.substr(slash);
    return true;
}

template <typename Visit>
void forEachFileMapping(Visit visit) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    Mapping mapping;
    while (std::getline(maps, line)) {
        if (parse(line, mapping)) {
            visit(mapping);
        }
    }
}

}  // namespace

std::set<std::string> mappedFiles() {
    std::set<std::string> files;
    forEachFileMapping([&](const Mapping& mapping) { files.insert(mapping.file); });
    return files;
}

void pageOut(const std::set<std::string>& files) {
#ifdef MADV_PAGEOUT
    if (files.empty()) {
        return;
    }
    forEachFileMapping([&](const Mapping& mapping) {
        if (files.contains(mapping.file)) {
            madvise(reinterpret_cast<void*>(mapping.start), mapping.end - mapping.start,
                    MADV_PAGEOUT);
        }
    });
#else
    (void)files;
#endif
}

}  // namespace engine::ffmpeg
