// Fetching a file over HTTP or HTTPS in the background, for pictures from online services. A
// download works on its own (a worker thread on the desktop, the browser's fetch in a browser)
// while the game polls done() once per frame; nothing of it runs on the game's objects. Only
// http and https are spoken, also across redirects, and a download never reads more than its
// size cap or takes longer than its timeouts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DownloadLimits {
    std::size_t maxBytes = 8u * 1024u * 1024u;
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
};

// What a finished download brought: the body, or an error text that says why there is none
// (no server, a refused connection, a timeout, an HTTP status of 400 or more, a body over the
// cap, a URL that is not http or https).
struct DownloadResult {
    std::vector<std::uint8_t> body;
    std::string error;
    bool ok() const { return error.empty(); }
};

class Download {
  public:
    // A download still under way is cancelled; the destructor returns once its work has stopped
    // (within a fraction of a second), so no thread outlives it.
    virtual ~Download() = default;

    // True once the result is in; it never goes back.
    virtual bool done() const = 0;
    // The result, once done(); empty with the error "not finished" before.
    virtual const DownloadResult& result() const = 0;
};

// True for an http:// or https:// URL (scheme in any case) with a host and no control
// characters or spaces.
bool isDownloadableUrl(std::string_view url);

// A download that is done at once with this error, for a request refused before it starts.
std::unique_ptr<Download> failedDownload(std::string error);

// Starts fetching `url` (a refused URL gives a failed download). Defined by the platform the
// program is linked with (libcurl on the desktop, the browser's fetch in a browser).
std::unique_ptr<Download> startDownload(std::string_view url, const DownloadLimits& limits = {});

}  // namespace engine
