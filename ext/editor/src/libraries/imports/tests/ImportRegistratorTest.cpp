// Start-up registration of the stock imports with the "Imports" collection.
#include "CollectionStandIn.h"
#include "StockSandbox.h"

#include <imports/Registrator.h>

#include <interface/Import/Object.h>
#include <logic/PersistentCollection/PersistentItemController.h>

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

const std::deque<std::string> kCategories{"user_files", "sample_audio", "sample_music", "sample_video",
                                          "backgrounds"};

class ImportRegistratorTest : public testing::Test {
public:
    void stock(const std::string& tag, int kind, const std::string& category) {
        Import::Object object;
        object.tag = tag;
        object.kind = kind;
        object.category = category;
        object.location = tag + ".wav";
        ASSERT_TRUE(StockSandbox::save(Settings::stockImportsPath(), QString::fromStdString(tag), object, {category}));
    }

    StockSandbox sandbox;
    EditorCollection::PersistentItemController<Import::Object> saved{Settings::userOverlaysPath(),
                                                                     sandbox.settings().makeFolder("downloads")};
    CollectionStandIn<Import::Object> collection;
};

TEST_F(ImportRegistratorTest, StartUpListsTheCategoriesThenEveryStockImportInItsCategory) {
    stock("Birds", 0, "sample_audio");
    stock("Calm", 1, "sample_music");
    stock("Waves", 2, "sample_video");
    stock("Paper", 3, "backgrounds");

    Import::Register();

    const auto& imports = collection.collections.at("Imports");
    EXPECT_EQ(imports.categories, kCategories) << "audio before music";
    EXPECT_EQ(imports.defaultCategory, "user_files");
    EXPECT_EQ(collection.log, (Strings{"categories Imports", "item Imports Birds", "item Imports Calm",
                                       "item Imports Paper", "item Imports Waves"}));
    const std::vector<std::pair<std::string, Strings>> listed{{"user_files", {}},
                                                              {"sample_audio", {"Birds"}},
                                                              {"sample_music", {"Calm"}},
                                                              {"sample_video", {"Waves"}},
                                                              {"backgrounds", {"Paper"}}};
    for (const auto& [category, tags] : listed)
        EXPECT_EQ(collection.tags("Imports", category), tags) << category;
    for (const auto& [item, status] : imports.item2status)
        EXPECT_EQ(status, 3) << item->tag << ": neither a favourite nor removable";
    EXPECT_EQ(collection.find("Imports", "Calm")->location, "Calm.wav");
}

TEST_F(ImportRegistratorTest, NewTagsAreMarkedNew) {
    stock("Birds", 0, "sample_audio");
    stock("Calm", 1, "sample_music");
    const std::set<std::string> fresh{"Calm"};

    Import::Registrator(fresh).registerImports();

    const auto& imports = collection.collections.at("Imports");
    EXPECT_EQ(imports.item2status.at(collection.find("Imports", "Calm")), 19);
    EXPECT_EQ(imports.item2status.at(collection.find("Imports", "Birds")), 3);
}

TEST_F(ImportRegistratorTest, AMissingStockFolderGivesTheCategoriesAndNoItems) {
    Import::Register();

    EXPECT_EQ(collection.log, (Strings{"categories Imports"}));
    EXPECT_EQ(collection.collections.at("Imports").categories, kCategories);
    EXPECT_TRUE(collection.tags("Imports").empty());
}

}  // namespace
