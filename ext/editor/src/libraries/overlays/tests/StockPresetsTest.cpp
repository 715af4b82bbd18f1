// The stock titles, callouts and stickers: written with their previews and
// listed at start-up by category.
#include "CollectionStandIn.h"
#include "StockSandbox.h"

#include <overlays/Registrator.h>
#include <overlays/StockPresets.h>

#include <interface/EditorCollection/Configuration.h>
#include <interface/Overlay/Preset.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>
#include <logic/Overlay/TitleOverlayProvider.h>
#include <logic/PersistentCollection/PersistentItemController.h>

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

const std::map<int, std::string> kCollections{{1, "Title"}, {2, "Callout"}, {3, "Sticker"}};

// How many colours the picture holds, up to `enough`.
int colours(const QImage& image, int enough = 3) {
    std::set<QRgb> seen;
    for (int y = 0; y < image.height() && int(seen.size()) < enough; ++y)
        for (int x = 0; x < image.width() && int(seen.size()) < enough; ++x)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

TEST(StockPresets, EveryPresetNamesAKnownScriptAndAnUniqueTagInItsKindsCategories) {
    const QStringList scripts = TitleOverlayProvider::instance()->scripts();
    const std::map<int, std::set<std::string>> allowed{
        {1, {"category_basic", "category_artistic", "category_intro", "category_shapes_with_text"}},
        {2, {"category_sketch", "category_shapes", "category_highlighters"}},
        {3, {"category_summer"}}};
    std::set<std::string> tags;
    for (const auto& entry : Overlay::Stock::presets()) {
        const std::string& tag = entry.preset.tag;
        EXPECT_TRUE(tags.insert(tag).second) << tag;
        EXPECT_TRUE(scripts.contains(QString::fromStdString(entry.preset.scriptId))) << tag;
        EXPECT_FALSE(entry.preset.items.empty()) << tag;
        EXPECT_FALSE(entry.name.empty()) << tag;
        ASSERT_EQ(allowed.count(entry.preset.type), 1u) << tag;
        for (const std::string& category : entry.categories)
            EXPECT_TRUE(allowed.at(entry.preset.type).count(category)) << tag << " " << category;
    }
    // Every featured title, callout and sticker tag is in stock.
    for (const char* tag : {"Arrow3", "ArrowGradient", "CircleCrossed", "GreenArrowLeft", "HighlightRectBlue",
                            "SketchArrowAnimated", "SketchCheckAnimated", "SketchOvalAnimated", "SwooshArrowRight",
                            "DiamondLabel", "EndOfCinema", "HipsterIntro1", "ModernRibbon", "Quotes", "Simple1",
                            "Simple4", "SimpleText", "StudioInformation", "TextWithLine", "Timer", "Balloon",
                            "Icecream"})
        EXPECT_TRUE(tags.count(tag)) << tag;
}

TEST(StockPresets, PreviewsShowTheTitleOverTheBackdrop) {
    const Overlay::Preset simple = Overlay::Stock::presets().front().preset;
    const QImage picture = Overlay::Stock::preview(simple, 160);
    EXPECT_EQ(picture.size(), QSize(160, 90));
    EXPECT_GE(colours(picture), 3) << "more than the backdrop";
    Overlay::Preset empty;
    EXPECT_EQ(colours(Overlay::Stock::preview(empty, 160)), 1) << "the backdrop alone";
}

TEST(StockPresets, WrittenStockIsListedAtStartUpByCategoryInCatalogueOrderWithNamesAndPreviews) {
    StockSandbox sandbox;
    EditorCollection::PersistentItemController<Overlay::Preset> saved{Settings::userOverlaysPath(),
                                                                      sandbox.settings().makeFolder("downloads")};
    CollectionStandIn<Overlay::Preset> collection;
    ASSERT_TRUE(Overlay::Stock::write());
    Overlay::Register();

    EXPECT_EQ(collection.collections.at("Title").categories,
              (std::deque<std::string>{"category_featured", "category_basic", "category_artistic", "category_intro",
                                       "category_shapes_with_text", "category_my_titles"}));
    EXPECT_EQ(collection.collections.at("Callout").categories,
              (std::deque<std::string>{"category_featured", "category_sketch", "category_shapes",
                                       "category_highlighters"}));
    EXPECT_EQ(collection.collections.at("Sticker").categories,
              (std::deque<std::string>{"category_featured", "category_summer"}));

    // Per collection and category, the catalogue's presets; the loader lists
    // bundles by folder name.
    std::map<std::pair<std::string, std::string>, Strings> expected;
    for (const auto& entry : Overlay::Stock::presets()) {
        const std::string& id = kCollections.at(entry.preset.type);
        std::set<std::string> categories = entry.categories;
        if (Configuration::featuredPresets.count(entry.preset.tag))
            categories.insert("category_featured");
        for (const std::string& category : categories)
            expected[{id, category}].push_back(entry.preset.tag);
    }
    for (auto& [place, tags] : expected) {
        std::sort(tags.begin(), tags.end(), [](const std::string& a, const std::string& b) {
            return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
        });
        EXPECT_EQ(collection.tags(place.first, place.second), tags) << place.first << " " << place.second;
    }

    for (const auto& entry : Overlay::Stock::presets()) {
        const std::string& id = kCollections.at(entry.preset.type);
        const Overlay::Preset* listed = collection.find(id, entry.preset.tag);
        ASSERT_NE(listed, nullptr) << entry.preset.tag;
        EXPECT_EQ(listed->type, entry.preset.type);
        EXPECT_EQ(listed->scriptId, entry.preset.scriptId);
        EXPECT_EQ(Translator::translate(entry.preset.tag).toStdString(), entry.name);
        const Types::Image* preview = collection.collections.at(id).item2image.at(listed);
        ASSERT_NE(preview, nullptr) << entry.preset.tag;
        EXPECT_EQ(preview->size(), QSize(160, 90));
        EXPECT_GE(colours(*preview), 3) << entry.preset.tag << ": the preview shows the preset";
        EXPECT_EQ(collection.collections.at(id).item2status.at(listed), 7);
    }
}

}  // namespace
