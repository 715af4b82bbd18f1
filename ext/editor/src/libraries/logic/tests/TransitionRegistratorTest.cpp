#include <logic/Transition/PresetPreview.h>
#include <logic/Transition/Registrator.h>
#include <logic/Transition/SettingsFactory.h>
#include <logic/Transition/SettingsRequester.h>

#include <interface/EditorCollection/Messages.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Transition/Id.h>
#include <interface/Transition/KenBurns.h>
#include <interface/Transition/Push.h>
#include <interface/Transition/TransitionsPackRequester.h>
#include <interface/Transition/Waterbrush.h>
#include <interface/Types/Image.h>

#include <engine/Settings.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using Transition::Object;

// Every preset in catalogue order, with its one category.
const std::vector<std::pair<std::string, std::string>>& catalogue() {
    static const std::vector<std::pair<std::string, std::string>> presets = {
        {"FadeInFadeOut", "category_fade"},
        {"Crossfade", "category_fade"},
        {"KenBurnsIntense", "category_fade"},
        {"KenBurnsSharp", "category_fade"},
        {"KenBurnsSmooth", "category_fade"},
        {"BlurIn", "category_crossblur"},
        {"BlurInOut", "category_crossblur"},
        {"BlurOut", "category_crossblur"},
        {"Origami4PleatsRight", "category_geometric"},
        {"OrigamiValley", "category_geometric"},
        {"Origami2Flaps", "category_geometric"},
        {"SmearDown", "category_fade"},
        {"SmearLeft", "category_fade"},
        {"SmearLeftDown", "category_fade"},
        {"SmearRight", "category_fade"},
        {"SmearRightDown", "category_fade"},
        {"SmearUp", "category_fade"},
        {"BarnDoorCorners", "category_geometric"},
        {"BarnDoorHorisontal", "category_geometric"},
        {"BarnDoorVertical", "category_geometric"},
        {"CircleOut", "category_circle"},
        {"CircleIn", "category_circle"},
        {"SlidingDoorVertical", "category_geometric"},
        {"SlidingDoorHorisontal", "category_geometric"},
        {"SlideRight", "category_geometric"},
        {"SlideDown", "category_geometric"},
        {"SlideRightDown", "category_geometric"},
        {"RadialClockwise", "category_geometric"},
        {"RadialCounterclockwise", "category_geometric"},
        {"DirectCrossFadeUp", "category_fade"},
        {"DirectCrossFadeDown", "category_fade"},
        {"DirectCrossFadeLeftUp", "category_fade"},
        {"DirectCrossFadeRightUp", "category_fade"},
        {"DirectCrossFadeLeft", "category_fade"},
        {"DirectCrossFadeRight", "category_fade"},
        {"WipeCornerRightSmooth", "category_wipe"},
        {"WipeDownSmooth", "category_wipe"},
        {"WipeRightSmooth", "category_wipe"},
        {"WipeRightDownSmooth", "category_wipe"},
        {"MatrixMediumBlocksSmooth", "category_blocks"},
        {"MatrixSmallBlocksSmooth", "category_blocks"},
        {"Ripple2WavesFromCenter", "category_ripple"},
        {"Ripple2WavesRightUp", "category_ripple"},
        {"Ripple3WavesLeftDown", "category_ripple"},
        {"Ripple4WavesRightDown", "category_ripple"},
        {"Warp1WaveFromCenter", "category_warp"},
        {"Warp2WavesLeftDown", "category_warp"},
        {"Warp3WavesRightUp", "category_warp"},
        {"SnakeThinSharp", "category_wipe"},
        {"SnakeMidThickSmooth", "category_wipe"},
        {"SnakeTickSmooth", "category_wipe"},
        {"Cross Zoom - In", "category_zoom"},
        {"Cross Zoom - Out", "category_zoom"},
        {"Cross Zoom - In - Out", "category_zoom"},
        {"Scale - In", "category_zoom"},
        {"Scale - Out", "category_zoom"},
        {"Blinds - Down", "category_geometric"},
        {"Push - Right", "category_geometric"},
        {"Push - Left", "category_geometric"},
        {"Push - Down", "category_geometric"},
        {"Push - Up", "category_geometric"},
        {"Lens - Right Down", "category_zoom"},
        {"Lens - Right Up", "category_zoom"},
        {"Lens - From Center", "category_zoom"},
        {"Spiral - Left Up", "category_warp"},
        {"Spiral - Right Down", "category_warp"},
        {"Spiral - From Center", "category_warp"},
        {"Disintegrate", "category_artistic"},
        {"Shatter - Large Blocks", "category_artistic"},
        {"Shatter - Large Blocks Down", "category_artistic"},
        {"Shatter - Medium Blocks", "category_artistic"},
        {"Shatter - Small Blocks Up", "category_artistic"},
        {"Ripple - Smooth", "category_ripple"},
        {"Pinwheel - 13", "category_warp"},
        {"Pinwheel - 5", "category_warp"},
        {"Roll - Left", "category_artistic"},
        {"Roll - Thick Unroll Down", "category_artistic"},
        {"Twist - Down", "category_warp"},
        {"Twist - Left", "category_warp"},
        {"Twist - Left Down", "category_warp"},
        {"Twist - Left Up", "category_warp"},
        {"Twist - Right", "category_warp"},
        {"Twist - Right Down", "category_warp"},
        {"Twist - Right Up", "category_warp"},
        {"Twist - Up", "category_warp"},
        {"Waterbrush - Smooth", "category_artistic"},
        {"Waterbrush - Rough", "category_artistic"},
        {"Page Turn - Left Up", "category_artistic"},
        {"Page Turn - Right Up", "category_artistic"},
        {"Page Turn 2 - Left Up", "category_artistic"},
        {"Page Turn 2 - Right Up", "category_artistic"},
        {"Pixels 1", "category_artistic"},
        {"Pixels 2", "category_artistic"},
        {"Flash", "category_artistic"},
        {"Cube", "category_geometric"},
        {"Cross 1", "category_geometric"},
        {"Cross 2", "category_geometric"},
        {"Spin - In", "category_zoom"},
        {"Spin - Out", "category_zoom"},
        {"Pieces", "category_blocks"},
        {"Puzzle Left", "category_blocks"},
        {"Puzzle Right", "category_blocks"},
        {"Puzzle Middle", "category_blocks"},
        {"Puzzle Circle", "category_blocks"},
        {"Mosaic", "category_blocks"},
    };
    return presets;
}

const std::set<std::string> featured = {
    "FadeInFadeOut", "KenBurnsSmooth", "CircleOut", "RadialClockwise", "WipeCornerRightSmooth",
    "MatrixSmallBlocksSmooth", "Warp2WavesLeftDown", "Blinds - Down", "Lens - Right Up", "Disintegrate",
    "Shatter - Small Blocks Up", "Ripple - Smooth", "Twist - Right Down"};

// Stands in for the collection controller: keeps what it is sent and owns
// the items and previews, as the collection does.
class Collection : public PubSub::Subscriber<EditorCollection::RegisterCategoriesRequest<Object>,
                                             EditorCollection::RegisterItemRequest<Object>> {
public:
    struct Item {
        std::unique_ptr<const Object> object;
        std::unique_ptr<const Types::Image> preview;
        std::set<std::string> categories;
        int status = 0;
        std::string collection;
    };

    Collection() : PubSub::Agent("CollectionController") { subscribeAll(typeid(Object).name()); }

    void notify(const EditorCollection::RegisterCategoriesRequest<Object>& request) override {
        ++categoryRequests;
        ASSERT_TRUE(items.empty()) << "categories come first";
        for (const std::string& category : request.categories)
            if (std::find(categories.begin(), categories.end(), category) == categories.end())
                categories.push_back(category);
        defaultCategory = request.defaultCategory;
        collection = request.collectionId;
    }

    void notify(const EditorCollection::RegisterItemRequest<Object>& request) override {
        items.push_back({std::unique_ptr<const Object>(request.object),
                         std::unique_ptr<const Types::Image>(request.preview), request.categories, request.status,
                         request.collectionId});
    }

    const Item* find(const std::string& tag) const {
        for (const Item& item : items)
            if (item.object->tag == tag)
                return &item;
        return nullptr;
    }

    std::vector<std::string> tags() const {
        std::vector<std::string> list;
        for (const Item& item : items)
            list.push_back(item.object->tag);
        return list;
    }

    int categoryRequests = 0;
    std::deque<std::string> categories;
    std::string defaultCategory;
    std::string collection;
    std::vector<Item> items;
};

std::vector<std::string> catalogueTags() {
    std::vector<std::string> tags;
    for (const auto& preset : catalogue())
        tags.push_back(preset.first);
    return tags;
}

TEST(TransitionRegistrator, SendsTheCategoriesThenEveryPresetInCatalogueOrder) {
    Collection collection;
    Transition::Registrator registrator;
    registrator.registerTransitions();

    EXPECT_EQ(collection.categoryRequests, 1);
    EXPECT_EQ(collection.collection, "Transitions");
    EXPECT_EQ(collection.categories,
              (std::deque<std::string>{"category_featured", "category_artistic", "category_fade", "category_crossblur",
                                       "category_circle", "category_blocks", "category_geometric", "category_ripple",
                                       "category_warp", "category_wipe", "category_zoom"}));
    EXPECT_EQ(collection.defaultCategory, "category_featured");
    ASSERT_EQ(collection.items.size(), 105u);
    EXPECT_EQ(collection.tags(), catalogueTags());

    std::map<std::string, int> perCategory;
    for (std::size_t i = 0; i < collection.items.size(); ++i) {
        const auto& item = collection.items[i];
        const std::string& tag = catalogue()[i].first;
        std::set<std::string> expected{catalogue()[i].second};
        if (featured.count(tag))
            expected.insert("category_featured");
        EXPECT_EQ(item.categories, expected) << tag;
        EXPECT_EQ(item.status, 7) << tag;
        EXPECT_EQ(item.collection, "Transitions") << tag;
        EXPECT_EQ(item.object->description, "Desc " + tag);
        EXPECT_EQ(item.object->strategy, Transition::OverlapStrategy::Smart) << tag;
        ASSERT_TRUE(item.preview) << tag;
        ++perCategory[catalogue()[i].second];
    }
    EXPECT_EQ(perCategory, (std::map<std::string, int>{{"category_fade", 17},
                                                       {"category_crossblur", 3},
                                                       {"category_geometric", 21},
                                                       {"category_circle", 2},
                                                       {"category_wipe", 7},
                                                       {"category_blocks", 8},
                                                       {"category_ripple", 5},
                                                       {"category_warp", 16},
                                                       {"category_zoom", 10},
                                                       {"category_artistic", 16}}));
}

TEST(TransitionRegistrator, PresetsCarryTheirKindAndValues) {
    Collection collection;
    Transition::Registrator registrator;
    registrator.registerTransitions();

    const auto* blinds = collection.find("Blinds - Down");
    ASSERT_TRUE(blinds);
    EXPECT_EQ(blinds->categories, (std::set<std::string>{"category_geometric", "category_featured"}));
    const auto* push = collection.find("Push - Right");
    ASSERT_TRUE(push);
    EXPECT_EQ(push->categories, (std::set<std::string>{"category_geometric"}));
    const auto* pushRight = dynamic_cast<const Transition::Push*>(push->object.get());
    ASSERT_TRUE(pushRight);
    EXPECT_EQ(pushRight->id, Transition::Id::Push);
    EXPECT_EQ(pushRight->mode, 1);

    const auto* brush = collection.find("Waterbrush - Smooth");
    ASSERT_TRUE(brush);
    const auto* smooth = dynamic_cast<const Transition::Waterbrush*>(brush->object.get());
    ASSERT_TRUE(smooth);
    EXPECT_EQ(smooth->angle, -45);
    EXPECT_EQ(smooth->size, 45);
    EXPECT_EQ(smooth->rough, 0);
    EXPECT_EQ(smooth->type, 0);

    const auto* intense = dynamic_cast<const Transition::KenBurns*>(collection.find("KenBurnsIntense")->object.get());
    ASSERT_TRUE(intense);
    EXPECT_EQ(std::make_tuple(intense->direction, intense->fade, intense->zoom), std::make_tuple(5, 90, 50));

    const auto* zoomIn = collection.find("Cross Zoom - In");
    ASSERT_TRUE(zoomIn);
    EXPECT_EQ(zoomIn->object->description, "Desc Cross Zoom - In");
    // Its preview is the built-in resource of that name.
    EXPECT_EQ(*zoomIn->preview, QImage(":/transitions/Cross Zoom - In"));
}

// Pixels that differ by more than the rounding of a saved picture.
int differing(const QImage& one, const QImage& other) {
    const QImage a = one.convertToFormat(QImage::Format_ARGB32);
    const QImage b = other.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 6)
                ++count;
        }
    return count;
}

TEST(TransitionRegistrator, EveryPresetComesWithAPictureOfItsTransitionUnderWay) {
    Collection collection;
    Transition::Registrator registrator;
    registrator.registerTransitions();
    const QImage from = Transition::PresetPreview::from();
    const QImage to = Transition::PresetPreview::to();
    ASSERT_EQ(from.size(), to.size());
    ASSERT_GT(differing(from, to), from.width() * from.height() / 2);
    // A twentieth of the pixels at least: some kinds have moved little of
    // the picture at half their way.
    const int enough = from.width() * from.height() / 20;
    ASSERT_EQ(collection.items.size(), 105u);
    for (const auto& item : collection.items) {
        const std::string& tag = item.object->tag;
        ASSERT_TRUE(item.preview) << tag;
        ASSERT_FALSE(item.preview->isNull()) << tag;
        ASSERT_EQ(item.preview->size(), from.size()) << tag;
        EXPECT_GT(differing(*item.preview, from), enough) << tag;
        EXPECT_GT(differing(*item.preview, to), enough) << tag;
    }
}

TEST(TransitionRegistrator, APreviewIsTheEngineDrawingThePresetHalfway) {
    Transition::SettingsFactory factory;
    Collection collection;
    Transition::Registrator registrator;
    registrator.registerTransitions();
    for (const std::string tag : {"Push - Right", "Ripple - Smooth", "BlurInOut", "Crossfade"}) {
        const auto* item = collection.find(tag);
        ASSERT_TRUE(item) << tag;
        const QImage drawn = Transition::PresetPreview::preview(*item->object);
        ASSERT_FALSE(drawn.isNull()) << tag;
        EXPECT_EQ(differing(*item->preview, drawn), 0) << tag;
    }
    // A bare transition object has no engine settings, hence no picture.
    EXPECT_TRUE(Transition::PresetPreview::preview(Transition::Object()).isNull());
}

TEST(TransitionRegistrator, LeavesOutExactlyTheDisabledPresets) {
    Collection collection;
    Transition::Registrator registrator;
    const std::set<std::string> disabled{"Push - Left", "Mosaic"};
    registrator.registerTransitions(disabled);
    std::vector<std::string> expected = catalogueTags();
    expected.erase(std::remove_if(expected.begin(), expected.end(),
                                  [&](const std::string& tag) { return disabled.count(tag) > 0; }),
                   expected.end());
    EXPECT_EQ(collection.tags(), expected);
    EXPECT_EQ(collection.items.size(), 103u);
}

// Every preset reaches the engine: its settings come from the catalogue and
// the effect factory makes an effect of their class.
TEST(TransitionRegistrator, EveryPresetHasSettingsAndAnEngineEffect) {
    Collection collection;
    Transition::Registrator registrator;
    registrator.registerTransitions();
    const Transition::SettingsFactory factory;
    const auto effects = Korvel::Core::CoreManager::Instance().GetEffectFactory();
    for (const auto& item : collection.items) {
        const Transition::SettingsRequester requester(item.object.get());
        ASSERT_TRUE(requester.settings()) << item.object->tag;
        EXPECT_TRUE(effects->CreateVideoEffect(requester.settings()->GetClassId(), "DEFAULT"))
            << item.object->tag << " " << requester.settings()->GetClassId();
    }
}

std::deque<std::string> packOf(int pack) {
    return Transition::TransitionsPackRequester(static_cast<Transition::TransitionsPack>(pack)).presets;
}

TEST(TransitionPacks, EachPackListsItsPresets) {
    Collection collection;
    Transition::Registrator registrator;
    EXPECT_TRUE(packOf(1).empty()) << "no lists before the presets are registered";
    registrator.registerTransitions();

    EXPECT_EQ(packOf(1), (std::deque<std::string>{"Crossfade"}));
    EXPECT_EQ(packOf(3), (std::deque<std::string>{"Crossfade", "Push - Right", "Push - Left", "Push - Down",
                                                  "Push - Up", "DirectCrossFadeUp", "DirectCrossFadeRightUp",
                                                  "DirectCrossFadeRight", "DirectCrossFadeDown",
                                                  "DirectCrossFadeLeft", "DirectCrossFadeLeftUp"}));
    EXPECT_EQ(packOf(4), (std::deque<std::string>{"CircleOut", "CircleIn", "BarnDoorCorners", "BarnDoorHorisontal",
                                                  "BarnDoorVertical", "Blinds - Down", "SlideRight", "SlideDown",
                                                  "SlideRightDown", "Cross 1", "Cross 2", "Cube"}));
    EXPECT_EQ(packOf(5),
              (std::deque<std::string>{"Waterbrush - Rough", "Waterbrush - Smooth", "Page Turn - Right Up",
                                       "Page Turn - Left Up", "Page Turn 2 - Right Up", "Page Turn 2 - Left Up",
                                       "Roll - Left", "Roll - Thick Unroll Down", "Origami4PleatsRight",
                                       "OrigamiValley", "Origami2Flaps", "SnakeThinSharp", "SnakeMidThickSmooth",
                                       "SnakeTickSmooth", "Flash", "Pixels 1", "Pixels 2"}));
    for (int pack : {0, 2, 6}) {
        EXPECT_TRUE(packOf(pack).empty()) << pack;
        EXPECT_TRUE(packOf(pack).empty()) << pack << ", asked again";
    }
    // Every listed preset is registered.
    const std::vector<std::string> tags = collection.tags();
    for (int pack : {1, 3, 4, 5})
        for (const std::string& preset : packOf(pack))
            EXPECT_NE(std::find(tags.begin(), tags.end(), preset), tags.end()) << preset;
}

TEST(TransitionPacks, ARequesterKeepsItsOwnCopy) {
    Collection collection;
    Transition::Registrator registrator;
    registrator.registerTransitions();
    Transition::TransitionsPackRequester requester(Transition::Crossfades);
    requester.presets.push_back("changed here");
    EXPECT_EQ(packOf(1), (std::deque<std::string>{"Crossfade"}));
}

}  // namespace
