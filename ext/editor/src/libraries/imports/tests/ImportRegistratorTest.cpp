// Start-up registration of the stock imports with the "Imports" collection.
#include "CollectionStandIn.h"
#include "StockSandbox.h"

#include <imports/Registrator.h>

#include <interface/Import/Object.h>
#include <logic/PersistentCollection/PersistentItemController.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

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
        object.location = "media/" + tag + ".wav";
        put(object.location);
        ASSERT_TRUE(StockSandbox::save(Settings::stockImportsPath(), QString::fromStdString(tag), object, {category}));
    }
    // Writes a file at `location` relative to the stock folder.
    static void put(const std::string& location) {
        const QString path = QDir(Settings::stockImportsPath()).filePath(QString::fromStdString(location));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("sound");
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
    EXPECT_EQ(collection.find("Imports", "Calm")->location,
              QDir(Settings::stockImportsPath()).absoluteFilePath("media/Calm.wav").toStdString())
        << "found below the stock folder";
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

struct LocationCase {
    const char* name;
    // The stored location; "<stock>" stands for the stock folder's path.
    std::string location;
    std::string remoteUrl;
    bool fileMade;
    bool listed;
};

void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.name; }

class ImportLocations : public ImportRegistratorTest, public testing::WithParamInterface<LocationCase> {};

// A stock medium is listed when its file is there or can be fetched.
TEST_P(ImportLocations, ListsMediaOnDiskOrToBeFetched) {
    const LocationCase& c = GetParam();
    const QString stockFolder = QDir(Settings::stockImportsPath()).absolutePath();
    const std::string location =
        QString::fromStdString(c.location).replace("<stock>", stockFolder).toStdString();
    if (c.fileMade)
        put(QDir(stockFolder).relativeFilePath(QString::fromStdString(location)).toStdString());
    Import::Object object;
    object.tag = "Waves";
    object.kind = 2;
    object.location = location;
    object.remoteUrl = c.remoteUrl;
    ASSERT_TRUE(StockSandbox::save(Settings::stockImportsPath(), "Waves", object, {"sample_video"}));

    Import::Register();

    EXPECT_EQ(collection.tags("Imports", "sample_video"), c.listed ? Strings{"Waves"} : Strings{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportLocations,
    testing::Values(LocationCase{"relative_on_disk", "media/Waves.mp4", "", true, true},
                    LocationCase{"absolute_on_disk", "<stock>/media/Waves.mp4", "", true, true},
                    LocationCase{"missing", "media/Waves.mp4", "", false, false},
                    LocationCase{"missing_but_fetched", "media/Waves.mp4", "https://media.invalid/Waves.mp4", false,
                                 true},
                    LocationCase{"no_location", "", "", false, false},
                    LocationCase{"a_folder", "<stock>", "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
