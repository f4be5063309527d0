// Where the program finds its assets: the override, beside the program (and in its build tree),
// the installed data folder, the path recorded at build time; only a folder holding the files
// the game needs counts.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/platform/AssetsFolder.hpp>

#include "support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;

// Each test gets a fixture object of its own, and so a fresh `root`. `find` fixes the program
// path, the built-in path and the needed files, so a test sets its scene just by choosing which
// folders to stock.
class AssetsFolderTest : public testing::Test {
  protected:
    // The folder is made but not the program file in it: the search has to work from the program's
    // path alone.
    void SetUp() override { fs::create_directories(root / "prefix" / "bin"); }

    // Makes `folder` (relative to the root) hold what the game needs.
    void stock(const std::string& folder) {
        fs::create_directories(root / folder / "Lang");
        std::ofstream(root / folder / "Lang" / "English.txt") << "key=text\n";
    }

    // An empty `override` must be passed on as an empty path, since `root / ""` would name the
    // root folder itself and count as an override.
    engine::AssetsFolderResult find(const std::string& override = "") const {
        return engine::findAssetsFolder(override.empty() ? fs::path() : root / override, program(),
                                        root / "built", required);
    }
    fs::path program() const { return root / "prefix" / "bin" / "quonterra"; }

    testsupport::TempFolder root{"assets"};
    const std::vector<fs::path> required{"Lang/English.txt"};
};

}  // namespace

TEST_F(AssetsFolderTest, the_first_stocked_folder_in_order_wins) {
    struct Case {
        std::vector<std::string> stocked;
        std::string chosen;
    };
    // In order: next to the program, up the build tree (two levels), installed, built-in.
    const Case cases[] = {
        {{"prefix/bin/assets", "prefix/assets", "assets", "prefix/share/quonterra", "built"},
         "prefix/bin/assets"},
        {{"prefix/assets", "assets", "prefix/share/quonterra", "built"}, "prefix/assets"},
        {{"assets", "prefix/share/quonterra", "built"}, "assets"},
        {{"prefix/share/quonterra", "built"}, "prefix/share/quonterra"},
        {{"built"}, "built"},
    };
    for (const Case& c : cases) {
        // Folders stocked for an earlier case would win again, so the root is emptied, and the
        // program's folder, lost with the rest, is made anew.
        root.clear();
        fs::create_directories(root / "prefix" / "bin");
        for (const std::string& folder : c.stocked) {
            stock(folder);
        }
        const engine::AssetsFolderResult found = find();
        ASSERT_TRUE(found.ok()) << found.error;
        EXPECT_EQ(found.path, (root / c.chosen).lexically_normal()) << c.chosen;
    }
}

TEST_F(AssetsFolderTest, a_folder_without_the_needed_files_does_not_count) {
    fs::create_directories(root / "prefix" / "bin" / "assets" / "Lang");  // no English.txt
    // A folder that bears the needed file's name: a check that the path merely exists would accept
    // it. Both near misses come before `built` in the order, so finding `built` shows that both
    // were passed over.
    fs::create_directories(root / "prefix" / "share" / "quonterra" / "Lang" / "English.txt");
    stock("built");
    const engine::AssetsFolderResult found = find();
    ASSERT_TRUE(found.ok()) << found.error;
    EXPECT_EQ(found.path, root / "built");
}

TEST_F(AssetsFolderTest, the_override_wins_and_a_bad_one_is_an_error_not_a_reason_to_look_on) {
    stock("prefix/bin/assets");
    stock("mine");
    EXPECT_EQ(find("mine").path, root / "mine");

    // Nothing creates `empty`, while the stocked folder beside the program could be found, so an
    // error shows that the search stopped at the override.
    const engine::AssetsFolderResult bad = find("empty");
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.error,
              "the assets folder " + (root / "empty").string() + " does not hold Lang/English.txt");
}

TEST_F(AssetsFolderTest, no_assets_anywhere_is_an_error_that_says_where_it_looked) {
    const engine::AssetsFolderResult none = find();
    EXPECT_FALSE(none.ok());
    EXPECT_NE(none.error.find("no assets found (Lang/English.txt)"), std::string::npos);
    EXPECT_NE(none.error.find((root / "prefix" / "share" / "quonterra").string()),
              std::string::npos);
    EXPECT_NE(none.error.find((root / "built").string()), std::string::npos);
    EXPECT_NE(none.error.find("--assets DIR"), std::string::npos);
}

// The candidates are just listed, so the path need not exist. An empty program path gives no
// folder to start from.
TEST(AssetsFolderCandidates, without_a_known_program_only_the_built_in_path_is_tried) {
    EXPECT_EQ(engine::assetsFolderCandidates({}, "/opt/q/assets"),
              std::vector<fs::path>{"/opt/q/assets"});
}
