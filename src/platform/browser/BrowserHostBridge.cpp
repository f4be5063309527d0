/*
 * Passes the game's requests on to the page's script: the small EM_JS functions turn C strings
 * into JavaScript strings and call helpers on Module.page. Sharing takes several steps: the
 * picture is read into memory, handed over with its texts in one call, and the helper's answer
 * decides which message the player sees. Toasts and screen captures stay in the game and do not
 * reach the page.
 */
#include <string>

#include <emscripten/emscripten.h>

#include <engine/core/Log.hpp>
#include <engine/platform/OpenUrl.hpp>
#include <engine/platform/ReadFile.hpp>
#include <platform/browser/BrowserHostBridge.hpp>

namespace engine {

namespace {

// Far above a PNG of the largest canvas; a larger file is not a picture the game made.
constexpr std::size_t kMaxSharedPictureBytes = 64u * 1024u * 1024u;

// The page's share helper (page.js): returns 1 when the browser's share sheet was asked, 0 when
// the picture was downloaded and the text copied instead.
EM_JS(int, pageShare,
      (const char* text, const char* url, const char* subject, const char* type,
       const std::uint8_t* picture, int pictureSize, const char* pictureName),
      {
          return Module.page.share(UTF8ToString(text), UTF8ToString(url), UTF8ToString(subject),
                                   UTF8ToString(type), HEAPU8.slice(picture, picture + pictureSize),
                                   UTF8ToString(pictureName));
      });
EM_JS(void, pageOpenTab, (const char* url), { Module.page.openTab(UTF8ToString(url)); });
EM_JS(void, pageDescribeScreen, (const char* text),
      { Module.page.describeScreen(UTF8ToString(text)); });
EM_JS(void, pageVibrate, (int milliseconds), { Module.page.vibrate(milliseconds); });
EM_JS(void, pageBackCloses, (int closes), { Module.page.backCloses(closes ? true : false); });

}  // namespace

void BrowserHostBridge::share(const ShareRequest& request) {
    std::string picture;
    if (!request.image.empty()) {
        // A picture that cannot be read, or is over the limit, ends the share here, before the
        // page has been given even the text.
        ReadFileResult read = readRegularFile(request.image, kMaxSharedPictureBytes);
        if (!read.ok()) {
            log::error("cannot share the picture: cannot read " + read.error);
            toast(text("share_not_saved", "Could not save the picture"));
            return;
        }
        picture = std::move(read.bytes);
    }
    // The bytes and strings need to live only until this call returns: pageShare slices a copy of
    // the picture out of the heap and converts the texts. Without a picture the slice and the name
    // are empty.
    const bool sheet =
        pageShare(request.text.c_str(), request.url.c_str(), request.subject.c_str(),
                  request.type.c_str(), reinterpret_cast<const std::uint8_t*>(picture.data()),
                  static_cast<int>(picture.size()), request.image.filename().string().c_str()) != 0;
    if (sheet) {
        return;
    }
    if (picture.empty()) {
        toast(text("share_text_copied", "Text copied to the clipboard"));
        return;
    }
    // A text without the {0} mark is shown unchanged; otherwise its three characters give way to
    // the folder, as in "Picture saved in Downloads".
    std::string saved = text("share_saved", "Picture saved in {0}");
    if (const std::size_t at = saved.find("{0}"); at != std::string::npos) {
        saved.replace(at, 3, "Downloads");
    }
    toast(saved);
}

void BrowserHostBridge::toast(std::string_view text) {
    showInGame(text);
}

bool BrowserHostBridge::openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        log::warning("refused to open a link that is not http, https or mailto");
        return false;
    }
    // A string_view need not end in a zero byte, which UTF8ToString reads up to, so a std::string
    // is made first. The page's helper reports nothing back, so true means only that the link was
    // handed over.
    pageOpenTab(std::string(url).c_str());
    return true;
}

void BrowserHostBridge::captureScreen(std::string_view fileName) {
    captureInEngine(fileName);
}

void BrowserHostBridge::describeScreen(std::string_view text) {
    pageDescribeScreen(std::string(text).c_str());
}

void BrowserHostBridge::vibrate(int milliseconds) {
    pageVibrate(milliseconds);
}

void BrowserHostBridge::setBackCloses(bool closes) {
    pageBackCloses(closes ? 1 : 0);
}

}  // namespace engine
