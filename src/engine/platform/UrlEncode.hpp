// Percent-encoding for the parts of a link (a mail's subject and body, a query value).
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Every byte outside the unreserved set (A-Z a-z 0-9 - . _ ~) as %XX with upper-case hex digits,
// so that spaces, quotes, '&', '?', '#', '%' and UTF-8 arrive intact.
std::string urlEncode(std::string_view text);

}  // namespace engine
