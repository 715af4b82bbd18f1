// Nothing here may name a class of the library: the classes below must be
// known to the factory only because the library registered them itself.
#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/ObjectFactory.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// First in this file. Start-up draws ids 1 and 2, for the default keyframe
// value and its matrix, and nothing else: the first object made here takes 3.
TEST(StaticRegistrationTest, StartUpDrawsTheFirstTwoIds) {
    std::unique_ptr<Serialize::ISerializable> object(
        Serialize::ObjectFactory().CreateObject("Types::Rect"));
    EXPECT_EQ(object->GetObjectId(), Serialize::ObjectId(3));
}

TEST(StaticRegistrationTest, LibraryClassesAreKnownByName) {
    for (const char* name : {"Types::Rect", "Types::Pen", "Types::Transform", "Transformation::Object",
                             "Predeclare", "Predeclarator", "Effect::Mosaic", "Effect::AudioEcho",
                             "Effect::AudioEqualizer", "Effect::FrameConceal", "Effect::FrameHighlight"}) {
        std::unique_ptr<Serialize::ISerializable> object(Serialize::ObjectFactory().CreateObject(name));
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->GetNameInArchive(), name);
    }
}

TEST(StaticRegistrationTest, ChannelObjectsAreNotCreatedFromArchives) {
    for (const char* name : {"Command::Object", "AppEvents::Object", "Statistics::Object"})
        EXPECT_THROW(Serialize::ObjectFactory().CreateObject(name), std::domain_error) << name;
}

}  // namespace
