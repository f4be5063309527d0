#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <engine/render/TextureAtlas.hpp>
#include <game/art/AdArt.hpp>
#include <game/art/Art.hpp>
#include <game/art/BoardArt.hpp>
#include <game/art/Canvas.hpp>
#include <game/art/DiceArt.hpp>
#include <game/art/IconArt.hpp>
#include <game/art/OpaquePart.hpp>
#include <game/art/ShareArt.hpp>
#include <game/art/UiArt.hpp>
#include <game/art/Wordmark.hpp>
#include <game/board/BoardLayout.hpp>
#include <game/board/CameraFit.hpp>
#include <game/board/WideFraming.hpp>

namespace game::art {

namespace {

// The width the game fits to the screen when a scene starts: the board's 4.5 units and half a
// unit of margin.
constexpr float kFittedWidth = BoardLayout::kWidth + 0.5f;
constexpr glm::ivec2 kReferenceScreen{1080, 1920};
// Atlas pages stay within what every backend takes; two pixels around each picture keep linear
// filtering from reaching a neighbour.
constexpr int kPageSize = 2048;
constexpr int kPadding = 2;

constexpr float kDiceFaceSize = 0.8f;
constexpr glm::vec2 kDiceFaceDesign{256, 256};
constexpr glm::vec2 kIconSize{96, 96};
// A card's picture, and the width of its edges: its margin, rounded corner, shadow blur and
// drop (24 + 60 + 16 + 8) and a little more.
constexpr glm::vec2 kCardPicture{256, 256};
constexpr float kCardBorder = 112;

float pixelsPerUnit(int pixelWidth, int pixelHeight) {
    return static_cast<float>(std::max(pixelHeight, 1)) /
           (2.0f * CameraFit::fitWidth(kFittedWidth, pixelWidth, pixelHeight));
}

const float kReferencePixelsPerUnit = pixelsPerUnit(kReferenceScreen.x, kReferenceScreen.y);

// The board's shadow is drawn 1.1 times the board's size, 0.012 of the board lower. Its strips
// reach this far into the board (in fractions of the shadow), past the board's rounded corners.
constexpr float kShadowScale = 1.1f;
constexpr float kShadowDrop = 0.012f / kShadowScale;
constexpr float kBoardEdge = 0.5f / kShadowScale;
constexpr float kShadowInset = 0.05f;

}  // namespace

DrawScale DrawScale::forScreen(int pixelWidth, int pixelHeight) {
    const float width = static_cast<float>(std::max(pixelWidth, 1));
    const float height = static_cast<float>(std::max(pixelHeight, 1));
    if (WideFraming::isWide(pixelWidth, pixelHeight)) {
        // The wide arrangement shows its world area and lays its display out on its reference.
        const float interface =
            std::min(width / WideFraming::kReference.x, height / WideFraming::kReference.y);
        return {interface * WideFraming::kUnitPixels / kReferencePixelsPerUnit, interface};
    }
    return {pixelsPerUnit(pixelWidth, pixelHeight) / kReferencePixelsPerUnit,
            std::min(width / static_cast<float>(kReferenceScreen.x),
                     height / static_cast<float>(kReferenceScreen.y))};
}

// Where the scale of a picture comes from: the world's, the interface's, or none (a plain or
// smooth picture that looks the same at any enlargement, painted at its design size).
enum class Space { World, Interface, Fixed };

// One painted picture and the sprites that show it (one, or the parts of a cut picture).
struct Art::Picture {
    struct Piece {
        std::shared_ptr<engine::Sprite> sprite;
        // The part of the picture it shows, as fractions from the top-left: x0, y0, x1, y1.
        glm::vec4 cut{0, 0, 1, 1};
        // Where the part starts in the painted picture, and where it lies in the atlas.
        glm::ivec2 offset{0, 0};
        engine::AtlasRect rect;
    };
    std::vector<Piece> pieces;
    std::function<Canvas(float)> draw;
    glm::vec2 design;
    Space space = Space::World;
    // The width it is drawn at on the reference surface, in reference pixels.
    float drawnWidth = 0;
    // The most detail it needs, as a drawing scale: flat pictures look the same with fewer
    // pixels than they cover.
    float detail = 1e9f;
    bool startup = false;
    // Shown only on popups, ads or the start-up screens: when the pictures need more than one
    // page, packed after the rest, which then keeps to as few pages as it can.
    bool popup = false;
    bool painted = false;
    float canvasScale = 1;
};

struct Art::Slice {
    std::weak_ptr<engine::Sprite> sprite;
    const engine::Sprite* from;
    float u0, u1;
};

Art::Art(engine::RenderBackend& backend, glm::ivec2 screen, bool paintNow)
    : soundEffects(soundEffectsOnDemand()),
      backend_(&backend),
      scale_(DrawScale::forScreen(screen.x, screen.y)) {
    auto sprite = [](const char* name, glm::vec2 size) {
        auto made = std::make_shared<engine::Sprite>();
        made->name = name;
        made->size = size;
        return made;
    };
    // A picture shown by one sprite, stored in `member`.
    auto add = [&](engine::SpriteRef& member, const char* name, glm::vec2 size, Space space,
                   glm::vec2 design, float drawnWidth, std::function<Canvas(float)> draw,
                   float detail = 1e9f) {
        auto made = sprite(name, size);
        member = made;
        Picture picture;
        picture.pieces.push_back({made, {0, 0, 1, 1}, {0, 0}, {}});
        picture.draw = std::move(draw);
        picture.design = design;
        picture.space = space;
        picture.drawnWidth = drawnWidth;
        picture.detail = detail;
        pictures_.push_back(std::move(picture));
        return std::ref(pictures_.back());
    };
    const float unit = kReferencePixelsPerUnit;
    auto world = [&](engine::SpriteRef& member, const char* name, glm::vec2 size, glm::vec2 design,
                     std::function<Canvas(float)> draw) {
        return add(member, name, size, Space::World, design, size.x * unit, std::move(draw));
    };
    auto ui = [&](engine::SpriteRef& member, const char* name, glm::vec2 size, glm::vec2 design,
                  std::function<Canvas(float)> draw, float detail = 1e9f) {
        return add(member, name, size, Space::Interface, design, size.x, std::move(draw), detail);
    };
    auto icon = [&](engine::SpriteRef& member, const char* name, Icon which) {
        ui(member, name, kIconSize, kIconDesign, [which](float s) { return drawIcon(which, s); });
    };

    // [SECTION] world
    add(background, "background", {1, 1}, Space::Fixed, {4, 256}, 4,
        [](float) { return drawBackground(); })
        .get()
        .startup = true;
    world(boardFrame, "boardFrame", {1, 1}, kBoardFrameDesign, drawBoardFrame).get().drawnWidth =
        4.5f * unit;
    {
        // The shadow's four strips; the board covers the rest of it.
        const float top = 0.5f - kBoardEdge - kShadowDrop + kShadowInset;
        const float bottom = 0.5f + kBoardEdge - kShadowDrop - kShadowInset;
        const float left = 0.5f - kBoardEdge + kShadowInset;
        const float right = 0.5f + kBoardEdge - kShadowInset;
        const glm::vec4 cuts[4] = {
            {0, 0, 1, top}, {0, bottom, 1, 1}, {0, top, left, bottom}, {right, top, 1, bottom}};
        const char* names[4] = {"boardShadowTop", "boardShadowBottom", "boardShadowLeft",
                                "boardShadowRight"};
        Picture picture;
        for (std::size_t i = 0; i < 4; ++i) {
            const glm::vec4& cut = cuts[i];
            auto strip = sprite(names[i], {cut.z - cut.x, cut.w - cut.y});
            // The pivot is the picture's centre, in the strip's own fractions (y up).
            strip->pivot = {(0.5f - cut.x) / (cut.z - cut.x), (cut.w - 0.5f) / (cut.w - cut.y)};
            boardShadow[i] = strip;
            picture.pieces.push_back({strip, cut, {0, 0}, {}});
        }
        picture.draw = [](float s) { return drawBoardShadow(s); };
        picture.design = kBoardShadowDesign;
        picture.space = Space::World;
        picture.drawnWidth = 4.5f * kShadowScale * unit;
        // A soft blur: half the pixels it covers show it as well.
        picture.detail = 0.5f;
        pictures_.push_back(std::move(picture));
    }
    add(tile, "tile", {0.9f, 0.9f}, Space::Fixed, {8, 8}, 8, [](float) { return drawTile(); });
    for (int value = 1; value <= kDiceFaceCount; ++value) {
        const std::string name = "dice" + std::to_string(value);
        world(diceFaces[static_cast<std::size_t>(value - 1)], name.c_str(),
              {kDiceFaceSize, kDiceFaceSize}, kDiceFaceDesign,
              [value](float s) {
                  return drawDiceFace(value, Canvas::pixelsFor(kDiceFaceDesign, s).x);
              })
            .get()
            .startup = true;
    }
    world(rotateIndicator, "rotateIndicator", {1.6f, 1.6f}, kRotateIndicatorDesign,
          drawRotateIndicator);
    world(bombToken, "bombToken", {0.8f, 0.8f}, kBombTokenDesign, drawBombToken);
    world(particle, "particle", {0.6f, 0.6f}, kParticleDesign, drawParticle);
    world(ring, "ring", {0.9f, 0.9f}, kRingDesign, drawRing);
    world(shard, "shard", {0.1f, 0.1f}, kShardDesign, drawShard);
    world(crack, "crack", {0.3f, 0.3f}, kCrackDesign, drawCrack);
    world(rowHighlight, "rowHighlight", {4.5f, 0.9f}, kRowHighlightDesign, drawRowHighlight);
    world(tileCursor, "tileCursor", {0.9f, 0.9f}, kTileCursorDesign, drawTileCursor);
    world(dropTarget, "dropTarget", {1.0f, 1.0f}, kDropTargetDesign, drawDropTarget);
    world(spawnSpot, "spawnSpot", {2.2f, 1.4f}, kSpawnSpotDesign, drawSpawnSpot);

    // [SECTION] interface
    // The cards are nine-sliced from one small picture: their faces are plain white and their
    // edges the same all along.
    auto popupCard = [&](engine::SpriteRef& member, const char* name, glm::vec2 size) {
        Picture& picture = ui(member, name, size, kCardPicture,
                              [](float s) { return drawCard(kCardPicture.x, kCardPicture.y, s); });
        picture.popup = true;
        picture.drawnWidth = kCardPicture.x;
        engine::Sprite& sliced = *picture.pieces.front().sprite;
        sliced.picture = kCardPicture;
        sliced.border = glm::vec4(kCardBorder);
    };
    popupCard(card, "card", {860, 980});
    popupCard(tallCard, "tallCard", {860, 1120});
    popupCard(storeCard, "storeCard", {960, 1300});
    // The same sliced picture at other sizes.
    resultCard = slice(tallCard, 0, 1, {860, 1220});
    wideCard = slice(tallCard, 0, 1, {720, 680});
    auto pill = [&](engine::SpriteRef& member, const char* name, glm::vec2 size) {
        return ui(member, name, size, size,
                  [size](float s) { return drawButton(size.x, size.y, s); });
    };
    pill(button, "button", {420, 140}).get().startup = true;
    pill(toolButton, "toolButton", {340, 140});
    pill(listButton, "listButton", {680, 130}).get().popup = true;
    pill(mainButton, "mainButton", {560, 150}).get().popup = true;
    ui(dotTrack, "dotTrack", kDotTrackDesign, kDotTrackDesign, drawDotTrack).get().popup = true;
    ui(roundButton, "roundButton", {150, 150}, kRoundButtonDesign, drawRoundButton);
    ui(switchOn, "switchOn", kSwitchDesign, kSwitchDesign,
       [](float s) { return drawSwitch(true, s); })
        .get()
        .popup = true;
    ui(switchOff, "switchOff", kSwitchDesign, kSwitchDesign,
       [](float s) { return drawSwitch(false, s); })
        .get()
        .popup = true;
    ui(topBar, "topBar", {1040, 170}, kTopBarDesign, drawTopBar).get().startup = true;
    {
        // Shown on the start-up screens alone, never with the board: when the pictures need more
        // than one page, it goes with the popups'.
        Picture& name = ui(wordmark, "wordmark", kWordmarkDesign, kWordmarkDesign,
                           [](float s) { return drawWordmark(s); });
        name.startup = true;
        name.popup = true;
    }
    add(dimmer, "dimmer", {4, 4}, Space::Fixed, {4, 4}, 4, [](float) { return drawDimmer(); });
    icon(pauseIcon, "pauseIcon", Icon::pause);
    icon(playIcon, "playIcon", Icon::play);
    icon(restartIcon, "restartIcon", Icon::restart);
    icon(soundOnIcon, "soundOnIcon", Icon::soundOn);
    icon(soundOffIcon, "soundOffIcon", Icon::soundOff);
    icon(hammerIcon, "hammerIcon", Icon::hammer);
    icon(trashIcon, "trashIcon", Icon::trash);
    icon(trashCan, "trashCan", Icon::trashCan);
    ui(trashLid, "trashLid", kIconSize, kIconDesign,
       [](float s) { return drawIcon(Icon::trashLid, s); })
        .get()
        .pieces.front()
        .sprite->pivot = kTrashLidHinge;
    icon(storeIcon, "storeIcon", Icon::store);
    icon(homeIcon, "homeIcon", Icon::home);
    icon(shareIcon, "shareIcon", Icon::share);
    icon(gearIcon, "gearIcon", Icon::gear);
    icon(mailIcon, "mailIcon", Icon::mail);
    icon(chatIcon, "chatIcon", Icon::chat);
    icon(starIcon, "starIcon", Icon::star);
    icon(moreGamesIcon, "moreGamesIcon", Icon::moreGames);
    icon(dailyIcon, "dailyIcon", Icon::daily);
    icon(closeIcon, "closeIcon", Icon::close);
    icon(coinIcon, "coinIcon", Icon::coin);
    icon(cupIcon, "cupIcon", Icon::cup);
    icon(bombIcon, "bombIcon", Icon::bomb);
    // The badge sits on the bomb in the world, half a unit across.
    add(badge, "badge", {56, 56}, Space::World, kBadgeDesign, 0.5f * unit, drawBadge);
    ui(adStrip, "adStrip", {1040, 120}, kAdStripDesign, drawAdStrip, 0.5f).get().popup = true;
    ui(countdownRing, "countdownRing", {300, 300}, kCountdownRingDesign, drawCountdownRing)
        .get()
        .popup = true;
    ui(tipArrow, "tipArrow", kIconSize, kTipArrowDesign, drawTipArrow).get().popup = true;
    ui(toastCapLeft, "toastCapLeft", {60, 120}, {60, 120},
       [](float s) { return drawToastCap(true, s); });
    ui(toastCapRight, "toastCapRight", {60, 120}, {60, 120},
       [](float s) { return drawToastCap(false, s); });

    layOut();
    if (paintNow) {
        paintRest();
    }
}

Art::~Art() = default;

void Art::setScreenSize(int pixelWidth, int pixelHeight) {
    const DrawScale scale = DrawScale::forScreen(pixelWidth, pixelHeight);
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    const std::vector<engine::TextureId> old = std::move(pages_);
    layOut();
    for (Picture& picture : pictures_) {
        if (picture.painted) {
            paint(picture);
        }
    }
    for (const engine::TextureId page : old) {
        backend_->destroyTexture(page);
    }
}

Art::Picture* Art::nextUnpainted(Set set) {
    const auto unpainted = [](bool startup) {
        return [startup](const Picture& picture) {
            return !picture.painted && (picture.startup || !startup);
        };
    };
    auto next = std::find_if(pictures_.begin(), pictures_.end(), unpainted(true));
    if (next == pictures_.end() && set == Set::all) {
        next = std::find_if(pictures_.begin(), pictures_.end(), unpainted(false));
    }
    return next == pictures_.end() ? nullptr : &*next;
}

bool Art::paintNext(Set set) {
    Picture* next = nextUnpainted(set);
    if (next) {
        paint(*next);
    }
    return next != nullptr;
}

void Art::paintRest(Set set) {
    while (paintNext(set)) {
    }
}

int Art::unpainted(Set set) const {
    return static_cast<int>(
        std::count_if(pictures_.begin(), pictures_.end(), [&](const Picture& picture) {
            return !picture.painted && (picture.startup || set == Set::all);
        }));
}

engine::SpriteRef Art::slice(const engine::SpriteRef& sprite, float u0, float u1,
                             glm::vec2 size) const {
    auto made = std::make_shared<engine::Sprite>(*sprite);
    made->name = sprite->name + "-part";
    made->size = size;
    made->opaque = {0, 0, 0, 0};
    std::erase_if(slices_, [](const Slice& slice) { return slice.sprite.expired(); });
    slices_.push_back({made, sprite.get(), u0, u1});
    updateSlices();
    return made;
}

void Art::updateSlices() const {
    for (const Slice& slice : slices_) {
        if (const auto sprite = slice.sprite.lock()) {
            const glm::vec4& uv = slice.from->uv;
            sprite->texture = slice.from->texture;
            sprite->uv = {uv.x + (uv.z - uv.x) * slice.u0, uv.y, uv.x + (uv.z - uv.x) * slice.u1,
                          uv.w};
        }
    }
}

// Sizes every picture for the drawing scale and places its pieces on new, empty atlas pages.
void Art::layOut() {
    std::vector<glm::ivec2> sizes;
    std::vector<int> groups;
    for (Picture& picture : pictures_) {
        float scale = 1.0f;
        if (picture.space != Space::Fixed) {
            const float drawn = picture.space == Space::World ? scale_.world : scale_.interface;
            scale = std::min(drawn, picture.detail) * picture.drawnWidth / picture.design.x;
            // A picture larger than a page is painted smaller.
            const float largest = std::max(picture.design.x, picture.design.y);
            scale = std::min(scale, static_cast<float>(kPageSize - 2 * kPadding - 1) / largest);
        }
        picture.canvasScale = scale;
        const glm::ivec2 pixels = Canvas::pixelsFor(picture.design, scale);
        for (Picture::Piece& piece : picture.pieces) {
            const int x0 = static_cast<int>(std::lround(piece.cut.x * pixels.x));
            const int y0 = static_cast<int>(std::lround(piece.cut.y * pixels.y));
            const int x1 = static_cast<int>(std::lround(piece.cut.z * pixels.x));
            const int y1 = static_cast<int>(std::lround(piece.cut.w * pixels.y));
            piece.offset = {x0, y0};
            piece.rect = {-1, 0, 0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
            sizes.push_back({piece.rect.width, piece.rect.height});
            groups.push_back(picture.popup ? 1 : 0);
        }
    }
    engine::ShelfPacker packer(kPageSize, kPadding);
    std::vector<engine::AtlasRect> placed = packer.pack(sizes);
    if (packer.pages().size() > 1) {
        // Too much for one page: the board and the display keep to one, the popups follow.
        placed = packer.pack(sizes, groups);
    }
    pages_.clear();
    for (const glm::ivec2& page : packer.pages()) {
        pages_.push_back(backend_->createTexture(page.x, page.y, nullptr, true));
    }
    std::size_t next = 0;
    for (Picture& picture : pictures_) {
        for (Picture::Piece& piece : picture.pieces) {
            const engine::AtlasRect& at = placed[next++];
            engine::Sprite& sprite = *piece.sprite;
            sprite.opaque = {0, 0, 0, 0};
            piece.rect = at;
            if (at.page < 0) {
                sprite.texture = 0;
                continue;
            }
            const glm::ivec2 page = packer.pages()[static_cast<std::size_t>(at.page)];
            sprite.texture = pages_[static_cast<std::size_t>(at.page)];
            sprite.uv = {static_cast<float>(at.x) / static_cast<float>(page.x),
                         static_cast<float>(at.y) / static_cast<float>(page.y),
                         static_cast<float>(at.x + at.width) / static_cast<float>(page.x),
                         static_cast<float>(at.y + at.height) / static_cast<float>(page.y)};
        }
    }
    updateSlices();
}

void Art::paint(Picture& picture) {
    const Canvas canvas = picture.draw(picture.canvasScale);
    for (Picture::Piece& piece : picture.pieces) {
        if (piece.rect.page < 0) {
            continue;
        }
        engine::Image part;
        part.width = piece.rect.width;
        part.height = piece.rect.height;
        part.rgba.assign(static_cast<std::size_t>(part.width) * part.height * 4, 0);
        const int x0 = piece.offset.x, y0 = piece.offset.y;
        for (int y = 0; y < part.height && y0 + y < canvas.height(); ++y) {
            const int width = std::min(part.width, canvas.width() - x0);
            const auto from = canvas.image().rgba.begin() +
                              (static_cast<std::ptrdiff_t>(y0 + y) * canvas.width() + x0) * 4;
            std::copy(from, from + width * 4,
                      part.rgba.begin() + static_cast<std::ptrdiff_t>(y) * part.width * 4);
        }
        piece.sprite->opaque = opaquePart(part);
        engine::uploadPadded(*backend_, piece.sprite->texture, piece.rect, part, kPadding);
    }
    picture.painted = true;
}

}  // namespace game::art
