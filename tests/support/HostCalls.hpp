// Reading what a recording host bridge was asked for.
#pragma once

#include <string>
#include <vector>

#include <engine/platform/HostBridge.hpp>

namespace testsupport {

// The links asked for, in order, refused ones too.
inline std::vector<std::string> openedUrls(const engine::RecordingHostBridge& host) {
    std::vector<std::string> urls;
    for (const engine::RecordingHostBridge::Call& call : host.calls) {
        if (call.kind == engine::RecordingHostBridge::Call::Kind::OpenUrl) {
            urls.push_back(call.text);
        }
    }
    return urls;
}

// Every call as its one-line description, in order.
inline std::vector<std::string> hostLines(const engine::RecordingHostBridge& host) {
    std::vector<std::string> lines;
    for (const engine::RecordingHostBridge::Call& call : host.calls) {
        lines.push_back(engine::RecordingHostBridge::describe(call));
    }
    return lines;
}

}  // namespace testsupport
