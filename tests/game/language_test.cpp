#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <game/screens/LanguageHelper.hpp>

namespace {

using game::LanguageHelper::GetString;
using game::LanguageHelper::parseTable;
using game::LanguageHelper::SetLanguage;

}  // namespace

TEST(LanguageTable, lines_split_at_the_first_two_equals_signs_without_trimming) {
    const auto table = parseTable(
        "store=Shop=Now\r\n score=Points\nmerged=A\nmerged=B\nno entry\n\n=empty key\nlast=x");
    EXPECT_EQ(table.at("store"), "Shop");
    EXPECT_EQ(table.at(" score"), "Points");
    EXPECT_FALSE(table.contains("score"));
    EXPECT_EQ(table.at("merged"), "B");
    EXPECT_EQ(table.at(""), "empty key");
    EXPECT_EQ(table.at("last"), "x");
    EXPECT_EQ(table.size(), 5u);
}

TEST(LanguageTable, a_language_without_a_resource_gets_english_and_missing_keys_their_default) {
    engine::Engine engine;
    SetLanguage("ChineseSimplified");
    EXPECT_EQ(GetString("score", "?"), "分数");
    for (const char* language : {"Klingon", "Unknown", "English"}) {
        SetLanguage(language);
        EXPECT_EQ(GetString("score", "分数"), "Score") << language;
    }
    EXPECT_EQ(GetString("no_such_key", "fallback"), "fallback");
}

TEST(LanguageTable, a_missing_english_resource_leaves_every_text_at_its_default) {
    const std::filesystem::path empty = std::filesystem::path(testing::TempDir()) / "no-assets";
    std::filesystem::create_directories(empty);
    engine::EngineConfig config;
    config.assetsFolder = empty;
    engine::Engine engine(std::move(config));
    SetLanguage("English");
    EXPECT_EQ(GetString("score", "分数"), "分数");
}
