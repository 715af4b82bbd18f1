// Start-up registration of the stock and user titles, callouts and stickers
// with their collections.
#include "CollectionStandIn.h"
#include "ResourceLog.h"
#include "StockSandbox.h"

#include <overlays/Registrator.h>

#include <interface/Overlay/Preset.h>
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
using Categories = std::deque<std::string>;

Overlay::Preset preset(int type, const std::string& tag) {
    Overlay::Preset preset;
    preset.type = type;
    preset.tag = tag;
    preset.scriptId = "TitleStandard";
    Overlay::Item text;
    text.type = 1;
    text.text = "<p>" + tag + "</p>";
    preset.items.push_back(text);
    return preset;
}

class OverlayRegistratorTest : public testing::Test {
public:
    // Saves a stock preset in the folder of its kind.
    void stock(int type, const std::string& tag, std::set<std::string> categories) {
        const QString folder = type == 1   ? Settings::stockTitlesSvgPath()
                               : type == 2 ? Settings::stockCalloutsSvgPath()
                                           : Settings::stockStickersSvgPath();
        ASSERT_TRUE(StockSandbox::save(folder, QString::fromStdString(tag), preset(type, tag), std::move(categories)));
    }
    void user(const std::string& tag) {
        ASSERT_TRUE(StockSandbox::save(Settings::userOverlaysPath(), QString::fromStdString(tag), preset(1, tag),
                                       {"category_my_titles"}));
    }
    int status(const std::string& id, const std::string& tag) const {
        const auto& container = collection.collections.at(id);
        return container.item2status.at(collection.find(id, tag));
    }
    std::set<std::string> categoriesOf(const std::string& id, const std::string& tag) const {
        const auto& container = collection.collections.at(id);
        return container.item2categories.at(collection.find(id, tag));
    }

    StockSandbox sandbox;
    EditorCollection::PersistentItemController<Overlay::Preset> saved{Settings::userOverlaysPath(),
                                                                      sandbox.settings().makeFolder("downloads")};
    CollectionStandIn<Overlay::Preset> collection;
};

TEST_F(OverlayRegistratorTest, StartUpListsTheStockAndUserPresetsByCategoryInOrder) {
    stock(1, "Simple1", {"category_basic"});
    stock(1, "Neon", {"category_artistic", "category_intro"});
    stock(2, "Arrow3", {"category_sketch"});
    stock(2, "Marker", {"category_highlighters"});
    stock(3, "Balloon", {"category_summer"});
    user("{mine}");

    Overlay::Register();

    const auto& titles = collection.collections.at("Title");
    EXPECT_EQ(titles.categories, (Categories{"category_featured", "category_basic", "category_artistic",
                                             "category_intro", "category_shapes_with_text", "category_my_titles"}));
    EXPECT_EQ(titles.defaultCategory, "category_featured");
    EXPECT_EQ(titles.category2desc, (std::map<std::string, std::string>{{"category_my_titles", "my titles descr"}}));
    EXPECT_EQ(collection.collections.at("Callout").categories,
              (Categories{"category_featured", "category_sketch", "category_shapes", "category_highlighters"}));
    EXPECT_EQ(collection.collections.at("Sticker").categories, (Categories{"category_featured", "category_summer"}));

    // Each preset in its own categories, the featured ones also in "featured".
    const std::vector<std::tuple<std::string, std::string, Strings>> listed{
        {"Title", "category_featured", {"Simple1"}},
        {"Title", "category_basic", {"Simple1"}},
        {"Title", "category_artistic", {"Neon"}},
        {"Title", "category_intro", {"Neon"}},
        {"Title", "category_shapes_with_text", {}},
        {"Title", "category_my_titles", {"{mine}"}},
        {"Callout", "category_featured", {"Arrow3"}},
        {"Callout", "category_sketch", {"Arrow3"}},
        {"Callout", "category_highlighters", {"Marker"}},
        {"Sticker", "category_featured", {"Balloon"}},
        {"Sticker", "category_summer", {"Balloon"}},
    };
    for (const auto& [id, category, tags] : listed)
        EXPECT_EQ(collection.tags(id, category), tags) << id << " " << category;

    for (const auto& [id, tag] : std::vector<std::pair<std::string, std::string>>{
             {"Title", "Simple1"}, {"Title", "Neon"}, {"Callout", "Arrow3"}, {"Sticker", "Balloon"}})
        EXPECT_EQ(status(id, tag), 7) << tag;
    EXPECT_EQ(status("Title", "{mine}"), 15) << "user titles are removable";
    EXPECT_EQ(categoriesOf("Title", "Neon"), (std::set<std::string>{"category_artistic", "category_intro"}));

    // Titles, callouts, stickers; in each, categories, description, stock, user.
    EXPECT_EQ(collection.log, (Strings{"categories Title", "description Title", "item Title Neon", "item Title Simple1",
                                       "item Title {mine}", "categories Callout", "item Callout Arrow3",
                                       "item Callout Marker", "categories Sticker", "item Sticker Balloon"}));

    // The presets arrive as saved, with their previews.
    const Overlay::Preset* simple = collection.find("Title", "Simple1");
    EXPECT_EQ(*simple, preset(1, "Simple1"));
    EXPECT_EQ(simple->type, 1);
    const Types::Image* preview = titles.item2image.at(simple);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->pixel(0, 0), QColor(Qt::blue).rgba());
}

TEST_F(OverlayRegistratorTest, TheTablesMarkFeatureAndLeaveOutStockPresetsButNeverUserTitles) {
    const std::set<std::string> featured{"Simple1"};
    const std::set<std::string> fresh{"Neon"};
    const std::set<std::string> disabled{"Gone", "{mine}"};
    stock(1, "Simple1", {"category_basic", "category_featured"});
    stock(1, "Neon", {"category_artistic"});
    stock(1, "Gone", {"category_basic"});
    user("{mine}");

    Overlay::Registrator({featured, fresh, disabled}).registerTitlePresets();

    EXPECT_EQ(collection.tags("Title"), (Strings{"Neon", "Simple1", "{mine}"}));
    EXPECT_EQ(categoriesOf("Title", "Simple1"), (std::set<std::string>{"category_basic", "category_featured"}));
    EXPECT_EQ(categoriesOf("Title", "Neon"), (std::set<std::string>{"category_artistic"}));
    EXPECT_EQ(status("Title", "Neon"), 23) << "new";
    EXPECT_EQ(status("Title", "Simple1"), 7);
    EXPECT_EQ(status("Title", "{mine}"), 15);
}

TEST_F(OverlayRegistratorTest, MissingStockFoldersStillGiveEveryCollectionItsCategories) {
    Overlay::Register();

    EXPECT_EQ(collection.log,
              (Strings{"categories Title", "description Title", "categories Callout", "categories Sticker"}));
    EXPECT_EQ(collection.collections.at("Callout").categories.size(), 4u);
    for (const char* id : {"Title", "Callout", "Sticker"})
        EXPECT_TRUE(collection.tags(id).empty()) << id;
}

// Writes `bytes` into the file at `path`, making its folder.
void put(const QString& path, const QByteArray& bytes = "clip") {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct ClipCase {
    const char* name;
    // The video item's resource; null for a preset without video items.
    const char* resource;
    // Files made, relative to the stock stickers folder.
    std::vector<const char*> files;
    bool listed;
    // Registrations "<key> <type> <path relative to the stickers folder>".
    Strings registered;
};

void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }

class StickerClipRegistration : public OverlayRegistratorTest, public testing::WithParamInterface<ClipCase> {};

TEST_P(StickerClipRegistration, RegistersTheClipAndStillOrLeavesThePresetOut) {
    const ClipCase& c = GetParam();
    const QDir folder(QFileInfo(Settings::stockStickersSvgPath()).absoluteFilePath());
    for (const char* file : c.files)
        put(folder.filePath(file));
    Overlay::Preset sticker = preset(3, "Clip");
    if (c.resource) {
        Overlay::Item video;
        video.type = Overlay::Item::Video;
        video.text = std::string("resource=") + c.resource + ";intro=0;loop=1000;outro=0;count=1";
        sticker.items.push_back(video);
    }
    ASSERT_TRUE(StockSandbox::save(folder.path(), "Clip", sticker, {"category_summer"}));
    stock(3, "Plain", {"category_summer"});
    ResourceLog resources;

    Overlay::Register();

    EXPECT_EQ(collection.tags("Sticker", "category_summer"),
              c.listed ? (Strings{"Clip", "Plain"}) : (Strings{"Plain"}));
    Strings expected;
    for (const std::string& entry : c.registered) {
        const auto split = entry.rfind(' ');
        expected.push_back(entry.substr(0, split + 1) +
                           QDir::cleanPath(folder.filePath(QString::fromStdString(entry.substr(split + 1))))
                               .toStdString());
    }
    EXPECT_EQ(resources.entries, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StickerClipRegistration,
    testing::Values(
        ClipCase{"clip_and_still", "clips/Ball.mov", {"clips/Ball.mov", "clips/Ball.png"}, true,
                 {"clips/Ball.mov 1 clips/Ball.mov", "clips/Ball.mov 3 clips/Ball.png"}},
        ClipCase{"clip_without_still", "clips/Ball.mov", {"clips/Ball.mov"}, true, {"clips/Ball.mov 1 clips/Ball.mov"}},
        ClipCase{"no_video_item", nullptr, {}, true, {}},
        ClipCase{"missing_clip", "clips/Ball.mov", {"clips/Ball.png"}, false, {}},
        ClipCase{"no_clip_named", "", {}, false, {}},
        ClipCase{"outside_the_folder", "../Ball.mov", {"../Ball.mov"}, false, {}},
        ClipCase{"a_folder_not_a_file", "clips", {"clips/Ball.mov"}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A clip named by an absolute path is not a stock clip, even when the file
// is there.
TEST_F(OverlayRegistratorTest, AStickerNamingAClipByAbsolutePathIsLeftOut) {
    const QString outside = QDir(sandbox.settings().makeFolder("elsewhere")).absoluteFilePath("Ball.mov");
    put(outside);
    Overlay::Preset sticker = preset(3, "Clip");
    Overlay::Item video;
    video.type = Overlay::Item::Video;
    video.text = "resource=" + outside.toStdString();
    sticker.items.push_back(video);
    ASSERT_TRUE(StockSandbox::save(Settings::stockStickersSvgPath(), "Clip", sticker, {"category_summer"}));
    ResourceLog resources;

    Overlay::Register();

    EXPECT_TRUE(collection.tags("Sticker").empty());
    EXPECT_TRUE(resources.entries.empty());
}

}  // namespace
