// The graph utilities: the picture query for every combination of options, the JSON readers on
// answers of the expected shape and of others, and the picture download against a server on
// 127.0.0.1 that the test runs (frames are driven until the download's object is gone).

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <engine/render/null/NullRenderBackend.hpp>
#include <game/services/GraphUtil.hpp>

#include "engine/LocalHttpServer.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"

namespace {

using engine::log::Level;
using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testsupport::LocalHttpServer;

// Checks three helpers that need no engine by feeding them tables of inputs, then runs
// LoadImgFromURL against a local server while the test drives the frames. The download works on
// its own thread and is tied to a game object, whose disappearance tells the tests that it has
// finished or failed. Errors are read from a log capture, which has to exist before the call it
// observes.
TEST(GraphUtil, the_picture_query_adds_each_given_option_in_order_after_g) {
    // Empty braces mean that an option is not given, which is not the same as zero: the 0 and -1
    // of the seventh case are written into the query unchanged. The "?g" appears only when at
    // least one option follows it.
    const struct {
        std::optional<int> width;
        std::optional<int> height;
        const char* type;
        bool onlyURL;
        const char* query;
    } cases[] = {
        {{}, {}, "", false, "/42/picture"},
        {100, {}, "", false, "/42/picture?g&width=100"},
        {{}, 80, "", false, "/42/picture?g&height=80"},
        {{}, {}, "large", false, "/42/picture?g&type=large"},
        {{}, {}, "", true, "/42/picture?g&redirect=false"},
        {100, 80, "", false, "/42/picture?g&width=100&height=80"},
        {0, -1, "square", true, "/42/picture?g&width=0&height=-1&type=square&redirect=false"},
        {{}, 80, "normal", true, "/42/picture?g&height=80&type=normal&redirect=false"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::GraphUtil::GetPictureQuery("42", c.width, c.height, c.type, c.onlyURL),
                  c.query);
    }
    EXPECT_EQ(game::GraphUtil::GetPictureQuery("me"), "/me/picture");
}

TEST(GraphUtil, the_picture_url_is_read_where_the_answer_has_one_and_none_otherwise) {
    // An answer without a picture is a normal one and gives no url silently. Once a picture is
    // there but its data or url is missing or of another type, or the answer is no object at all,
    // the result is still none but one error is logged.
    const struct {
        const char* answer;
        std::optional<std::string> url;
        bool logged;
    } cases[] = {
        {R"({"picture": {"data": {"url": "https://example.org/p.jpg"}}})",
         "https://example.org/p.jpg", false},
        {R"({"id": "42"})", std::nullopt, false},
        {R"({"picture": {}})", std::nullopt, true},
        {R"({"picture": {"data": {}}})", std::nullopt, true},
        {R"({"picture": "https://example.org/p.jpg"})", std::nullopt, true},
        {R"({"picture": {"data": {"url": 5}}})", std::nullopt, true},
        {R"({"picture": {"data": [1, 2]}})", std::nullopt, true},
        {R"("https://example.org/p.jpg")", std::nullopt, true},
        {"null", std::nullopt, true},
    };
    for (const auto& c : cases) {
        // A new capture in each round keeps the count of error lines to the current case.
        testsupport::LogCapture log;
        EXPECT_EQ(game::GraphUtil::DeserializePictureURL(json::parse(c.answer)), c.url) << c.answer;
        EXPECT_EQ(log.texts(Level::Error).size(), c.logged ? 1u : 0u) << c.answer << "\n" << log;
    }
}

TEST(GraphUtil, the_score_is_read_as_a_whole_int_and_anything_else_is_zero_with_an_error) {
    // Since a refused score is 0 as well, the logged flag is what tells it from a real 0. The
    // accepted range is exactly that of a 32-bit int, so 2147483647 passes and one more is refused
    // instead of wrapping. A number with a decimal point passes if it has no fraction, as 12.0
    // does. The score must stand at the top of the entry; one inside "user" is not found.
    const struct {
        const char* entry;
        int score;
        bool logged;
    } cases[] = {
        {R"({"score": 1234})", 1234, false},
        {R"({"score": -7})", -7, false},
        {R"({"score": 0})", 0, false},
        {R"({"score": 2147483647})", 2147483647, false},
        {R"({"score": -2147483648})", -2147483647 - 1, false},
        {R"({"score": 12.0})", 12, false},
        {R"({"score": 2147483648})", 0, true},
        {R"({"score": -2147483649})", 0, true},
        {R"({"score": 18446744073709551615})", 0, true},
        {R"({"score": 1e300})", 0, true},
        {R"({"score": 12.5})", 0, true},
        {R"({"score": "12"})", 0, true},
        {R"({"score": true})", 0, true},
        {R"({"score": null})", 0, true},
        {R"({"user": {"score": 3}})", 0, true},
        {"[1, 2]", 0, true},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        EXPECT_EQ(game::GraphUtil::GetScoreFromEntry(json::parse(c.entry)), c.score) << c.entry;
        EXPECT_EQ(log.texts(Level::Error).size(), c.logged ? 1u : 0u) << c.entry << "\n" << log;
    }
}

TEST(GraphUtil, an_error_line_names_the_json_type_but_not_the_answer) {
    testsupport::LogCapture log;
    game::GraphUtil::GetScoreFromEntry(json::parse(R"({"score": "secret-token"})"));
    // Matching the whole line, and only this one, proves that the value appears nowhere in the
    // errors, just its type.
    EXPECT_THAT(log.texts(Level::Error),
                ElementsAre("GraphUtil.GetScoreFromEntry: expected a whole number within int at "
                            "score, got string"));
}

class LoadImgFromURLTest : public test::EngineFixture {
  protected:
    // The picture is 5 wide and 3 high, two different numbers, so swapped sides would be noticed.
    // The tests use "/hang" when they need a download that is still under way.
    LocalHttpServer server{{
        {"/face.png", {200, "image/png", testsupport::pngBytes(5, 3), {}, true, false}},
        {"/notes.txt", {200, "text/plain", "not a picture", {}, true, false}},
        {"/hang", {200, "", "", {}, true, true}},
    }};
    // Holding the references keeps the textures alive until a test clears the list. As a member of
    // the derived class it is destroyed before the engine of the base class.
    std::vector<engine::SpriteRef> pictures;
    // The thread of each call, at the same index as its picture.
    std::vector<std::thread::id> callers;

    // The callback writes into this fixture, so a download must not outlive the test that started
    // it.
    game::GraphUtil::PictureCallback record() {
        return [this](engine::SpriteRef picture) {
            pictures.push_back(std::move(picture));
            callers.push_back(std::this_thread::get_id());
        };
    }

    // Runs frames until the download's object is gone, within a bound far above any download
    // here (each frame waits a millisecond of real time for the worker).
    void runUntilGone(const engine::Ref<engine::GameObject>& object) {
        // The reference turns false once the object is destroyed. With a millisecond of sleep in
        // each round the loop waits at least ten seconds before it gives up.
        for (int i = 0; i < 10'000 && object; ++i) {
            runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT returns from this helper only; the calling test continues with its own
        // checks.
        ASSERT_FALSE(object) << "the download's object is still there";
    }
};

TEST_F(LoadImgFromURLTest, a_downloaded_png_reaches_the_callback_at_its_size_on_the_main_thread) {
    testsupport::LogCapture log;
    const auto object = game::GraphUtil::LoadImgFromURL(server.url("/face.png"), record());
    ASSERT_TRUE(object);
    // No frame has run yet, so the callback must not have been called from within LoadImgFromURL
    // itself.
    EXPECT_THAT(pictures, IsEmpty());
    runUntilGone(object);

    ASSERT_EQ(pictures.size(), 1u);
    // The frames run on the test's thread, so equal ids show that the worker handed the picture
    // over instead of calling back itself.
    EXPECT_EQ(callers.front(), std::this_thread::get_id());
    EXPECT_EQ(pictures.front()->size, glm::vec2(5, 3));
    // The cast is unchecked and relies on the fixture's engine using the null backend, whose
    // texture table can be inspected.
    auto& backend = static_cast<engine::NullRenderBackend&>(engine.renderBackend());
    ASSERT_TRUE(backend.textures.contains(pictures.front()->texture));
    EXPECT_EQ(backend.textures.at(pictures.front()->texture).width, 5);
    EXPECT_THAT(log.texts(Level::Error), IsEmpty());

    // The id is copied first, because clearing the list drops the last reference and with it the
    // picture it would be read from.
    const engine::TextureId texture = pictures.front()->texture;
    pictures.clear();
    EXPECT_FALSE(backend.textures.contains(texture)) << "the picture's texture goes with it";
}

TEST_F(LoadImgFromURLTest, a_failed_download_writes_one_error_line_and_calls_nothing) {
    // The four cases fail at different stages: the server's status, the decoding of a body that
    // did arrive, the connection, and the URL's scheme. For the refused connection only the host
    // is matched, which leaves the wording of the error open.
    const struct {
        std::string url;
        const char* error;
    } cases[] = {
        {server.url("/missing.png"), "HTTP status 404"},
        {server.url("/notes.txt"), "not a PNG or JPEG picture"},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/face.png",
         "127.0.0.1"},
        {"file:///etc/passwd", "only http and https URLs are downloaded"},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        // The object must also go away after a failure, or this wait would fail.
        runUntilGone(game::GraphUtil::LoadImgFromURL(c.url, record()));
        ASSERT_EQ(log.texts(Level::Error).size(), 1u) << c.url << "\n" << log;
        EXPECT_THAT(log.texts(Level::Error).front(), HasSubstr("GraphUtil.LoadImgFromURL"));
        EXPECT_THAT(log.texts(Level::Error).front(), HasSubstr(c.error)) << c.url;
    }
    EXPECT_THAT(pictures, IsEmpty());
}

TEST_F(LoadImgFromURLTest, the_log_line_leaves_out_the_query_of_the_url) {
    testsupport::LogCapture log;
    // The missing file forces an error line, which must keep the path so that the failure can be
    // traced.
    runUntilGone(
        game::GraphUtil::LoadImgFromURL(server.url("/missing.png?access_token=s3cret"), record()));
    EXPECT_FALSE(log.contains("s3cret")) << log;
    EXPECT_TRUE(log.contains(server.url("/missing.png") + ": HTTP status 404")) << log;
}

TEST_F(LoadImgFromURLTest, destroying_the_object_mid_download_cancels_it_and_calls_nothing) {
    testsupport::LogCapture log;
    const auto object = game::GraphUtil::LoadImgFromURL(server.url("/hang"), record());
    runFrames(3);
    ASSERT_TRUE(object);
    object->scene().destroyImmediate(*object);  // joins the worker: a hang here fails by timeout
    // More frames give a late callback the chance to show itself. The cancelled download must not
    // be logged as an error either.
    runFrames(3);
    EXPECT_THAT(pictures, IsEmpty());
    EXPECT_THAT(log.texts(Level::Error), IsEmpty());
}

TEST(LoadImgFromURL, an_engine_that_shuts_down_mid_download_joins_its_worker_and_calls_nothing) {
    // The server and the counter are declared outside the inner block, so both outlive the engine,
    // whose destructor at the end of that block has to stop the worker. The engine is local
    // because a fixture's engine would be destroyed only after the checks.
    LocalHttpServer server{{{"/hang", {200, "", "", {}, true, true}}}};
    int calls = 0;
    {
        engine::Engine engine;
        game::GraphUtil::LoadImgFromURL(server.url("/hang"), [&](engine::SpriteRef) { ++calls; });
        engine.frame(test::kFrameSeconds);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(LoadImgFromURLTest, the_download_survives_a_scene_change) {
    world().scenes.registerScene("Other", [](engine::Scene&) {});
    const auto object = game::GraphUtil::LoadImgFromURL(server.url("/face.png"), record());
    // The scene changes before any frame has run for the download, so its object has to outlive
    // the scene in which it was requested.
    world().scenes.loadScene("Other");
    runUntilGone(object);
    EXPECT_EQ(pictures.size(), 1u);
}

}  // namespace
