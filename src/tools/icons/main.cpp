// quonterra_icons SIZE FILE: paints the program's desktop icon, a die drawn by the game's own
// art, as a square PNG of SIZE pixels. The build runs it once for each icon size it installs.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include <engine/render/ImageFile.hpp>
#include <game/art/DiceArt.hpp>

namespace {

// Five pips read as a die at every size, down to 16 pixels.
constexpr int kIconValue = 5;
constexpr int kLargestIcon = 1024;

bool parseSize(std::string_view text, int& size) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, size);
    return error == std::errc() && stop == end && size >= 1 && size <= kLargestIcon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quonterra_icons SIZE FILE\n");
        return 2;
    }
    int size = 0;
    if (!parseSize(argv[1], size)) {
        std::fprintf(stderr, "quonterra_icons: the size '%s' is not a whole number of 1 to %d\n",
                     argv[1], kLargestIcon);
        return 2;
    }
    const game::art::Canvas icon = game::art::drawDiceFace(kIconValue, size);
    std::string error;
    if (!engine::writePngAtomically(argv[2], icon.image(), error)) {
        std::fprintf(stderr, "quonterra_icons: cannot write %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}
