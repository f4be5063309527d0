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
#include <engine/platform/MailLink.hpp>
#include <engine/platform/OpenUrl.hpp>

namespace engine {

namespace {

bool isControlByte(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

bool hasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // U+0080..U+009F are encoded as C2 80..C2 9F.
        const bool c1 = c == 0xc2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        if (isControlByte(c) || c1) {
            return true;
        }
    }
    return false;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
               return lower(a) == lower(b);
           });
}

// The link as it can go into a log line: control bytes become '?'.
std::string printable(std::string_view url) {
    std::string text(url);
    std::replace_if(
        text.begin(), text.end(),
        [](char c) { return isControlByte(static_cast<unsigned char>(c)); }, '?');
    return text;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    if (hasControlCharacter(url)) {
        return false;
    }
    for (const std::string_view web : {"http://", "https://"}) {
        if (startsWithIgnoringCase(url, web)) {
            const std::string_view rest = url.substr(web.size());
            return !rest.empty() && rest.find_first_of("/?#") != 0;
        }
    }
    return isMailtoLink(url);
}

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
