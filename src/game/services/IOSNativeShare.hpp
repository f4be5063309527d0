// Sharing a picture of the screen with a text: the screen is captured into the data folder once
// the frame has been drawn, and a routine hands the file to the host's share sheet as soon as it
// exists. Where no capture can be made (a headless run) the routine gives up after 5 s with a
// toast, instead of waiting for ever.
#pragma once

#include <filesystem>
#include <string>

#include <engine/core/Component.hpp>
#include <engine/core/Routine.hpp>

namespace game {

class IOSNativeShare : public engine::ComponentOf<IOSNativeShare> {
  public:
    static constexpr double kCheckEvery = 0.05;  // seconds between looks for the capture
    static constexpr double kGiveUpAfter = 5.0;  // seconds

    std::string ScreenshotName = "screenshot.png";  // a plain file name in the data folder

    // Deletes the previous capture, asks the host for a new one and shares it with `text` once
    // it is written. A share still waiting for its capture is dropped for the new one. The
    // promotional picture is made first when it is not in the data folder yet, or not whole
    // (ShareManager::preparePicture).
    void ShareScreenshotWithText(const std::string& text);
    // Hands the picture and the text to the host's share sheet as a PNG.
    void Share(const std::string& shareText, const std::string& imagePath, const std::string& url,
               const std::string& subject);

  private:
    engine::Routine delayedShare(std::filesystem::path path, std::string text);

    engine::RoutineHandle waiting_;
};

}  // namespace game
