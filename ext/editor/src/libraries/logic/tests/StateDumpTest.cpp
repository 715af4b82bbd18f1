// Objects kept as archives for undo: images and blobs come back with them,
// and clips that left their timeline come back under their old id.
#include "BundleSample.h"

#include <logic/State/ClipMemory.h>
#include <logic/State/Dump.h>

#include <interface/Timeline/Clip.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

TEST(StateDumpTest, KeepsImagesAndBlobs) {
    const Types::String title(QStringLiteral("Overlay"));
    const Types::Image picture(BundleTest::filledPicture(8, 4, qRgb(10, 200, 30)));
    const Types::Blob data(QByteArray("\x00\x01 data", 7));
    BundleTest::Page page;
    page.title = &title;
    page.picture = &picture;
    page.thumbnail = &picture;
    page.data = &data;

    const State::Dump dump = State::dumpObject(&page);
    ASSERT_FALSE(dump.isEmpty());
    EXPECT_FALSE(dump.contents.isEmpty());
    std::unique_ptr<BundleTest::Page> back(State::restoreObject<BundleTest::Page>(dump));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(BundleTest::sameChain(&page, back.get()));
    ASSERT_NE(back->picture, nullptr);
    EXPECT_EQ(back->picture->pixel(3, 2), picture.pixel(3, 2));
    ASSERT_NE(back->data, nullptr);
    EXPECT_EQ(QByteArray(*back->data), QByteArray(data));
}

TEST(StateDumpTest, EmptyForNullAndBadCastForAnotherClass) {
    EXPECT_TRUE(State::dumpObject(nullptr).isEmpty());
    EXPECT_EQ(State::restoreObject<BundleTest::Page>(State::Dump()), nullptr);
    BundleTest::Page page;
    EXPECT_THROW(State::restoreObject<Timeline::Clip>(State::dumpObject(&page)), std::bad_cast);
}

TEST(ClipMemoryTest, AClipComesBackUnderItsIdAsANewObject) {
    State::ClipMemory memory;
    Timeline::Clip first;
    Timeline::Clip second;
    first.volume = 33;
    const long long id = memory.idOf(&first);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(memory.idOf(&second), 2);
    EXPECT_EQ(memory.idOf(&first), id);
    EXPECT_EQ(memory.raise(id, nullptr), nullptr) << "a live clip is not raised";

    memory.archive(&first);
    EXPECT_EQ(memory.clipOf(id), nullptr);
    EXPECT_GT(memory.archivedBytes(), 0);
    std::unique_ptr<Timeline::Clip> back(memory.raise(id, nullptr));
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back.get(), &first);
    EXPECT_EQ(back->volume, 33);
    EXPECT_EQ(memory.clipOf(id), back.get());
    EXPECT_EQ(memory.idOf(back.get()), id);
    EXPECT_EQ(memory.archivedBytes(), 0);
}

}  // namespace
