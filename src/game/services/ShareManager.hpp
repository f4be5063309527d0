// The sharing and feedback operations the screens' buttons call: the promotional picture copied
// into the data folder as share.png (at the first share, and again only when the file there is
// not a whole PNG), the feedback mail (a prepared mailto: link to the configured address), and
// the hooks that share nothing.
#pragma once

#include <string>
#include <string_view>

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>

namespace game {

class ShareManager : public engine::ComponentOf<ShareManager> {
  public:
    static inline engine::Instance<ShareManager> instance;
    // The picture resource written as share.png.
    static constexpr std::string_view kPictureName = "xuanchuantu3";

    std::string imagePath;     // the data folder's share.png, set when the component wakes
    std::string feedbackMail;  // a bare address (name@host), from the settings

    // Sets instance and imagePath. share.png is not made here: painting, encoding and writing it
    // would hold up the first picture of the game, so the first share makes it (preparePicture).
    void awake() override;
    // Writes the promotional picture as share.png unless a whole PNG is there (a file cut short,
    // a link or anything else in its place is replaced), and lets the drawn picture go. A picture
    // that could not be written is tried again at the next call: every share makes one.
    void preparePicture();

    // Opens "mailto:" + feedbackMail with the subject "Quonterra feedback_Feedback" and the body
    // "from Android", both percent-encoded; an empty or malformed address opens nothing and logs.
    void SendEmail();
    // Logs the error line "本地分享" and reads the "share_title" text; shares nothing.
    void ShareNative();
    void ShareInsgram() {}
    void Share(const std::string&) {}
    void SetChineseState() { chinese_ = true; }

    // The feedback link for an address; empty when the address is not name@host.
    static std::string feedbackLink(std::string_view address);

  private:
    bool chinese_ = false;  // set by SetChineseState; nothing reads it
};

}  // namespace game
