#include "RecordChannel.h"
#include "RecordChecks.h"

#include <interface/EditorCollection/Container.h>
#include <interface/EditorCollection/PersistentItem.h>
#include <interface/Effect/Object.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/Preview/Object.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/Transition/Object.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Records::XmlChannel;

using Records::keysOf;

std::vector<std::string> withHead(const std::string& name, std::vector<std::string> keys) {
    for (std::string& key : keys)
        key = "Name " + key;
    keys.insert(keys.begin(), "BodyStart " + name);
    return keys;
}

template <class T>
std::unique_ptr<Serialize::ISerializable> createdByName(const std::string& name) {
    return std::unique_ptr<Serialize::ISerializable>(Serialize::ObjectFactory().CreateObject(name.c_str()));
}

// The item kinds with the archive names of their collection, saved item and preview.
template <class T>
struct Kind;
template <>
struct Kind<Transition::Object> {
    static constexpr const char* collection = "TransitionCollection";
    static constexpr const char* persistent = "Collection::PersistentItem::Transition::Object";
    static constexpr const char* preview = "TransitionPreview";
};
template <>
struct Kind<Overlay::Preset> {
    static constexpr const char* collection = "OverlayCollection";
    static constexpr const char* persistent = "Collection::PersistentItem::Overlay::Preset";
    static constexpr const char* preview = "OverlayPreview";
};
template <>
struct Kind<Effect::Object> {
    static constexpr const char* collection = "EffectCollection";
    static constexpr const char* persistent = "Collection::PersistentItem::Effect::Object";
    static constexpr const char* preview = "EffectPreview";
};
template <>
struct Kind<Import::Object> {
    static constexpr const char* collection = "ImportCollection";
    static constexpr const char* persistent = "Collection::PersistentItem::Import::Object";
    static constexpr const char* preview = "ImportPreview";
};

template <class T>
class ItemKindTest : public ::testing::Test {
protected:
    using Collection = EditorCollection::Container<T>;
    using Saved = EditorCollection::PersistentItem<T>;
    using Preview = Preview::Object<T>;

    ItemKindTest() {
        QImage pixels(2, 2, QImage::Format_ARGB32);
        pixels.fill(qRgba(10, 20, 30, 255));
        image = std::make_unique<Types::Image>(pixels);
    }

    T first, second;
    std::unique_ptr<Types::Image> image;
};

using ItemKinds = ::testing::Types<Transition::Object, Overlay::Preset, Effect::Object, Import::Object>;
TYPED_TEST_SUITE(ItemKindTest, ItemKinds);

TYPED_TEST(ItemKindTest, FactoryCreatesEachClassByItsName) {
    using K = Kind<TypeParam>;
    for (const char* name : {K::collection, K::persistent, K::preview})
        EXPECT_EQ(createdByName<TypeParam>(name)->GetNameInArchive(), name);
    EXPECT_NE(dynamic_cast<typename TestFixture::Collection*>(createdByName<TypeParam>(K::collection).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<typename TestFixture::Saved*>(createdByName<TypeParam>(K::persistent).get()), nullptr);
    EXPECT_NE(dynamic_cast<typename TestFixture::Preview*>(createdByName<TypeParam>(K::preview).get()), nullptr);
}

TYPED_TEST(ItemKindTest, ArchiveAndDumpKeys) {
    using K = Kind<TypeParam>;
    const typename TestFixture::Collection collection;
    EXPECT_EQ(keysOf(collection), withHead(K::collection, {}));
    EXPECT_EQ(keysOf(collection, true),
              withHead(K::collection, {"items", "collectionId", "item2categories", "category2desc", "item2status",
                                       "newCategories"}));
    const typename TestFixture::Preview preview;
    EXPECT_EQ(keysOf(preview), withHead(K::preview, {}));
    EXPECT_EQ(keysOf(preview, true), withHead(K::preview, {"files", "duration", "target", "composition"}));
    const std::vector<std::string> saved = {"item", "preview", "categories", "collectionId", "customStrings"};
    for (bool logging : {false, true})
        EXPECT_EQ(keysOf(typename TestFixture::Saved(), logging), withHead(K::persistent, saved));
}

TYPED_TEST(ItemKindTest, AddingTheSameItemTwiceKeepsTheSecondState) {
    typename TestFixture::Collection collection;
    collection.addItem(&this->first, this->image.get(), {"a"}).addItem(&this->first, nullptr, {"b", "c"});
    EXPECT_EQ(collection.items, (std::deque<const TypeParam*>{&this->first, &this->first}));
    EXPECT_EQ(collection.item2image.at(&this->first), nullptr);
    EXPECT_EQ(collection.item2categories.at(&this->first), (std::set<std::string>{"b", "c"}));
    EXPECT_TRUE(collection.item2status.empty()) << "statuses are the registration's";
    EXPECT_FALSE(collection.hasCategory(&this->first, "a"));
    EXPECT_TRUE(collection.hasCategory(&this->first, "c"));
}

TYPED_TEST(ItemKindTest, AddCategoriesAppendsOnlyNewOnes) {
    typename TestFixture::Collection collection;
    collection.defaultCategory = "elsewhere";
    collection.addCategories({"b", "a", "b"}).addCategories({"a", "c", "b"});
    EXPECT_EQ(collection.categories, (std::deque<std::string>{"b", "a", "c"}));
    EXPECT_EQ(collection.defaultCategory, "elsewhere");
}

TYPED_TEST(ItemKindTest, HasCategoryNeedsTheItemInItems) {
    typename TestFixture::Collection collection;
    collection.item2categories[&this->second] = {"a"};
    EXPECT_FALSE(collection.hasCategory(&this->second, "a"));
    collection.addItem(&this->first, nullptr, {"a"});
    EXPECT_TRUE(collection.hasCategory(&this->first, "a"));
    EXPECT_FALSE(collection.hasCategory(&this->first, "b"));
}

TYPED_TEST(ItemKindTest, RemoveItemTakesEveryOccurrence) {
    typename TestFixture::Collection collection;
    collection.addItem(&this->first, nullptr, {"a"}).addItem(&this->second, this->image.get(), {"b"});
    collection.addItem(&this->first, nullptr, {"a"});
    collection.item2status = {{&this->first, 3}, {&this->second, 19}};
    const typename TestFixture::Collection before(collection);
    collection.removeItem(nullptr);
    EXPECT_EQ(collection, before) << "an absent item changes nothing";

    collection.removeItem(&this->first);
    EXPECT_EQ(collection.items, std::deque<const TypeParam*>{&this->second});
    EXPECT_EQ(collection.item2categories.count(&this->first), 0u);
    EXPECT_EQ(collection.item2image.count(&this->first), 0u);
    EXPECT_EQ(collection.item2status, (std::map<const TypeParam*, int>{{&this->second, 19}}));
    EXPECT_EQ(before.items.front(), &this->first) << "a copy shares the items";
}

TYPED_TEST(ItemKindTest, CollectionsAndPreviewsAreNeverStored) {
    typename TestFixture::Collection collection;
    collection.addItem(&this->first, this->image.get(), {"a"}).addCategories({"a"});
    collection.collectionId = "Some";
    collection.item2status[&this->first] = 7;
    RecordChecks::expectValueOperations(collection);

    typename TestFixture::Preview preview;
    preview.duration = 2000;
    preview.target = &this->first;
    RecordChecks::expectValueOperations(preview);

    XmlChannel channel;
    auto readCollection = channel.roundTrip(collection);
    ASSERT_NE(readCollection, nullptr);
    EXPECT_EQ(*readCollection, typename TestFixture::Collection());
    auto readPreview = channel.roundTrip(preview);
    ASSERT_NE(readPreview, nullptr);
    EXPECT_EQ(*readPreview, typename TestFixture::Preview());
}

TYPED_TEST(ItemKindTest, SavedItemComesBackWithItsItemAndPreview) {
    typename TestFixture::Saved saved;
    saved.item = &this->first;
    saved.preview = this->image.get();
    saved.categories = {"category_my_titles", "other"};
    saved.collectionId = "Title";
    saved.customStrings = {{"{tag}", "My title"}};
    RecordChecks::expectValueOperations(saved);
    const typename TestFixture::Saved copy(saved);
    EXPECT_EQ(copy.item, &this->first) << "copies share the item";
    EXPECT_EQ(copy.preview, this->image.get());

    XmlChannel channel;
    auto read = channel.roundTrip(saved);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->item, nullptr);
    EXPECT_NE(read->item, saved.item);
    EXPECT_EQ(*read, saved);
    EXPECT_NE(*read, typename TestFixture::Saved());
    delete read->item;  // the reader hands the whole graph to its caller
}

class ImportObjectTest : public ::testing::Test {
protected:
    ImportObjectTest() {
        filled.tag = "sample_rain";
        filled.description = "sample_rain_descr";
        filled.location = "#DOWNLOADABLE_PATH#/rain.mp3";
        filled.remoteUrl = "https://example.com/rain.mp3";
        filled.kind = 3;
        filled.category = "backgrounds";
    }

    Import::Object filled;
};

TEST_F(ImportObjectTest, DefaultsAndMimeType) {
    const Import::Object item;
    EXPECT_EQ(item, Import::Object());
    EXPECT_TRUE(item.tag.empty() && item.description.empty() && item.location.empty());
    EXPECT_TRUE(item.remoteUrl.empty() && item.category.empty());
    EXPECT_EQ(item.kind, 0);
    EXPECT_EQ(QString(*Import::Object::mimeType), QStringLiteral("x-application/ImportObject-serialized"));
    EXPECT_EQ(createdByName<Import::Object>("Import::Object")->GetNameInArchive(), "Import::Object");
}

TEST_F(ImportObjectTest, SixKeysInOrder) {
    const std::vector<std::string> keys = {"tag", "description", "location", "remoteUrl", "kind", "category"};
    for (bool logging : {false, true})
        EXPECT_EQ(keysOf(Import::Object(), logging), withHead("Import::Object", keys));
    const std::vector<std::string> lines = RecordChecks::bodyLines(filled);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "int32_t 3"), lines.end());
}

TEST_F(ImportObjectTest, RoundTripsAndValueOperations) {
    for (const Import::Object& source : {filled, Import::Object()}) {
        XmlChannel channel;
        auto read = channel.roundTrip(source);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(*read, source);
    }
    RecordChecks::expectValueOperations(filled);
    Import::Object other(filled);
    other.kind = 2;
    EXPECT_NE(other, filled);
}

}  // namespace
