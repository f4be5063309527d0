// Mail addresses and mailto: links, checked alike wherever the game takes or makes one: the
// settings reader, the feedback mail the game prepares and the opener. A link carries one
// address and at most a subject and a body, so that no settings file can make a mail program
// attach a file or add recipients.
#pragma once

#include <string_view>

namespace engine {

// name@host, with only characters a mailto: link carries unescaped: the name dot-separated
// words of letters, digits and _ + -; the host dot-separated labels of letters, digits and -,
// none starting or ending with -. No empty word or label ("a..b", ".a", "example..org").
bool isMailAddress(std::string_view text);

// True when `url` starts with "mailto:" in any case, whatever follows.
bool hasMailtoScheme(std::string_view url);

// "mailto:" (in any case), an address as isMailAddress takes it, then optionally '?' and the
// parameters subject and body (their names in any case, each at most once) as name=value
// joined by '&'; a value has no '#' or control character and every '%' starts a %XX escape.
bool isMailtoLink(std::string_view url);

}  // namespace engine
