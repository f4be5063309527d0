/*
 * Decides whether a link may be opened: one with a control character anywhere is refused first,
 * then http and https links are checked for a host, and all others are left to isMailtoLink().
 */
#include <algorithm>
#include <cstddef>

#include <engine/platform/MailLink.hpp>
#include <engine/platform/OpenUrl.hpp>

namespace engine {

namespace {

bool isControlByte(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

bool hasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, the byte would be negative without the cast and never equal 0xc2.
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

}  // namespace

bool isOpenableUrl(std::string_view url) {
    if (hasControlCharacter(url)) {
        return false;
    }
    for (const std::string_view web : {"http://", "https://"}) {
        if (startsWithIgnoringCase(url, web)) {
            // The host ends at the first '/', '?' or '#', so a rest of "/x" has an empty host and
            // is refused, while "a/x" passes.
            const std::string_view rest = url.substr(web.size());
            return !rest.empty() && rest.find_first_of("/?#") != 0;
        }
    }
    return isMailtoLink(url);
}

}  // namespace engine
