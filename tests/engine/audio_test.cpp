/*
 * Plays clips through an AudioSource in a whole engine whose audio backend only records what it is
 * given. Each test keeps a reference to the backend before handing its ownership to the engine,
 * then reads the recorded buffers, play count and volumes. Together they show that a clip's
 * samples reach the backend once, however often it is played.
 */
#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/audio/AudioSource.hpp>
#include <engine/audio/AudioSystem.hpp>
#include <engine/audio/null/NullAudioBackend.hpp>
#include <engine/core/World.hpp>

TEST(AudioSource, uploads_its_clip_once_and_plays_it_at_its_volume_under_the_global_volume) {
    auto backend = std::make_unique<engine::NullAudioBackend>();
    engine::NullAudioBackend& null = *backend;
    engine::EngineConfig config;
    config.audio = std::move(backend);
    engine::Engine engine(std::move(config));

    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(4410, 100);
    // 4410 samples in 0.1 seconds means a default rate of 44100 per second.
    EXPECT_DOUBLE_EQ(clip->length(), 0.1);
    engine::GameObject& object = engine.world().scenes.active().createObject("Player");
    auto& player = object.addComponent<engine::AudioSource>();
    player.clip = clip;
    player.volume = 0.5f;
    player.play();
    player.play();
    engine.audio().setVolume(0.0f);

    ASSERT_EQ(null.buffers.size(), 1u);
    ASSERT_EQ(null.playCount, 2u);
    EXPECT_EQ(null.lastPlay.buffer, 1u);
    // The source's own volume is passed with the play; the global one arrives separately as
    // masterVolume and is not multiplied in.
    EXPECT_EQ(null.lastPlay.volume, 0.5f);
    EXPECT_EQ(null.masterVolume, 0.0f);

    object.setActive(false);
    player.play();  // an inactive player is silent
    EXPECT_EQ(null.playCount, 2u);
}

TEST(AudioSource,
     a_clip_made_on_demand_is_made_once_at_its_first_play_and_knows_its_length_before) {
    auto backend = std::make_unique<engine::NullAudioBackend>();
    engine::NullAudioBackend& null = *backend;
    engine::EngineConfig config;
    config.audio = std::move(backend);
    engine::Engine engine(std::move(config));

    // Both clips share this counter, so a final value of 1 also shows that the unplayed clip's
    // samples were not made.
    int made = 0;
    const auto make = [&made] {
        ++made;
        return std::vector<std::int16_t>(2205, 7);
    };
    const engine::AudioClipRef clip = engine::AudioClip::onDemand("tone", 22050, 2205, make);
    const engine::AudioClipRef unplayed = engine::AudioClip::onDemand("unplayed", 22050, 10, make);
    // The length comes from the declared count and rate, 2205 / 22050, as no samples exist yet.
    EXPECT_DOUBLE_EQ(clip->length(), 0.1);
    EXPECT_FALSE(clip->made());
    EXPECT_TRUE(clip->samples.empty());

    auto& player =
        engine.world().scenes.active().createObject("Player").addComponent<engine::AudioSource>();
    player.clip = clip;
    player.play();
    player.play();

    EXPECT_EQ(made, 1);
    EXPECT_TRUE(clip->made());
    EXPECT_FALSE(unplayed->made());
    EXPECT_DOUBLE_EQ(clip->length(), 0.1);
    ASSERT_EQ(null.buffers.size(), 1u);
    EXPECT_EQ(null.buffers[0].samples, std::vector<std::int16_t>(2205, 7));
    EXPECT_EQ(null.buffers[0].sampleRate, 22050);
    EXPECT_EQ(null.playCount, 2u);
}
