#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <system_error>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <engine/core/Log.hpp>
#include <engine/platform/OpenUrl.hpp>
#include <platform/desktop/XdgOpen.hpp>

namespace engine {

namespace {

// The link as it can go into a log line: control bytes become '?'.
std::string printable(std::string_view url) {
    std::string text(url);
    std::replace_if(
        text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
    return text;
}

}  // namespace

bool openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        log::warning("not opening \"" + printable(url) +
                     "\": only http, https and mailto links are opened");
        return false;
    }
    std::string program = "xdg-open";
    std::string argument(url);
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (const int code =
            ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
        code != 0) {
        log::error("could not start xdg-open: " + std::generic_category().message(code));
        return false;
    }
    // The opener may run for a while (it can start the browser); a detached thread reaps it, so
    // that it leaves no zombie and the game never waits for it.
    std::thread([child] {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace engine
