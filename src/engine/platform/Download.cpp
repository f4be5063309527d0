/*
 * Decides which URLs may be downloaded and supplies the ready-made failure for the others.
 */
#include <algorithm>
#include <string>
#include <utility>

#include <engine/platform/Download.hpp>
#include <engine/platform/OpenUrl.hpp>

namespace engine {

namespace {

bool isWebScheme(std::string_view url) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // Without a colon the whole text is taken as the scheme, so a bare "http" passes here; this
    // check alone does not prove a URL.
    std::string scheme(url.substr(0, url.find(':')));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), lower);
    return scheme == "http" || scheme == "https";
}

// Finished from construction on and with no work behind it. The error must not be empty, since
// DownloadResult::ok() would then report success with an empty body.
class FailedDownload final : public Download {
  public:
    explicit FailedDownload(std::string error) { result_.error = std::move(error); }
    bool done() const override { return true; }
    const DownloadResult& result() const override { return result_; }

  private:
    DownloadResult result_;
};

}  // namespace

bool isDownloadableUrl(std::string_view url) {
    return isWebScheme(url) && isOpenableUrl(url) && url.find(' ') == std::string_view::npos;
}

std::unique_ptr<Download> failedDownload(std::string error) {
    return std::make_unique<FailedDownload>(std::move(error));
}

}  // namespace engine
