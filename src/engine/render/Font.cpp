/*
 * Turns UTF-8 text into positioned quads over glyph bitmaps that are drawn on first use. load()
 * and fromBytes() check the font's tables before stb_truetype reads them; layout() then decodes
 * the text, and glyph() draws each new character into the last atlas page, where place() finds
 * room. That changes memory only, so uploadPending() has to run after a frame's layouts and before
 * its drawing to bring the textures up to date. The two macros must come before the stb_truetype
 * include, which they turn into a private implementation.
 */
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <system_error>
#include <unordered_map>

#include <stb_truetype.h>

#include <engine/core/Log.hpp>
#include <engine/platform/ReadFile.hpp>
#include <engine/render/Font.hpp>

namespace engine {

// [SECTION] UTF-8

char32_t decodeUtf8(std::string_view utf8, std::size_t& index) {
    constexpr char32_t replacement = 0xFFFD;
    // index must lie inside the text. At least this byte is consumed even on an error, so a
    // caller's loop moves on.
    const auto lead = static_cast<unsigned char>(utf8[index++]);
    if (lead < 0x80) {
        return lead;
    }
    int continuations = 0;
    char32_t codepoint = 0;
    // The allowed range of the second byte excludes overlong forms, surrogates and values past
    // U+10FFFF; later continuation bytes are always 0x80..0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        codepoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        codepoint = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        codepoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return replacement;
    }
    // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
    for (int i = 0; i < continuations; ++i) {
        if (index >= utf8.size()) {
            return replacement;
        }
        const auto byte = static_cast<unsigned char>(utf8[index]);
        // The offending byte is not consumed, as it may start the next character: a cut-off
        // sequence does not swallow the letter after it.
        if (byte < low || byte > high) {
            return replacement;
        }
        codepoint = (codepoint << 6) | (byte & 0x3F);
        ++index;
        low = 0x80;
        high = 0xBF;
    }
    return codepoint;
}

// [SECTION] Checking a font file

namespace {

using Bytes = std::span<const unsigned char>;

// Font files store the high byte first, whatever the machine's own order. There is no bounds check
// here, so callers make sure that at + 1 is inside.
std::uint32_t readU16(Bytes bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 8) | bytes[at + 1];
}

std::uint32_t readU32(Bytes bytes, std::size_t at) {
    return (readU16(bytes, at) << 16) | readU16(bytes, at + 2);
}

struct TableSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The offset of the face inside the file, or an error. stb_truetype reads the headers without
// bounds checks, so their sizes are checked here first.
std::optional<int> faceOffset(Bytes bytes, int face, std::string& error) {
    const bool collection =
        bytes.size() >= 4 &&
        std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) == "ttcf";
    // A collection has a 12-byte header and a 4-byte offset per face, so face 2 needs 12 + 4 * 3 =
    // 24 bytes. A single font needs its 12-byte header.
    const std::size_t needed =
        collection ? 12 + 4 * (static_cast<std::size_t>(std::max(face, 0)) + 1) : 12;
    if (bytes.size() < needed) {
        error = "not a font file";
        return std::nullopt;
    }
    if (bytes.size() > INT_MAX) {
        error = "the file is too large";
        return std::nullopt;
    }
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), face);
    if (offset < 0) {
        error =
            collection ? "the collection has no face " + std::to_string(face) : "not a font file";
        return std::nullopt;
    }
    return offset;
}

struct GlyphTables {
    TableSpan loca;
    TableSpan glyf;
};

// Checks that every table of the face lies inside the file, before stb_truetype reads them.
std::optional<GlyphTables> tablesInBounds(Bytes bytes, std::size_t offset) {
    if (offset + 12 > bytes.size()) {
        return std::nullopt;
    }
    // The table count is at byte 4, and records of 16 bytes follow the 12-byte header: 10 tables
    // take 12 + 160 = 172 bytes from the start of the face.
    const std::size_t count = readU16(bytes, offset + 4);
    if (offset + 12 + 16 * count > bytes.size()) {
        return std::nullopt;
    }
    GlyphTables tables;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = offset + 12 + 16 * i;
        const TableSpan table{readU32(bytes, record + 8), readU32(bytes, record + 12)};
        // Comparing the length with what remains after the offset avoids a sum that could wrap
        // where size_t has 32 bits.
        if (table.offset > bytes.size() || table.length > bytes.size() - table.offset) {
            return std::nullopt;
        }
        const std::string_view tag(reinterpret_cast<const char*>(bytes.data() + record), 4);
        if (tag == "loca") {
            tables.loca = table;
        } else if (tag == "glyf") {
            tables.glyf = table;
        }
    }
    return tables;
}

// Checks that the glyph locations of a font with TrueType outlines point inside its glyph table.
bool glyphsInBounds(Bytes bytes, const GlyphTables& tables, const stbtt_fontinfo& info) {
    if (info.glyf == 0) {
        return true;
    }
    const std::size_t entry = info.indexToLocFormat == 0 ? 2 : 4;
    // Glyph i lies between locations i and i + 1, so there is one entry more than there are
    // glyphs, and the last may equal the table's length. Three glyphs in the short format need 4 *
    // 2 = 8 bytes.
    const std::size_t entries = static_cast<std::size_t>(std::max(info.numGlyphs, 0)) + 1;
    if (tables.loca.length < entries * entry) {
        return false;
    }
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t at = tables.loca.offset + i * entry;
        // The short format stores half the offset, so 300 there means byte 600.
        const std::size_t location = entry == 2 ? readU16(bytes, at) * 2 : readU32(bytes, at);
        if (location > tables.glyf.length) {
            return false;
        }
    }
    return true;
}

// Far above any font the game ships (a whole CJK collection is about 20 MB), so that a link to a
// device or a huge file is refused before it is read.
constexpr std::size_t maxFontBytes = 32 * 1024 * 1024;

constexpr int glyphPadding = 2;
// A new page's height in rows; it doubles from there as glyphs are added.
constexpr int firstPageRows = 64;

}  // namespace

// [SECTION] Glyph atlas

struct Font::Impl {
    // A character's metrics and its place in the atlas. The place is kept in pixels rather than in
    // texture fractions, since the page can still grow.
    struct Glyph {
        int index = 0;                                 // in the font
        int advance = 0;                               // font units
        bool visible = false;                          // has a bitmap in the atlas
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;          // atlas pixels from the origin, y up
        int left = 0, top = 0, right = 0, bottom = 0;  // where it lies on its page
        int page = 0;
    };
    struct Page {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage;  // width x height, rows from the top
        TextureId texture = 0;
        int textureHeight = 0;   // the height the texture was made with
        int dirtyTop = INT_MAX;  // rows changed since the last upload: [dirtyTop, dirtyBottom)
        int dirtyBottom = 0;
    };
    struct Retired {
        TextureId texture = 0;
        long long frame = 0;  // the frame in which it was replaced
    };

    // info refers into these bytes, so they must stay unchanged and in place for as long as the
    // font is used.
    std::string bytes;
    stbtt_fontinfo info{};
    FontOptions options;
    float scalePerPixel = 0;  // font units to pixels, per pixel of line height
    float atlasScale = 0;     // font units to atlas pixels
    int ascentUnits = 0, descentUnits = 0, lineGapUnits = 0;
    bool kerned = false;

    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<std::uint64_t, int> kerning;  // (glyph, next glyph) → font units
    std::vector<Page> pages;
    std::vector<Retired> retired;
    // Only the last page takes new glyphs; room left on earlier ones is not looked at again.
    int shelfX = 0, shelfY = 0, shelfHeight = 0;  // the packing cursor in the last page

    Bytes view() const {
        return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
    }
    std::string open();
    const Glyph& glyph(char32_t codepoint);
    int kern(int first, int second);
    Page* place(int width, int height, int& x, int& y);
    void newPage();
    void grow(Page& page, int rows);
    void upload(RenderBackend& backend, Page& page, long long frame);
};

// Empty when the face is usable; otherwise why it is not.
std::string Font::Impl::open() {
    std::string error;
    const std::optional<int> offset = faceOffset(view(), options.face, error);
    if (!offset) {
        return error;
    }
    // The order of the checks matters: stbtt_InitFont reads the tables, and glyphsInBounds() needs
    // the info it fills in.
    const std::optional<GlyphTables> tables =
        tablesInBounds(view(), static_cast<std::size_t>(*offset));
    if (!tables) {
        return "the file is cut off or damaged";
    }
    if (!stbtt_InitFont(&info, view().data(), *offset)) {
        return "not a usable font";
    }
    if (!glyphsInBounds(view(), *tables, info)) {
        return "the file is cut off or damaged";
    }
    stbtt_GetFontVMetrics(&info, &ascentUnits, &descentUnits, &lineGapUnits);
    // Descent is negative below the baseline, so this difference is the full height, by which the
    // scale divides.
    if (ascentUnits - descentUnits <= 0) {
        return "it has no line height";
    }
    return {};
}

void Font::Impl::newPage() {
    Page page;
    page.width = options.pageSize;
    pages.push_back(std::move(page));
    shelfX = shelfY = shelfHeight = 0;
}

// Rows are added at the bottom: the glyphs already placed keep their pixel positions.
void Font::Impl::grow(Page& page, int rows) {
    // place() asks for no more rows than pageSize, so the doubling reaches them: for 200 rows, 64
    // becomes 128 and then 256, if the page size allows it.
    int height = page.height > 0 ? page.height : std::min(firstPageRows, options.pageSize);
    while (height < rows) {
        height = std::min(height * 2, options.pageSize);
    }
    page.height = height;
    // The width stays the same, so resizing keeps the rows in place and adds clear ones. The
    // buffer may move, so pointers into coverage must be taken afterwards.
    page.coverage.resize(static_cast<std::size_t>(page.width) * height, 0);
}

// Shelf packing: glyphs go left to right in rows as tall as their tallest glyph.
Font::Impl::Page* Font::Impl::place(int width, int height, int& x, int& y) {
    if (width > options.pageSize || height > options.pageSize) {
        return nullptr;
    }
    if (pages.empty()) {
        newPage();
    }
    // A full shelf is closed before the height is checked, because the glyph then goes below it.
    // With pages of 100, a cursor at 90 and a width of 20, the glyph starts a new shelf at column
    // 0.
    if (shelfX + width > options.pageSize) {
        shelfY += shelfHeight;
        shelfX = shelfHeight = 0;
    }
    if (shelfY + height > options.pageSize) {
        newPage();
    }
    // Taken only now, since newPage() may have moved the pages in memory.
    Page& page = pages.back();
    if (shelfY + height > page.height) {
        grow(page, shelfY + height);
    }
    x = shelfX;
    y = shelfY;
    shelfX += width;
    shelfHeight = std::max(shelfHeight, height);
    return &page;
}

const Font::Impl::Glyph& Font::Impl::glyph(char32_t codepoint) {
    if (auto found = glyphs.find(codepoint); found != glyphs.end()) {
        return found->second;
    }
    Glyph glyph;
    glyph.index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    // A missing character falls back to U+FFFD, then to a question mark, then to glyph 0, the
    // font's own sign for missing. The result is cached under the character asked for, so the
    // search runs once for it.
    if (glyph.index == 0) {
        glyph.index = stbtt_FindGlyphIndex(&info, 0xFFFD);
    }
    if (glyph.index == 0) {
        glyph.index = stbtt_FindGlyphIndex(&info, '?');
    }
    stbtt_GetGlyphHMetrics(&info, glyph.index, &glyph.advance, nullptr);

    int left = 0, top = 0, right = 0, bottom = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph.index, atlasScale, atlasScale, &left, &top, &right,
                            &bottom);
    const int width = right - left;
    const int height = bottom - top;
    int x = 0;
    int y = 0;
    // A blank such as a space gets no room, and neither does a bitmap too large for a page; both
    // stay invisible but keep their advance. A 10 x 12 bitmap takes a cell of 14 x 16.
    Page* page = width > 0 && height > 0
                     ? place(width + 2 * glyphPadding, height + 2 * glyphPadding, x, y)
                     : nullptr;
    if (page) {
        // The bitmap is drawn straight into the page; the padding around it stays clear, so
        // that filtering across a glyph's edge only fades it out.
        const std::size_t at =
            static_cast<std::size_t>(y + glyphPadding) * page->width + x + glyphPadding;
        stbtt_MakeGlyphBitmap(&info, page->coverage.data() + at, width, height, page->width,
                              atlasScale, atlasScale, glyph.index);
        page->dirtyTop = std::min(page->dirtyTop, y);
        page->dirtyBottom = std::max(page->dirtyBottom, y + height + 2 * glyphPadding);

        glyph.visible = true;
        glyph.page = static_cast<int>(pages.size()) - 1;
        glyph.x0 = static_cast<float>(left);
        glyph.x1 = static_cast<float>(right);
        // stb_truetype measures downwards from the baseline, so the signs flip and the edges swap:
        // a top of -9 and a bottom of 3 become y1 = 9 and y0 = -3.
        glyph.y0 = static_cast<float>(-bottom);
        glyph.y1 = static_cast<float>(-top);
        glyph.left = x + glyphPadding;
        glyph.top = y + glyphPadding;
        glyph.right = glyph.left + width;
        glyph.bottom = glyph.top + height;
    }
    return glyphs.emplace(codepoint, glyph).first->second;
}

// A page that grew gets a new texture of its new size; the old one is kept for this frame.
void Font::Impl::upload(RenderBackend& backend, Page& page, long long frame) {
    if (page.height == 0) {
        return;
    }
    if (page.texture != 0 && page.textureHeight != page.height) {
        retired.push_back({page.texture, frame});
        page.texture = 0;
    }
    if (page.texture == 0) {
        // A new texture takes the whole coverage, rows still marked dirty included, so the marks
        // can be cleared in either case.
        page.texture = backend.createTexture(page.width, page.height, page.coverage.data(), true,
                                             PixelFormat::Alpha8);
        page.textureHeight = page.height;
    } else if (page.dirtyTop < page.dirtyBottom) {
        backend.updateTexture(
            page.texture, 0, page.dirtyTop, page.width, page.dirtyBottom - page.dirtyTop,
            page.coverage.data() + static_cast<std::size_t>(page.dirtyTop) * page.width);
    }
    page.dirtyTop = INT_MAX;
    page.dirtyBottom = 0;
}

int Font::Impl::kern(int first, int second) {
    if (!kerned) {
        return 0;
    }
    // Both indices share one key, the first in the upper half; going through 32 bits keeps second
    // from spilling into it.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(first) << 32) | static_cast<std::uint32_t>(second);
    auto [it, inserted] = kerning.try_emplace(key, 0);
    if (inserted) {
        it->second = stbtt_GetGlyphKernAdvance(&info, first, second);
    }
    return it->second;
}

// [SECTION] Font

namespace {

bool isControl(char32_t codepoint) {
    return codepoint < 0x20 || (codepoint >= 0x7F && codepoint < 0xA0);
}

}  // namespace

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, FontOptions options) {
    ReadFileResult read = readRegularFile(file, maxFontBytes);
    if (!read.ok()) {
        log::error("cannot load the font: " + read.error);
        return nullptr;
    }
    return fromBytes(std::move(read.bytes), file.string(), options);
}

std::unique_ptr<Font> Font::fromBytes(std::string bytes, std::string_view name,
                                      FontOptions options) {
    // Impl lives on the heap and takes the bytes before open() runs, so what stb_truetype points
    // to stays put when the Font takes Impl over.
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    impl->options = options;
    // Both options end up as divisors, in layout() and textureRect(), so values below 1 are raised
    // to 1.
    impl->options.atlasPixelHeight = std::max(options.atlasPixelHeight, 1);
    impl->options.pageSize = std::max(options.pageSize, 1);

    if (const std::string error = impl->open(); !error.empty()) {
        log::error("cannot load the font " + std::string(name) + ": " + error);
        return nullptr;
    }
    // The scale for a height of 1 is 1 / (ascent - descent), so another size needs only a
    // multiplication: with 1600 and -448 units, 32 pixels give an ascent of 1600 / 2048 * 32 = 25.
    impl->scalePerPixel = stbtt_ScaleForPixelHeight(&impl->info, 1.0f);
    impl->atlasScale = impl->scalePerPixel * static_cast<float>(impl->options.atlasPixelHeight);
    impl->kerned = impl->info.kern != 0 || impl->info.gpos != 0;
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

float Font::ascent(float pixelHeight) const {
    return static_cast<float>(impl_->ascentUnits) * impl_->scalePerPixel * pixelHeight;
}

float Font::descent(float pixelHeight) const {
    return static_cast<float>(impl_->descentUnits) * impl_->scalePerPixel * pixelHeight;
}

float Font::lineGap(float pixelHeight) const {
    return static_cast<float>(impl_->lineGapUnits) * impl_->scalePerPixel * pixelHeight;
}

bool Font::hasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

float Font::layout(std::string_view utf8, float pixelHeight, std::vector<GlyphQuad>& out) {
    out.clear();
    const float scale = impl_->scalePerPixel * pixelHeight;
    // Bitmaps exist at one size and are stretched to the text's: with an atlas height of 64, text
    // 32 pixels high halves them.
    const float atlasToPixels = pixelHeight / static_cast<float>(impl_->options.atlasPixelHeight);
    std::int64_t penUnits = 0;  // wide enough for any length of text
    int previous = -1;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t codepoint = decodeUtf8(utf8, i);
        // Line breaks and other controls take no width and leave previous alone, so the glyphs
        // around them are kerned as neighbours.
        if (isControl(codepoint)) {
            continue;
        }
        const Impl::Glyph& glyph = impl_->glyph(codepoint);
        if (previous >= 0) {
            penUnits += impl_->kern(previous, glyph.index);
        }
        if (glyph.visible) {
            // The pen is summed in whole font units and scaled afresh for each glyph, so rounding
            // errors do not build up along the text.
            const float pen = static_cast<float>(penUnits) * scale;
            out.push_back({pen + glyph.x0 * atlasToPixels, glyph.y0 * atlasToPixels,
                           pen + glyph.x1 * atlasToPixels, glyph.y1 * atlasToPixels, glyph.left,
                           glyph.top, glyph.right, glyph.bottom, glyph.page, codepoint});
        }
        penUnits += glyph.advance;
        previous = glyph.index;
    }
    return static_cast<float>(penUnits) * scale;
}

void Font::uploadPending(RenderBackend& backend, long long frame) {
    // Textures replaced in this same frame stay, as its drawing may still use them; a call with
    // another frame number destroys them.
    std::erase_if(impl_->retired, [&](const Impl::Retired& old) {
        if (old.frame == frame) {
            return false;
        }
        backend.destroyTexture(old.texture);
        return true;
    });
    for (Impl::Page& page : impl_->pages) {
        impl_->upload(backend, page, frame);
    }
}

// The coverage stays in memory, so the next uploadPending() can make the textures again. The
// backend must be the one that created them.
void Font::releaseTextures(RenderBackend& backend) {
    for (const Impl::Retired& old : impl_->retired) {
        backend.destroyTexture(old.texture);
    }
    impl_->retired.clear();
    for (Impl::Page& page : impl_->pages) {
        if (page.texture != 0) {
            backend.destroyTexture(page.texture);
            page.texture = 0;
        }
    }
}

int Font::pageCount() const {
    return static_cast<int>(impl_->pages.size());
}

TextureId Font::pageTexture(int page) const {
    return page >= 0 && page < pageCount() ? impl_->pages[page].texture : 0;
}

int Font::pageWidth(int page) const {
    return impl_->pages.at(page).width;
}

int Font::pageHeight(int page) const {
    return impl_->pages.at(page).height;
}

const std::vector<std::uint8_t>& Font::pageCoverage(int page) const {
    return impl_->pages.at(page).coverage;
}

glm::vec4 Font::textureRect(const GlyphQuad& quad) const {
    if (quad.page < 0 || quad.page >= pageCount()) {
        return {};
    }
    const Impl::Page& page = impl_->pages[quad.page];
    const float across = 1.0f / static_cast<float>(page.width);
    // Fractions depend on the page's present height: row 32 is at 0.5 of 64 rows but at 0.25 of
    // 128. A rectangle worked out before the page grew does not fit the new texture.
    const float down = 1.0f / static_cast<float>(std::max(page.height, 1));
    return {static_cast<float>(quad.left) * across, static_cast<float>(quad.top) * down,
            static_cast<float>(quad.right) * across, static_cast<float>(quad.bottom) * down};
}

// [SECTION] Default font

std::optional<std::filesystem::path> findDefaultFont() {
    return findDefaultFont(QUONTERRA_ASSETS_DIR);
}

std::optional<std::filesystem::path> findDefaultFont(const std::filesystem::path& assetsDir) {
    const std::filesystem::path folder = assetsDir / "fonts";
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // A missing folder sets error, which ends the loop with nothing found instead of throwing.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::string extension = it->path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (it->is_regular_file(error) &&
            (extension == ".ttf" || extension == ".otf" || extension == ".ttc")) {
            found.push_back(it->path());
        }
    }
    if (found.empty()) {
        log::error("no font file (.ttf, .otf or .ttc) in " + folder.string());
        return std::nullopt;
    }
    // Directory order is unspecified, so the smallest path is taken to get the same font on each
    // run.
    return *std::min_element(found.begin(), found.end());
}

}  // namespace engine
