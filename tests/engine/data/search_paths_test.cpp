/*
 * Builds a small folder tree on disk and checks how a file name is resolved against a root and an
 * ordered list of folders. An empty path is the answer for a name that is not found, and exists
 * and readText are held to the same lookup.
 */
#include "data/search_paths.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace loom {
namespace {

class SearchPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        content_.write("direct.txt", "root");
        // The same name is put in two folders with different text, so the order of the folders
        // decides which is found.
        content_.write("images/both.png", "images");
        content_.write("stages/both.png", "stages");
        content_.write("stages/stage_1.tmx", "map");
        content_.write("images/loading/sheet.plist", "nested");
        paths_.setRoot(content_.path());
        // Nothing is written under the first folder, so each lookup has to get past it.
        paths_.setFolders({"particle", "images", "stages"});
    }
    test::TempFolder content_;
    SearchPaths paths_;
};

TEST_F(SearchPathsTest, NameAsGivenThenEachFolderInOrder) {
    struct Case {
        std::string name;
        std::string found;  // relative to the root; empty: not found
    };
    const Case cases[] = {
        {"direct.txt", "direct.txt"},
        {"both.png", "images/both.png"},  // the earlier folder wins
        {"stage_1.tmx", "stages/stage_1.tmx"},
        {"stages/both.png", "stages/both.png"},
        {"loading/sheet.plist", "images/loading/sheet.plist"},
        {"missing.png", ""},
        {"images", ""},  // a folder is not a file
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty string marks a miss and is compared as it is; joined to the root it would name
        // the folder itself.
        EXPECT_EQ(paths_.fullPath(c.name), c.found.empty() ? "" : content_.file(c.found));
        EXPECT_EQ(paths_.exists(c.name), !c.found.empty());
    }
}

TEST_F(SearchPathsTest, AbsoluteNamesAndReading) {
    EXPECT_EQ(paths_.fullPath(content_.file("stages/both.png")), content_.file("stages/both.png"));
    // An absolute name is still checked for existence, not just handed back.
    EXPECT_EQ(paths_.fullPath(content_.file("nowhere.png")), "");

    std::string text;
    ASSERT_TRUE(paths_.readText("stage_1.tmx", text));
    EXPECT_EQ(text, "map");
    EXPECT_FALSE(paths_.readText("missing.tmx", text));
    EXPECT_EQ(text, "map");  // untouched on failure
}

}  // namespace
}  // namespace loom
