// quonterra_logo_frames [--scheme light|dark] DIR: writes the logo movie's pictures, drawn by the
// game's own art in the palette of the look (light unless asked), for scripts/make-logo-movie to
// encode: DIR/picture-000.png and on, 1080 x 1920, and DIR/beats.txt, the moments (seconds, one a
// line) that the movie's sound marks: each die's landing, then the wordmark's swell.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <engine/platform/ColorScheme.hpp>
#include <engine/render/ImageFile.hpp>
#include <game/art/LogoMovie.hpp>
#include <game/art/Palette.hpp>

int main(int argc, char** argv) {
    engine::ColorScheme scheme = engine::ColorScheme::light;
    if (argc >= 2 && std::string_view(argv[1]) == "--scheme") {
        if (argc != 4) {
            std::fprintf(stderr, "usage: quonterra_logo_frames [--scheme light|dark] DIR\n");
            return 2;
        }
        const std::string_view name = argv[2];
        if (name != "light" && name != "dark") {
            std::fprintf(stderr, "quonterra_logo_frames: the scheme is light or dark, not \"%s\"\n",
                         argv[2]);
            return 2;
        }
        scheme = name == "dark" ? engine::ColorScheme::dark : engine::ColorScheme::light;
        argv += 2;
        argc -= 2;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: quonterra_logo_frames [--scheme light|dark] DIR\n");
        return 2;
    }
    game::art::Palette::use(scheme);
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "quonterra_logo_frames: cannot make the folder %s: %s\n", argv[1],
                     error ? error.message().c_str() : "a file of that name is in the way");
        return 2;
    }
    for (int index = 0; index < game::art::kLogoMoviePictures; ++index) {
        char name[32];
        std::snprintf(name, sizeof name, "picture-%03d.png", index);
        std::string why;
        if (!engine::writePngAtomically(folder / name,
                                        game::art::drawLogoMoviePicture(index).image(), why,
                                        engine::Durability::Throwaway)) {
            std::fprintf(stderr, "quonterra_logo_frames: cannot write %s: %s\n",
                         (folder / name).c_str(), why.c_str());
            return 1;
        }
    }
    std::ofstream beats(folder / "beats.txt");
    for (const float beat : game::art::logoMovieBeats()) {
        beats << beat << '\n';
    }
    if (!beats.flush()) {
        std::fprintf(stderr, "quonterra_logo_frames: cannot write %s\n",
                     (folder / "beats.txt").c_str());
        return 1;
    }
    return 0;
}
