// Screen captures into the data folder: a capture asked for during a frame is taken once that
// frame has been drawn (the engine calls takePending() right after its draw step), read back
// from the render backend and written as a PNG under a plain file name. The file appears
// whole (it is written under a temporary name and then renamed, so that a routine polling for
// it never sees half of it), and a capture never replaces anything: when its name is taken (by a
// file, a folder or a link) it takes the first free name of "name-2.png", "name-3.png" and so on.
// A backend that keeps no pixels (headless) or a failed write makes no file and logs one line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/Current.hpp>
#include <engine/render/RenderBackend.hpp>

namespace engine {

class ScreenCapture : public Current<ScreenCapture> {
  public:
    ScreenCapture(RenderBackend& backend, std::filesystem::path folder);

    // Asks for a capture into folder/fileName; false (and a log line) for a name that is not a
    // plain file name. The same name asked for twice before the frame is drawn is one capture.
    bool request(std::string_view fileName);
    // Takes every capture asked for since the last call, from what the backend drew last.
    void takePending();

    // Not empty, not "." or "..", at most 255 bytes, with no '/', '\' or control byte.
    static bool isPlainFileName(std::string_view name);
    // The nth name a capture asked for as `fileName` may take: the name itself for n = 1, else
    // "-n" before its extension.
    static std::string nthName(std::string_view fileName, int n);

  private:
    void write(const std::string& fileName);

    RenderBackend* backend_;
    std::filesystem::path folder_;
    std::vector<std::string> pending_;
    Image pixels_;  // reused from capture to capture
};

}  // namespace engine
