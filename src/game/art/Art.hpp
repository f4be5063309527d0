// The game's sprites and sound effects, made in code; the sprites are painted for the size they
// are drawn at on the drawing surface and packed into a few atlas textures.
//
// World sprites are sized in world units (a tile spacing is 0.9). Interface sprites are sized in
// reference pixels of the 1080 x 1920 layout. Pictures meant for tinting are drawn white. Those
// sizes never change: a new surface size repaints the pictures at more or fewer pixels, into the
// same Sprite objects (new textures and texture rectangles), and frees the old textures.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include <engine/audio/AudioClip.hpp>
#include <engine/render/RenderBackend.hpp>
#include <engine/render/Sprite.hpp>
#include <game/art/SoundEffects.hpp>

namespace game::art {

// How many times as large as on the 1080 x 1920 reference surface the sprites are drawn: world
// sprites as the camera fits the board's width, interface sprites as the canvas scales its
// reference layout (on a wide screen, as the wide arrangement shows them).
struct DrawScale {
    float world = 1.0f;
    float interface = 1.0f;

    static DrawScale forScreen(int pixelWidth, int pixelHeight);
    bool operator==(const DrawScale&) const = default;
};

class Art {
  public:
    // Which pictures a call paints: those of the start-up screens (the background, the dice, the
    // pill, the bar and the wordmark), or all.
    enum class Set { startup, all };

    // Lays the pictures out for a drawing surface of `screen` pixels and paints them all, or
    // with `paintNow` false none: paintNext() then paints them one at a time, so that a host can
    // spread the work over the turns of its loop. Until painted, a picture shows nothing.
    explicit Art(engine::RenderBackend& backend, glm::ivec2 screen = {1080, 1920},
                 bool paintNow = true);
    Art(const Art&) = delete;
    Art& operator=(const Art&) = delete;
    ~Art();

    // Repaints for a drawing surface of a new size, when that changes the drawing scale.
    void setScreenSize(int pixelWidth, int pixelHeight);
    // Paints the next picture of `set` not painted yet, the start-up screens' first; false when
    // none was left.
    bool paintNext(Set set = Set::all);
    // Paints every picture of `set` not painted yet.
    void paintRest(Set set = Set::all);
    // How many pictures of `set` are not painted yet.
    int unpainted(Set set = Set::all) const;
    bool paintedAll() const { return unpainted() == 0; }
    const DrawScale& drawScale() const { return scale_; }
    // The atlas textures the sprites use.
    const std::vector<engine::TextureId>& textures() const { return pages_; }
    // A sprite of `size` showing the part u0..u1 (fractions of the width) of one of these
    // sprites, kept in step with its repaints.
    engine::SpriteRef slice(const engine::SpriteRef& sprite, float u0, float u1,
                            glm::vec2 size) const;

    // World sprites.
    engine::SpriteRef background;  // the screen's gradient, 1 x 1
    engine::SpriteRef boardFrame;  // the board panel with its 5 x 5 cells, 1 x 1
    // The board's soft shadow, 1 x 1 drawn 1.1 times the board's size around it: four strips
    // (top, bottom, left, right) that leave out the middle, which the opaque board hides. Each
    // strip's pivot puts it in its place when drawn at the shadow's position.
    std::array<engine::SpriteRef, 4> boardShadow;
    engine::SpriteRef tile;                      // a plain square of one tile (drawn invisible)
    std::array<engine::SpriteRef, 8> diceFaces;  // by value - 1; 8 is the bomb; 0.8 x 0.8
    engine::SpriteRef rotateIndicator;           // translucent ring behind a pair, 1.6 x 1.6
    engine::SpriteRef bombToken;                 // the bomb at its place, 0.8 x 0.8
    engine::SpriteRef particle;                  // a white and gold sparkle, 0.6 x 0.6
    engine::SpriteRef ring;                      // a white ring to tint, 0.9 x 0.9
    engine::SpriteRef shard;                     // a white chip of a die to tint, 0.1 x 0.1
    engine::SpriteRef crack;                     // white cracks to tint, 0.3 x 0.3
    engine::SpriteRef rowHighlight;              // a glowing frame over a row, 4.5 x 0.9
    engine::SpriteRef tileCursor;                // the keyboard's frame over a tile, 0.9 x 0.9
    engine::SpriteRef dropTarget;                // a lit tile with its glow, 1 x 1
    engine::SpriteRef spawnSpot;                 // the pad under the compound, 2.2 x 1.4

    // Interface sprites, white unless they say otherwise.
    engine::SpriteRef card;         // a popup card with its shadow, 860 x 980
    engine::SpriteRef tallCard;     // the settings card, 860 x 1120
    engine::SpriteRef resultCard;   // the game-over card, 860 x 1220
    engine::SpriteRef wideCard;     // the pause window's card, 720 x 680
    engine::SpriteRef storeCard;    // 960 x 1300
    engine::SpriteRef button;       // a pill, 420 x 140
    engine::SpriteRef toolButton;   // a shorter pill for the tools under the board, 340 x 140
    engine::SpriteRef listButton;   // a long pill for a screen's rows, 680 x 130
    engine::SpriteRef mainButton;   // the large pill of a popup's main action, 560 x 150
    engine::SpriteRef dotTrack;     // the strip under a paged view's dots, 176 x 52
    engine::SpriteRef roundButton;  // 150 x 150
    engine::SpriteRef topBar;       // 1040 x 170
    engine::SpriteRef wordmark;     // coloured: the logo's name, 900 x 200
    engine::SpriteRef dimmer;       // a plain square to tint black, 4 x 4
    engine::SpriteRef pauseIcon;    // icons: 96 x 96
    engine::SpriteRef playIcon;
    engine::SpriteRef restartIcon;
    engine::SpriteRef soundOnIcon;
    engine::SpriteRef soundOffIcon;
    engine::SpriteRef hammerIcon;
    engine::SpriteRef trashIcon;
    engine::SpriteRef trashCan;  // the trash icon in two: the can, and the lid turning at its
    engine::SpriteRef trashLid;  // hinge (the sprite's pivot), both on the icon's square
    engine::SpriteRef storeIcon;
    engine::SpriteRef homeIcon;
    engine::SpriteRef shareIcon;
    engine::SpriteRef gearIcon;
    engine::SpriteRef mailIcon;
    engine::SpriteRef chatIcon;
    engine::SpriteRef switchOn;  // the settings' master switch, 120 x 68
    engine::SpriteRef switchOff;
    engine::SpriteRef starIcon;
    engine::SpriteRef moreGamesIcon;
    engine::SpriteRef dailyIcon;  // a calendar page
    engine::SpriteRef closeIcon;
    engine::SpriteRef coinIcon;       // coloured: a gold coin, 96 x 96
    engine::SpriteRef cupIcon;        // coloured: a gold cup, 96 x 96
    engine::SpriteRef bombIcon;       // coloured: a small bomb for the badge, 96 x 96
    engine::SpriteRef badge;          // coloured: a red count badge, 56 x 56
    engine::SpriteRef adStrip;        // the house banner, 1040 x 120
    engine::SpriteRef countdownRing;  // the rewarded card's ring, 300 x 300
    engine::SpriteRef tipArrow;       // the interstitial tip's arrow, 96 x 96
    engine::SpriteRef toastCapLeft;   // the round ends of a toast's label, 60 x 120
    engine::SpriteRef toastCapRight;

    // By effect number (SoundEffect).
    std::array<engine::AudioClipRef, kSoundEffectCount> soundEffects;

  private:
    struct Picture;
    struct Slice;

    void layOut();
    Picture* nextUnpainted(Set set);
    void paint(Picture& picture);
    void updateSlices() const;

    engine::RenderBackend* backend_;
    DrawScale scale_;
    std::vector<Picture> pictures_;
    // Bookkeeping of the slices handed out, which follow repaints.
    mutable std::vector<Slice> slices_;
    std::vector<engine::TextureId> pages_;
};

}  // namespace game::art
