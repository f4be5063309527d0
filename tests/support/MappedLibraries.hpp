// Whether a shared library is mapped into the test's process now, read from /proc/self/maps: a
// library that was unloaded (dlclose) is no longer there.
#pragma once

#include <string>

#include <engine/platform/ReadFile.hpp>

namespace testsupport {

// Whether a library whose file name starts with `name` (e.g. "libavcodec.so") is mapped.
inline bool libraryMapped(const std::string& name) {
    const engine::ReadFileResult maps = engine::readRegularFile("/proc/self/maps", 64u << 20);
    return maps.bytes.find("/" + name) != std::string::npos;
}

}  // namespace testsupport
