// The names a scenario gives the keys of the engine's input: a letter (either case) or a name
// such as Escape, Space, Left or Enter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <engine/input/Input.hpp>

namespace cli {

std::optional<engine::Key> keyNamed(std::string_view name);
// The name keyNamed reads as `key` (capital letters).
std::string_view nameOfKey(engine::Key key);
// The names keyNamed knows, for a message: "A B C ... Escape Space Left ... Enter".
std::string knownKeyNames();

}  // namespace cli
