/*
 * Encodes byte by byte, so a UTF-8 character of several bytes becomes one %XX group for each.
 */
#include <engine/platform/UrlEncode.hpp>

namespace engine {

namespace {

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string urlEncode(std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (isUnreserved(c)) {
            out += c;
            continue;
        }
        // Where char is signed, bytes from 0x80 up would give negative indexes; as unsigned, 0xC3
        // picks kHex[12] and kHex[3], giving "%C3".
        const auto byte = static_cast<unsigned char>(c);
        out += {'%', kHex[byte >> 4], kHex[byte & 0xf]};
    }
    return out;
}

}  // namespace engine
