// quonterra_icons [--maskable] SIZE FILE: paints the program's icon, a die drawn by the game's
// own art, as a square PNG of SIZE pixels. The build runs it once for each icon size it
// installs. A maskable icon (for a phone's home screen, which crops icons to its own shape) is
// opaque to its edges, the game's background, with the die inside the middle 56 %, which stays
// whole under any mask that keeps the central circle of 80 % of the width.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include <engine/render/ImageFile.hpp>
#include <game/art/DiceArt.hpp>
#include <game/art/Palette.hpp>

namespace {

// Five pips read as a die at every size, down to 16 pixels.
constexpr int kIconValue = 5;
constexpr int kLargestIcon = 1024;
constexpr float kMaskableDieShare = 0.56f;

bool parseSize(std::string_view text, int& size) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, size);
    return error == std::errc() && stop == end && size >= 1 && size <= kLargestIcon;
}

game::art::Canvas paintMaskable(int size) {
    namespace Palette = game::art::Palette;
    game::art::Canvas icon(size, size);
    icon.verticalGradient(Palette::backgroundTop, Palette::backgroundBottom);
    const int die = std::max(1, static_cast<int>(std::lround(size * kMaskableDieShare)));
    const float middle = static_cast<float>(size) / 2;
    icon.picture(game::art::drawDiceFace(kIconValue, die), {middle, middle},
                 {static_cast<float>(die), static_cast<float>(die)});
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    const bool maskable = argc == 4 && std::string_view(argv[1]) == "--maskable";
    if (argc != 3 && !maskable) {
        std::fprintf(stderr, "usage: quonterra_icons [--maskable] SIZE FILE\n");
        return 2;
    }
    const char* sizeText = argv[argc - 2];
    const char* file = argv[argc - 1];
    int size = 0;
    if (!parseSize(sizeText, size)) {
        std::fprintf(stderr, "quonterra_icons: the size '%s' is not a whole number of 1 to %d\n",
                     sizeText, kLargestIcon);
        return 2;
    }
    const game::art::Canvas icon =
        maskable ? paintMaskable(size) : game::art::drawDiceFace(kIconValue, size);
    std::string error;
    if (!engine::writePngAtomically(file, icon.image(), error)) {
        std::fprintf(stderr, "quonterra_icons: cannot write %s: %s\n", file, error.c_str());
        return 1;
    }
    return 0;
}
