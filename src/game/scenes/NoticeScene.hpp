// The notice scene: what a second copy of the game shows when another copy already runs with its
// data folder (on the desktop, another window; in the browser, another tab of the page). The
// game's background, a card that says so, and an "OK" button that closes the window. It reads
// and writes no stored progress.
#pragma once

namespace engine {
class Scene;
}

namespace game {

namespace art {
class Art;
}

// Layout of the notice's card, in reference pixels of the 1080 x 1920 layout (the canvas's
// centre is the origin).
namespace NoticeLayout {
inline constexpr float kCardWidth = 800.0f;
inline constexpr float kCardHeight = 700.0f;
// Widest a line may be: the card's white face less a margin on each side.
inline constexpr float kTextWidth = 640.0f;
inline constexpr float kOkButtonY = -215.0f;
}  // namespace NoticeLayout

// Where the other copy runs, which the notice names.
enum class OtherCopy { Window, Tab };

void buildNoticeScene(engine::Scene& scene, const art::Art& art, OtherCopy other);

}  // namespace game
