// Downloads through the desktop backend against a server on 127.0.0.1 that the test runs: the
// body arrives whole, every failure comes back as an error text with no body, only http and
// https are spoken (also where a redirect points), and dropping a download that hangs cancels it.
// Also the decoding of downloaded pictures.

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION

#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <engine/platform/Download.hpp>
#include <engine/platform/DownloadedPicture.hpp>

#include "engine/LocalHttpServer.hpp"

namespace {

using testing::HasSubstr;
using testsupport::LocalHttpServer;

// Polls as a frame loop would, within a bound far above any of these downloads.
void waitUntilDone(const engine::Download& download) {
    // At least a millisecond a round, so the bound is ten seconds or a little more.
    for (int i = 0; i < 10'000 && !download.done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(download.done()) << "the download did not finish";
}

// A plain reply: no redirect target, and both flags at the values that only /unsized.txt and /hang
// change.
LocalHttpServer::Reply text(int status, std::string body) {
    return {status, "text/plain", std::move(body), {}, true, false};
}

class DownloadTest : public testing::Test {
  protected:
    // /sized.txt and /unsized.txt carry the same 3000 bytes and differ in one flag, so the size
    // limit is tried on both kinds of reply. The server is a member of the fixture and so outlives
    // the downloads, which are locals of the tests.
    LocalHttpServer server{{
        {"/hello.txt", text(200, "hello, world")},
        {"/unsized.txt", {200, "text/plain", std::string(3000, 'x'), {}, false, false}},
        {"/sized.txt", text(200, std::string(3000, 'x'))},
        {"/gone", text(404, "no such file")},
        {"/broken", text(500, "the server fell over")},
        {"/to-file", {302, "text/plain", "", "file:///etc/passwd", true, false}},
        {"/to-hello", {302, "text/plain", "", "/hello.txt", true, false}},
        {"/hang", {200, "", "", {}, true, true}},
    }};
};

TEST_F(DownloadTest, a_served_file_arrives_whole_also_through_a_redirect) {
    // Both paths must end in the same body. The redirect names only a path, so it has to be
    // resolved against the server that sent it.
    for (const char* path : {"/hello.txt", "/to-hello"}) {
        const auto download = engine::startDownload(server.url(path));
        waitUntilDone(*download);
        EXPECT_TRUE(download->result().ok()) << path << ": " << download->result().error;
        EXPECT_EQ(std::string(download->result().body.begin(), download->result().body.end()),
                  "hello, world")
            << path;
    }
}

TEST_F(DownloadTest, every_failure_is_an_error_text_with_no_body) {
    // The first value is the limit in bytes; the bodies of 3000 are three times that.
    const engine::DownloadLimits small{1000, 2000, 2000};
    // Empty limits mean the defaults. The hanging case allows 8 MiB but lowers the last limit to
    // 300, so time and not size ends it. Its text lacks the first letter so that it matches with a
    // capital or a small t. For the closed port only the host is looked for, as the rest of the
    // wording is left open.
    const struct {
        std::string url;
        engine::DownloadLimits limits;
        const char* error;
    } cases[] = {
        {server.url("/gone"), {}, "HTTP status 404"},
        {server.url("/broken"), {}, "HTTP status 500"},
        {server.url("/sized.txt"), small, "larger than 1000 bytes"},
        {server.url("/unsized.txt"), small, "larger than 1000 bytes"},
        {server.url("/to-file"), {}, "file"},
        {server.url("/hang"), {8u << 20, 2000, 300}, "imed out"},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/x",
         {},
         "127.0.0.1"},
    };
    for (const auto& c : cases) {
        const auto download = engine::startDownload(c.url, c.limits);
        waitUntilDone(*download);
        EXPECT_FALSE(download->result().ok()) << c.url;
        EXPECT_THAT(download->result().error, HasSubstr(c.error)) << c.url;
        // Holds for the oversized replies and the HTTP errors too, although the server does send a
        // body with them.
        EXPECT_TRUE(download->result().body.empty()) << c.url;
    }
}

TEST(DownloadUrls, only_http_and_https_urls_are_fetched) {
    const struct {
        const char* url;
        bool downloadable;
    } cases[] = {
        {"http://example.org/a.png", true},
        {"HTTPS://example.org/a.png?x=1", true},
        {"file:///etc/passwd", false},
        {"ftp://example.org/a.png", false},
        {"mailto:someone@example.org", false},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"https://example.org/a b.png", false},
        {"https://example.org/a\n.png", false},
        {"/relative/a.png", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::isDownloadableUrl(c.url), c.downloadable) << c.url;
    }
    const auto refused = engine::startDownload("file:///etc/passwd");
    // Checked without waiting: a refused URL gives a download that is already finished when it is
    // returned.
    ASSERT_TRUE(refused->done());
    EXPECT_EQ(refused->result().error, "only http and https URLs are downloaded");
}

TEST_F(DownloadTest, dropping_a_download_that_waits_for_an_answer_cancels_it) {
    auto download = engine::startDownload(server.url("/hang"));
    // Gives the worker time to reach the server, so that the drop below meets a request under way
    // and not one that has yet to start.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(download->done());
    // The result can be read before the download has finished and then carries this text.
    EXPECT_EQ(download->result().error, "not finished");
    download.reset();  // returns once the worker has stopped: a hang here fails by timeout
}

// The bytes of a JPEG file of width x height grey pixels.
std::string jpegBytes(int width, int height) {
    // Three bytes a pixel, so a 3 x 2 picture takes 18 bytes.
    const std::vector<std::uint8_t> grey(static_cast<std::size_t>(width * height * 3), 128);
    std::string out;
    // The library hands over the file in pieces, possibly many, and passes the string back as the
    // context, so the callback must append and not assign. The 90 is the JPEG quality.
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &out, width, height, 3, grey.data(), 90);
    return out;
}

TEST(DownloadedPicture, a_png_or_jpeg_decodes_and_anything_else_is_refused_with_a_reason) {
    const std::string png = testsupport::pngBytes(3, 2);
    // The span only points into the string, so the string has to live until the decoding is done.
    const auto bytes = [](const std::string& text) {
        return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    };
    for (const std::string& file : {png, jpegBytes(3, 2)}) {
        const engine::DecodedPicture picture = engine::decodePicture(bytes(file));
        ASSERT_TRUE(picture.image) << picture.error;
        EXPECT_EQ(picture.image->width, 3);
        EXPECT_EQ(picture.image->height, 2);
        // Four bytes a pixel for both files, although the JPEG was written from three: 3 x 2 x 4 =
        // 24.
        EXPECT_EQ(picture.image->rgba.size(), 3u * 2u * 4u);
    }

    // A PNG header that claims 100000 x 1 pixels.
    std::string huge = png;
    // In a PNG the width is stored at bytes 16 to 19, highest byte first: 0x000186a0 is 100000.
    // The height is left at the 2 of the small picture, so the width alone breaks the limit.
    huge[16] = 0;
    huge[17] = 1;
    huge[18] = static_cast<char>(0x86);
    huge[19] = static_cast<char>(0xa0);
    // The first 40 bytes of the PNG keep its signature and its complete header, so it is
    // recognised as a picture and fails only later, in decoding. That is why its reason differs
    // from that of the web page.
    const struct {
        std::string bytes;
        const char* error;
    } refused[] = {
        {"", "not a PNG or JPEG picture"},
        {"<html>not found</html>", "not a PNG or JPEG picture"},
        {png.substr(0, 40), "cannot be decoded"},
        {huge, "at most 4096 on a side"},
    };
    for (const auto& c : refused) {
        const engine::DecodedPicture result = engine::decodePicture(bytes(c.bytes));
        EXPECT_FALSE(result.image) << c.error;
        EXPECT_THAT(result.error, HasSubstr(c.error));
    }
}

}  // namespace
