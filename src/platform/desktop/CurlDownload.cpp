// The desktop's downloads: libcurl's multi interface driven on one worker thread per download.
// The worker waits on the sockets in short slices and is woken at once by a cancel, so the
// destructor that cancels and joins returns within a fraction of a second.

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include <curl/curl.h>

#include <engine/platform/Download.hpp>

namespace engine {

namespace {

// The longest single wait in run() before it looks at cancelled_ again.
constexpr int kPollSliceMs = 100;

// libcurl's global set-up has to be finished before a handle is made. Where several threads start
// their first downloads together, call_once holds the others back until it is.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One transfer and the thread that drives it. begin() is called once; from then on the worker uses
// the curl handles until it is joined, and the callbacks run on it too, from inside
// curl_multi_perform. The handles keep a pointer to this object, so it must stay at one address.
class CurlDownload final : public Download {
  public:
    CurlDownload(std::string url, const DownloadLimits& limits)
        : url_(std::move(url)), limits_(limits) {}

    // The order matters. The flag is set before the wake-up, so that the woken worker sees it, and
    // the join comes before the handles are touched, since the worker is still using them. The
    // easy handle then leaves the multi handle before either is freed. After a failed begin()
    // there may be no thread or a null handle, hence the checks.
    ~CurlDownload() override {
        cancelled_.store(true);
        if (multi_) {
            curl_multi_wakeup(multi_);
        }
        if (worker_.joinable()) {
            worker_.join();
        }
        if (multi_ && easy_) {
            curl_multi_remove_handle(multi_, easy_);
        }
        if (easy_) {
            curl_easy_cleanup(easy_);
        }
        if (multi_) {
            curl_multi_cleanup(multi_);
        }
    }

    // Sets the transfer up and starts the worker; on failure the download is done with an error.
    void begin() {
        initialiseCurlOnce();
        easy_ = curl_easy_init();
        multi_ = curl_multi_init();
        if (!easy_ || !multi_) {
            finishWith("the download library could not start");
            return;
        }
        configure();
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) {
            finishWith("the download library could not start");
            return;
        }
        // std::thread throws when the system has no thread to give; caught here, it becomes a
        // finished download with an error.
        try {
            worker_ = std::thread([this] { run(); });
        } catch (const std::system_error& error) {
            finishWith(std::string("no thread for the download: ") + error.what());
        }
    }

    bool done() const override { return done_.load(std::memory_order_acquire); }
    // Until done_ is set the caller gets a fixed placeholder, because the worker may still be
    // writing result_.
    const DownloadResult& result() const override {
        static const DownloadResult notFinished{{}, "not finished"};
        return done() ? result_ : notFinished;
    }

  private:
    void configure() {
        const auto maxBytes = static_cast<curl_off_t>(limits_.maxBytes);
        curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
        // Plain web transfers only, also where a redirect leads: curl also speaks file://,
        // ftp://, smb:// and more.
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
        // This stops a file whose announced size is too large; onBody counts the bytes that really
        // arrive, for a server that announces none.
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, maxBytes);
        // Keeps libcurl from using signals for its timeouts, which would not suit a program with
        // several threads.
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Quonterra/" QUONTERRA_VERSION);
        // libcurl writes into this buffer during the transfer, so it is a member and outlives the
        // handle.
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_.data());
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlDownload::onBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        // The progress callback is off by default; without this line onProgress would not be
        // called.
        curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &CurlDownload::onProgress);
        curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    }

    // The worker: drives the transfer until it ends or is cancelled.
    void run() {
        CURLcode code = CURLE_OK;
        while (!cancelled_.load()) {
            int running = 0;
            if (curl_multi_perform(multi_, &running) != CURLM_OK) {
                code = CURLE_FAILED_INIT;
                break;
            }
            if (running == 0) {
                int left = 0;
                // The multi handle holds a single transfer, so the finished message found here
                // carries its result.
                while (const CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                    if (message->msg == CURLMSG_DONE) {
                        code = message->data.result;
                    }
                }
                break;
            }
            curl_multi_poll(multi_, nullptr, 0, kPollSliceMs, nullptr);
        }
        // The cancel is tested first because a transfer stopped by onProgress also ends with an
        // error code. In the same way onBody's refusal reaches here as a plain write error, and
        // tooLarge_ gives the real reason.
        if (cancelled_.load()) {
            finishWith("the download was cancelled");
        } else if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
            finishWith("the file is larger than " + std::to_string(limits_.maxBytes) + " bytes");
        } else if (code != CURLE_OK) {
            // The buffer has the more exact message, but libcurl may leave it empty; the general
            // text for the code then stands in.
            finishWith(errorText_[0] != '\0' ? std::string(errorText_.data())
                                             : std::string(curl_easy_strerror(code)));
        } else {
            // To libcurl an answer such as 404 is a completed transfer, so the status is checked
            // here: 204 gives an empty error, 404 gives "HTTP status 404" and loses its body in
            // finishWith.
            long status = 0;
            curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
            finishWith(status >= 200 && status < 300 ? std::string()
                                                     : "HTTP status " + std::to_string(status));
        }
    }

    // Everything in result_ is written before done_ is set; the release store pairs with the
    // acquire load in done(), so a reader that sees true also sees the whole result.
    void finishWith(std::string error) {
        result_.error = std::move(error);
        if (!result_.ok()) {
            result_.body.clear();
        }
        done_.store(true, std::memory_order_release);
    }

    static std::size_t onBody(char* data, std::size_t size, std::size_t items, void* self) {
        auto& download = *static_cast<CurlDownload*>(self);
        const std::size_t count = size * items;
        // With a limit of 1000 bytes and 900 held, a piece of 100 still fits, while one of 101 is
        // refused whole.
        if (download.result_.body.size() + count > download.limits_.maxBytes) {
            download.tooLarge_ = true;
            return 0;  // a short count ends the transfer
        }
        download.result_.body.insert(download.result_.body.end(), data, data + count);
        return count;
    }

    // A non-zero return makes libcurl abort the transfer, so a cancel also takes effect inside
    // curl_multi_perform.
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<CurlDownload*>(self)->cancelled_.load() ? 1 : 0;
    }

    std::string url_;
    DownloadLimits limits_;
    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    std::array<char, CURL_ERROR_SIZE> errorText_{};
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> done_{false};
    bool tooLarge_ = false;  // written and read by the worker only
    DownloadResult result_;  // the worker's until done_ is set, then the reader's
    std::thread worker_;
};

}  // namespace

// Does not return null: a refused URL or a failed start also comes back as a download, with the
// reason in its result.
std::unique_ptr<Download> startDownload(std::string_view url, const DownloadLimits& limits) {
    if (!isDownloadableUrl(url)) {
        return failedDownload("only http and https URLs are downloaded");
    }
    auto download = std::make_unique<CurlDownload>(std::string(url), limits);
    download->begin();
    return download;
}

}  // namespace engine
