// The stock titles, callouts and stickers: written with their previews and
// listed at start-up by category.
#include "ClipChecks.h"
#include "CollectionStandIn.h"
#include "ResourceLog.h"
#include "StreamHolder.h"
#include "StockSandbox.h"
#include "TitleSceneSupport.h"

#include <overlays/Registrator.h>
#include <overlays/StockPresets.h>

#include <interface/EditorCollection/Configuration.h>
#include <interface/Overlay/Preset.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>
#include <logic/Overlay/TitleHelper.h>
#include <logic/Overlay/TitleOverlayProvider.h>
#include <logic/PersistentCollection/PersistentItemController.h>
#include <logic/Media/Controller.h>
#include <logic/Resource/Controller.h>
#include <logic/Resource/Image.h>
#include <logic/Resource/Video.h>
#include <logic/Task/Controller.h>
#include <media/ExecutorFactory.h>

#include <interface/Media/Video.h>
#include <engine/IStreamVideo.h>
#include <titlelayer/TimerItem.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>
#include <QtWidgets/QGraphicsTextItem>

#include <algorithm>
#include <map>
#include <memory>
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

// The stock timer runs the clock its text shows at the start, in that
// format, played and in the editor alike.
TEST(StockPresets, TheTimerCountsDownFromTheTextItShows) {
    const auto presets = Overlay::Stock::presets();
    const auto timer = std::find_if(presets.begin(), presets.end(),
                                    [](const Overlay::Stock::Entry& entry) { return entry.preset.tag == "Timer"; });
    ASSERT_NE(timer, presets.end());
    TitleTest::TitleScene title;
    TitleOverlayProvider::instance()->createOverlayPreset(timer->preset, 2000, 8000, 0, 6000, &title.clock,
                                                          &title.scene, nullptr);
    QGraphicsTextItem* played = nullptr;
    for (QGraphicsItem* item : title.scene.items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            played = text;
    ASSERT_NE(played, nullptr);
    std::unique_ptr<TitleItem> edited(TitleHelper::createEditItem(timer->preset.items.front(), QSizeF(1280, 720)));
    auto* editedTimer = dynamic_cast<TimerItem*>(edited.get());
    ASSERT_NE(editedTimer, nullptr);
    for (const auto& [passed, shown] : {std::pair{0, "00:10"}, {966, "00:09"}, {4500, "00:05"}}) {
        title.showTime(2000 + passed);
        EXPECT_EQ(played->document()->toPlainText().toStdString(), shown) << "played " << passed << " ms in";
        TitleHelper::showClock(editedTimer, passed);
        EXPECT_EQ(editedTimer->document()->toPlainText().toStdString(), shown) << "edited " << passed << " ms in";
    }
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

// The stock stickers that play a clip, and their clips' names.
const std::vector<std::pair<std::string, std::string>> kClipStickers{{"BeachBall", "clips/BeachBall.mov"},
                                                                     {"SunRays", "clips/SunRays.mov"}};

class StockStickerClips : public testing::Test {
public:
    QString clipPath(const std::string& clip) const {
        return QDir::cleanPath(QDir(QFileInfo(Settings::stockStickersSvgPath()).absoluteFilePath())
                                   .filePath(QString::fromStdString(clip)));
    }

    StockSandbox sandbox;
    EditorCollection::PersistentItemController<Overlay::Preset> saved{Settings::userOverlaysPath(),
                                                                      sandbox.settings().makeFolder("downloads")};
    CollectionStandIn<Overlay::Preset> collection;
    ResourceLog resources;
};

TEST_F(StockStickerClips, EachClipIsAMovingVideoWithAlphaRegisteredWithItsStillPicture) {
    ASSERT_TRUE(Overlay::Stock::write());
    Resource::Controller controller;
    Overlay::Register();

    Strings registered;
    for (const auto& [tag, clip] : kClipStickers) {
        SCOPED_TRACE(tag);
        const Overlay::Preset* sticker = collection.find("Sticker", tag);
        ASSERT_NE(sticker, nullptr);
        ASSERT_EQ(sticker->items.size(), 1u);
        EXPECT_EQ(sticker->items.front().type, Overlay::Item::Video);
        EXPECT_EQ(sticker->items.front().text, "resource=" + clip + ";intro=500;loop=1000;outro=500;count=1");
        const QString path = clipPath(clip);
        const QString still = QFileInfo(path).dir().filePath(QString::fromStdString(tag) + ".png");
        registered.push_back(clip + " 1 " + path.toStdString());
        registered.push_back(clip + " 3 " + still.toStdString());

        const auto parser = parseClip(path);
        EXPECT_TRUE(parser->causedExceptions().empty());
        EXPECT_EQ(parser->fileFormat(), "mov,mp4,m4a,3gp,3g2,mj2");
        EXPECT_NEAR(parser->fileLength(), 2000, 60);
        ASSERT_EQ(parser->videoTracks().size(), 1u);
        const auto& track = parser->videoTracks().front();
        EXPECT_EQ(track.codecId, "png");
        EXPECT_EQ(track.width, 320);
        EXPECT_EQ(track.height, 180);
        EXPECT_EQ(double(track.frameRateN) / track.frameRateD, 25.0);
        EXPECT_TRUE(parser->audioTracks().empty());

        const QImage intro = pictureAt(*parser, 200000);
        const QImage loop = pictureAt(*parser, 800000);
        ASSERT_EQ(loop.size(), QSize(320, 180));
        EXPECT_NE(intro, loop) << "the picture moves";
        EXPECT_EQ(qAlpha(loop.pixel(2, 2)), 0) << "transparent around the sticker";
        EXPECT_EQ(qAlpha(loop.pixel(160, 90)), 255) << "the sticker itself is opaque";

        // The still picture, as the sticker shows it before it plays.
        const std::unique_ptr<const Resource::Image> picture(Resource::Controller::acquireImage(clip, nullptr));
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->image, nullptr);
        EXPECT_EQ(picture->image->size(), QSize(320, 180));
        EXPECT_EQ(qAlpha(picture->image->pixel(2, 2)), 0);
    }
    EXPECT_EQ(resources.entries, registered);
}

TEST_F(StockStickerClips, AStickerWhoseClipIsMissingIsLeftOutAndTheOthersStay) {
    ASSERT_TRUE(Overlay::Stock::write());
    ASSERT_TRUE(QFile::remove(clipPath("clips/SunRays.mov")));

    Overlay::Register();

    const Strings summer = collection.tags("Sticker", "category_summer");
    EXPECT_EQ(std::count(summer.begin(), summer.end(), "SunRays"), 0);
    EXPECT_EQ(std::count(summer.begin(), summer.end(), "BeachBall"), 1);
    EXPECT_EQ(std::count(summer.begin(), summer.end(), "Balloon"), 1);
    for (const std::string& entry : resources.entries)
        EXPECT_EQ(entry.rfind("clips/BeachBall.mov ", 0), 0u) << entry;
    EXPECT_EQ(resources.entries.size(), 2u);
}

// What the sticker player is lent: the registered clip decoded through its
// resource, moving and transparent around the sticker.
TEST_F(StockStickerClips, ARegisteredClipIsDecodedThroughItsResource) {
    ASSERT_TRUE(Overlay::Stock::write());
    Task::Controller tasks;
    Core::ExecutorFactory factory;
    Media::Controller media(&factory, &factory, &factory);
    Resource::Controller controller;
    TestSupport::StreamHolder<Media::Video, Korvel::Proc::IStreamVideo> videos;
    Overlay::Register();

    const std::unique_ptr<const Resource::Video> resource(
        Resource::Controller::acquireVideo("clips/BeachBall.mov", nullptr));
    ASSERT_NE(resource, nullptr);
    const auto* object = videos.request(resource->video, false);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return object->isAvailable; }));
    ASSERT_TRUE(object->impl);
    EXPECT_NEAR(object->impl->GetDuration(), 2000000, 60000);
    const auto pictureAt = [&](long long time) {
        object->impl->RequestSeek(time, nullptr);
        object->impl->DoSeek();
        const auto frame = object->impl->Read();
        const std::unique_ptr<Types::Image> picture(frame ? frameToImage(frame, Qt::transparent) : nullptr);
        return picture ? QImage(*picture) : QImage();
    };
    const QImage intro = pictureAt(200000);
    const QImage loop = pictureAt(800000);
    ASSERT_FALSE(loop.isNull());
    EXPECT_NE(intro, loop);
    EXPECT_EQ(qAlpha(loop.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(loop.pixel(loop.width() / 2, loop.height() / 2)), 255);
    videos.release(object);
}

}  // namespace
