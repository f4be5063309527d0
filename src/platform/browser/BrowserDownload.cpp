// The browser's downloads: the page's fetch (see the page's download helpers), which the browser
// runs beside the game; done() asks the page each frame and takes the body once it is in.
#include <cstdint>
#include <memory>
#include <string>

#include <emscripten/emscripten.h>

#include <engine/platform/Download.hpp>

namespace engine {

namespace {

// State: 0 under way, 1 done with a body, 2 failed (the reason from pageCopyDownloadError).
EM_JS(int, pageStartDownload, (const char* url, double maxBytes, double timeoutMs),
      { return Module.page.startDownload(UTF8ToString(url), maxBytes, timeoutMs); });
EM_JS(int, pageDownloadState, (int download), { return Module.page.downloadState(download); });
EM_JS(int, pageDownloadSize, (int download), { return Module.page.downloadBody(download).length; });
// Writes the whole body, so `into` must have room for pageDownloadSize bytes.
EM_JS(void, pageCopyDownload, (int download, std::uint8_t* into),
      { HEAPU8.set(Module.page.downloadBody(download), into); });
// The byte length leaves out the closing zero, so one is added: "no" needs 3.
EM_JS(int, pageDownloadErrorSize, (int download),
      { return lengthBytesUTF8(Module.page.downloadError(download)) + 1; });
EM_JS(void, pageCopyDownloadError, (int download, char* into, int size),
      { stringToUTF8(Module.page.downloadError(download), into, size); });
EM_JS(void, pageEndDownload, (int download), { Module.page.endDownload(download); });

// Owns one download on the page by its handle. It cannot be copied, as two owners would each end
// the same download. The outcome is kept in mutable members because done(), though const, fetches
// it on the first call that finds the download finished.
class FetchDownload final : public Download {
  public:
    explicit FetchDownload(int handle) : handle_(handle) {}
    // Also ends a download that is dropped while still under way.
    ~FetchDownload() override { pageEndDownload(handle_); }
    FetchDownload(const FetchDownload&) = delete;
    FetchDownload& operator=(const FetchDownload&) = delete;

    bool done() const override {
        // Once the outcome is copied the page is not asked again, as its download has been ended.
        if (done_) {
            return true;
        }
        switch (pageDownloadState(handle_)) {
            case 0:
                return false;
            case 1:
                // Sized first, because the page copies straight into this memory.
                result_.body.resize(static_cast<std::size_t>(pageDownloadSize(handle_)));
                pageCopyDownload(handle_, result_.body.data());
                break;
            default:
                result_.error.resize(static_cast<std::size_t>(pageDownloadErrorSize(handle_)));
                pageCopyDownloadError(handle_, result_.error.data(),
                                      static_cast<int>(result_.error.size()));
                // Cuts off the closing zero that stringToUTF8 wrote, which would otherwise count
                // as part of the string.
                result_.error.resize(result_.error.find('\0'));
                if (result_.error.empty()) {
                    result_.error = "the download failed";
                }
                break;
        }
        done_ = true;
        // Only after the copying above, which still reads the body or the error from the page.
        pageEndDownload(handle_);
        return true;
    }

    // Before done() has returned true this is the "not finished" error, never a half-filled
    // result.
    const DownloadResult& result() const override { return done_ ? result_ : notFinished_; }

  private:
    int handle_;
    mutable bool done_ = false;
    mutable DownloadResult result_;
    DownloadResult notFinished_{{}, "not finished"};
};

}  // namespace

std::unique_ptr<Download> startDownload(std::string_view url, const DownloadLimits& limits) {
    // A refused URL never reaches the page.
    if (!isDownloadableUrl(url)) {
        return failedDownload("only http and https URLs are downloaded");
    }
    // A string_view need not end in a zero, and UTF8ToString reads up to one. The limits go over
    // as doubles, which JavaScript takes as plain numbers, exact up to 2^53.
    const std::string address(url);
    return std::make_unique<FetchDownload>(
        pageStartDownload(address.c_str(), static_cast<double>(limits.maxBytes),
                          static_cast<double>(limits.totalTimeoutMs)));
}

}  // namespace engine
