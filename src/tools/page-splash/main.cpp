// quonterra_page_splash [--scheme light|dark] WIDTH FILE: paints the start-up screens' logo (the
// row of dice over the wordmark, in the palette of the look, light unless asked) as a PNG of
// WIDTH pixels across its box, transparent around it. The page shows it, placed where the splash
// screen draws the logo, before the program has arrived, so that the program's first frame
// takes over from it without a jump. The box is kLogoBox reference pixels centred on the logo.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include <engine/platform/ColorScheme.hpp>
#include <engine/render/ImageFile.hpp>
#include <game/art/LogoArt.hpp>
#include <game/art/Palette.hpp>

namespace {

constexpr int kLargestWidth = 4096;
constexpr char kUsage[] = "usage: quonterra_page_splash [--scheme light|dark] WIDTH FILE\n";

bool parseWidth(std::string_view text, int& width) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, width);
    return error == std::errc() && stop == end && width >= 1 && width <= kLargestWidth;
}

}  // namespace

int main(int argc, char** argv) {
    engine::ColorScheme scheme = engine::ColorScheme::light;
    if (argc == 5 && std::string_view(argv[1]) == "--scheme") {
        const std::string_view name = argv[2];
        if (name != "light" && name != "dark") {
            std::fprintf(stderr, "quonterra_page_splash: the scheme is light or dark, not \"%s\"\n",
                         argv[2]);
            return 2;
        }
        scheme = name == "dark" ? engine::ColorScheme::dark : engine::ColorScheme::light;
        argv += 2;
        argc -= 2;
    }
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    int width = 0;
    if (!parseWidth(argv[1], width)) {
        std::fprintf(stderr,
                     "quonterra_page_splash: the width '%s' is not a whole number of 1 to %d\n",
                     argv[1], kLargestWidth);
        return 2;
    }
    game::art::Palette::use(scheme);
    const glm::vec2 box = game::art::kLogoBox;
    game::art::Canvas picture(box, static_cast<float>(width) / box.x);
    game::art::drawLogo(picture, box / 2.0f, 1.0f);
    std::string error;
    if (!engine::writePngAtomically(argv[2], picture.image(), error)) {
        std::fprintf(stderr, "quonterra_page_splash: cannot write %s: %s\n", argv[2],
                     error.c_str());
        return 1;
    }
    return 0;
}
