#include <filesystem>
#include <string>
#include <system_error>

#include <engine/app/Engine.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/platform/HostBridge.hpp>
#include <game/services/ScreenCapt.hpp>

namespace game {

namespace {

// Screenshots are numbered from 0 to 999.
constexpr int kScreenshotNumbers = 1000;

std::string screenshotName(int number) {
    return "ScreenShot" + std::to_string(number) + ".png";
}

// The name of the first number from `drawn` on (after 999 back to 0) that nothing in `folder`
// has, so that a screenshot never takes an earlier one's place; the drawn number's name when
// every number is taken (the capture then finds a name of its own, see ScreenCapture).
std::string freeScreenshotName(const std::filesystem::path& folder, int drawn) {
    for (int step = 0; step < kScreenshotNumbers; ++step) {
        const std::string name = screenshotName((drawn + step) % kScreenshotNumbers);
        std::error_code error;
        if (std::filesystem::symlink_status(folder / name, error).type() ==
            std::filesystem::file_type::not_found) {
            return name;
        }
    }
    return screenshotName(drawn);
}

}  // namespace

void ScreenCapt::start() {
    engine::World::current().scenes.dontDestroyOnLoad(gameObject());
}

void ScreenCapt::update() {
    engine::Engine& engine = engine::Engine::current();
    if (!engine.input().keyDown(engine::Key::O)) {
        return;
    }
    const int number = engine.world().presentationRandom.Range(0, 1000);
    engine.host().captureScreen(freeScreenshotName(engine.dataFolder(), number));
}

}  // namespace game
