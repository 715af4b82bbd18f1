#include <interface/EditorCollection/Messages.h>
#include <interface/Import/Object.h>
#include <interface/Package/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Resource/Object.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <typeinfo>
#include <vector>

// Who frees what a message hands over.
namespace {

int destroyed = 0;

struct CountedItem : Import::Object {
    ~CountedItem() override { ++destroyed; }
};

struct CountedImage : Types::Image {
    ~CountedImage() { ++destroyed; }
};

class OwnershipTest : public ::testing::Test {
protected:
    void SetUp() override { destroyed = 0; }
};

TEST_F(OwnershipTest, ResourceObjectGivesItsReleaserBackWhenDestroyed) {
    struct Releaser : Resource::Object::Releaser {
        ~Releaser() override { ++destroyed; }
    };
    {
        Resource::Object resource("logo", Resource::Object::Type::Image);
        EXPECT_EQ(resource.releaser, nullptr);
        resource.releaser = std::make_unique<Releaser>();
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST_F(OwnershipTest, RegisteredItemStaysWithTheCollection) {
    // The collection keeps the item and preview pointers past the request.
    const auto item = std::make_unique<CountedItem>();
    const auto preview = std::make_unique<CountedImage>();
    const Import::Object* kept = nullptr;
    const Types::Image* keptPreview = nullptr;
    {
        class Collection : public PubSub::Subscriber<EditorCollection::RegisterItemRequest<Import::Object>> {
        public:
            Collection(const Import::Object*& item, const Types::Image*& preview)
                : PubSub::Agent("CollectionController"), item(item), preview(preview) {
                subscribeAll(typeid(Import::Object).name());
            }
            void notify(const EditorCollection::RegisterItemRequest<Import::Object>& request) override {
                item = request.object;
                preview = request.preview;
            }
            const Import::Object*& item;
            const Types::Image*& preview;
        } collection(kept, keptPreview);
        PubSub::publish(EditorCollection::RegisterItemRequest<Import::Object>("Imports", item.get(), preview.get(),
                                                                               {"music"}, 3));
    }
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(kept, item.get());
    EXPECT_EQ(keptPreview, preview.get());
}

TEST_F(OwnershipTest, LoadedItemObjectsPassToTheReceiver) {
    using Saved = EditorCollection::PersistentItem<Import::Object>;
    std::deque<Saved> received;
    {
        class Receiver : public PubSub::Subscriber<EditorCollection::LoadPersistentItemNotification<Import::Object>> {
        public:
            explicit Receiver(std::deque<Saved>& items) : PubSub::Agent("PersistentItemSaver"), items(items) {
                subscribeAll(typeid(Saved).name());
            }
            void notify(const EditorCollection::LoadPersistentItemNotification<Import::Object>& reply) override {
                items = reply.items;
            }
            std::deque<Saved>& items;
        } receiver(received);

        std::deque<Saved> loaded(2);
        for (Saved& saved : loaded) {
            saved.item = new CountedItem;
            saved.preview = new CountedImage;
        }
        const Saved routing;
        PubSub::publish(EditorCollection::LoadPersistentItemNotification<Import::Object>(&routing, loaded));
    }
    // Neither the message nor the copies of the items freed anything; the
    // receiver holds the very objects and frees them.
    EXPECT_EQ(destroyed, 0);
    ASSERT_EQ(received.size(), 2u);
    for (const Saved& saved : received) {
        delete saved.item;
        delete static_cast<const CountedImage*>(saved.preview);
    }
    EXPECT_EQ(destroyed, 4);
}

TEST_F(OwnershipTest, DeployRequestOwnsItsCopyOfTheFileList) {
    std::deque<Types::String> files{Types::String("a.kpack"), Types::String("b.kpack")};
    const Package::DeployRequest request(files);
    files.clear();
    ASSERT_EQ(request.files.size(), 2u);
    EXPECT_EQ(request.files[1], QString("b.kpack"));
}

}  // namespace
