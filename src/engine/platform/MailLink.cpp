/*
 * Decides whether a link is a plain mailto link: one address, then optionally a subject and a
 * body, each at most once. isMailtoLink() strips the scheme, checks the address up to the first
 * '?', then walks the parameters between '&' signs. Whatever is not expressly allowed is refused.
 * The checks work on views of the caller's text, decode nothing and keep no state.
 */
#include <algorithm>

#include <engine/platform/MailLink.hpp>

namespace engine {

namespace {

constexpr std::string_view kScheme = "mailto:";

bool isAlphanumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// ASCII letters only, so the result does not depend on the C locale.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

// Non-empty parts between single dots, each part passing `partOk`.
template <class PartOk>
bool isDotted(std::string_view text, PartOk partOk) {
    // The last part is the one with no dot after it. "a..b", ".a" and "a." each produce an empty
    // part and fail, as does an empty text.
    for (;;) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        if (part.empty() || !partOk(part)) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(dot + 1);
    }
}

bool isNameWord(std::string_view word) {
    return std::all_of(word.begin(), word.end(), [](char c) {
        return isAlphanumeric(c) || c == '_' || c == '+' || c == '-';
    });
}

bool isHostLabel(std::string_view label) {
    // front() and back() need a non-empty label, which isDotted() has made sure of before it calls
    // this.
    return label.front() != '-' && label.back() != '-' &&
           std::all_of(label.begin(), label.end(),
                       [](char c) { return isAlphanumeric(c) || c == '-'; });
}

bool isParameterValue(std::string_view value) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Unsigned, because where char is signed the bytes of UTF-8 letters would be negative and
        // fail the control character test.
        const auto c = static_cast<unsigned char>(value[i]);
        if (c < 0x20 || c == 0x7f || c == '#') {
            return false;
        }
        // Two hex digits must follow: in "%4" at i = 0, i + 2 = 2 reaches the size 2 and is
        // refused, while "%41" passes. The bounds test comes first to keep the indexing inside the
        // value.
        if (c == '%' &&
            (i + 2 >= value.size() || !isHexDigit(value[i + 1]) || !isHexDigit(value[i + 2]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool isMailAddress(std::string_view text) {
    // Splits at the first '@'; a second one lands in the host part, where no label may contain it.
    // A host of a single label is accepted.
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos) {
        return false;
    }
    return isDotted(text.substr(0, at), isNameWord) && isDotted(text.substr(at + 1), isHostLabel);
}

bool hasMailtoScheme(std::string_view url) {
    return url.size() >= kScheme.size() &&
           equalIgnoringCase(url.substr(0, kScheme.size()), kScheme);
}

bool isMailtoLink(std::string_view url) {
    if (!hasMailtoScheme(url)) {
        return false;
    }
    url.remove_prefix(kScheme.size());
    const std::size_t query = url.find('?');
    if (!isMailAddress(url.substr(0, query))) {
        return false;
    }
    if (query == std::string_view::npos) {
        return true;
    }
    bool subject = false;
    bool body = false;
    std::string_view parameters = url.substr(query + 1);
    // For "subject=Hi&body=x%20y" the first round takes "subject=Hi" and the second "body=x%20y",
    // which has no '&' after it and ends the walk. A bare '?' or a trailing '&' leaves an empty
    // parameter, which has no '=' and is refused.
    for (;;) {
        const std::size_t end = parameters.find('&');
        const std::string_view parameter = parameters.substr(0, end);
        const std::size_t equals = parameter.find('=');
        if (equals == std::string_view::npos || !isParameterValue(parameter.substr(equals + 1))) {
            return false;
        }
        const std::string_view name = parameter.substr(0, equals);
        // Points at the flag of the name found, so one test below refuses both an unknown name
        // (cc, for example) and a repeated one, even if written "Subject" the second time.
        bool* const seen = equalIgnoringCase(name, "subject") ? &subject
                           : equalIgnoringCase(name, "body")  ? &body
                                                              : nullptr;
        if (seen == nullptr || *seen) {
            return false;
        }
        *seen = true;
        if (end == std::string_view::npos) {
            return true;
        }
        parameters.remove_prefix(end + 1);
    }
}

}  // namespace engine
