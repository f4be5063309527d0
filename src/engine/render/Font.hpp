// Text drawing support: a TrueType/OpenType font (TTF, OTF or one face of a TTC) with a
// glyph atlas that fills on demand, and the layout of one line of UTF-8 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include <engine/render/RenderBackend.hpp>

namespace engine {

// Reads the code point starting at `index` and moves `index` past it. Malformed input (a stray
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF, a cut-off sequence)
// yields U+FFFD and skips the longest prefix that could have started a valid sequence, at least
// one byte. Call only with index < utf8.size().
char32_t decodeUtf8(std::string_view utf8, std::size_t& index);

// Where one glyph of a laid-out line is drawn and which part of which atlas page shows it. The
// atlas part is in pixels, since a page grows taller as glyphs are added: Font::textureRect()
// turns it into texture coordinates for the page as it is when drawn.
struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels from the pen origin on the baseline, y up
    int left = 0, top = 0, right = 0, bottom = 0;  // atlas pixels, rows from the top
    int page = 0;                                  // the atlas page; see Font::pageTexture
    char32_t codepoint = 0;
};

struct FontOptions {
    int face = 0;               // the face of a font collection (.ttc)
    int atlasPixelHeight = 64;  // glyphs are rasterised once at this height and scaled when drawn
    int pageSize = 1024;        // atlas pages are this wide and grow up to this tall
};

// A font and its glyph atlas. Glyphs are rasterised the first time a text uses them into
// CPU-side atlas pages of one byte a pixel (coverage, drawn as white of that opacity);
// uploadPending() sends what changed to the backend before drawing. A page starts a few rows
// tall and doubles its height when a glyph does not fit, up to a square; then a new page is
// started. Glyphs never move, so quads already laid out stay valid; pages are never cleared, and
// their number is bounded by the distinct characters shown (about 300 CJK glyphs per 1024 × 1024
// page at 64 px).
class Font {
  public:
    // Nothing (and an error in the log) when the file is missing, is not a regular file (a
    // folder, a FIFO, a device), is larger than 32 MB or is not a usable font. The file is read
    // in one go; the table directory is checked against its size, so a cut-off file is refused
    // rather than read past its end.
    static std::unique_ptr<Font> load(const std::filesystem::path& file, FontOptions options = {});
    // As load(), from the bytes of a font file (kept: glyphs are read from them on demand);
    // `name` is used in log messages.
    static std::unique_ptr<Font> fromBytes(std::string bytes, std::string_view name,
                                           FontOptions options = {});
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Line metrics at a pixel height (ascent - descent = pixelHeight); descent is negative.
    float ascent(float pixelHeight) const;
    float descent(float pixelHeight) const;
    float lineGap(float pixelHeight) const;

    // Whether the font itself has a glyph for the code point. Characters it lacks are drawn as
    // U+FFFD, or '?' when that is missing too.
    bool hasGlyph(char32_t codepoint) const;

    // Replaces `out` with one quad per visible glyph of the line (spaces advance the pen but
    // produce no quad; control characters are skipped) and returns the line's advance width in
    // pixels, kerning included. The work is linear in the length of the text.
    float layout(std::string_view utf8, float pixelHeight, std::vector<GlyphQuad>& out);

    // Creates the textures of new pages, replaces the texture of a page that grew, and uploads
    // the rows of each page changed since the last call, one updateTexture per page. Texts call
    // it while a frame is drawn, between each other's quads: a replaced texture is destroyed
    // only at the first call of a later `frame`, as quads emitted before the growth still draw
    // from it.
    void uploadPending(RenderBackend& backend, long long frame);
    // Destroys the page textures; the next uploadPending() creates them again from the CPU pages
    // (for a backend that is going away or lost its textures).
    void releaseTextures(RenderBackend& backend);

    int pageCount() const;
    // The texture of a page, 0 until uploadPending() has created it.
    TextureId pageTexture(int page) const;
    // A page's size in pixels as it is now, and its coverage, one byte a pixel, rows from the top.
    int pageWidth(int page) const;
    int pageHeight(int page) const;
    const std::vector<std::uint8_t>& pageCoverage(int page) const;
    // The texture coordinates (u0, v0, u1, v1; v = 0 at the top row) of a quad's glyph on its
    // page as the page is now.
    glm::vec4 textureRect(const GlyphQuad& quad) const;

  private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The font the game draws with: the first font file (by name) in the fonts/ folder of the
// assets, which the game ships (scripts/make-font-subset makes it); system fonts are never used.
// Nothing, and an error in the log naming the folder, when there is none.
std::optional<std::filesystem::path> findDefaultFont(const std::filesystem::path& assetsDir);
// As findDefaultFont(assetsDir) with the assets folder of the build (QUONTERRA_ASSETS_DIR).
std::optional<std::filesystem::path> findDefaultFont();

}  // namespace engine
