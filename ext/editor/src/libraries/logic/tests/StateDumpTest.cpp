// Objects kept as archives for undo: images and blobs come back with them.
#include "BundleSample.h"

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

}  // namespace
