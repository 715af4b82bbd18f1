#include <interface/Serialize/ObjectStorage.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Serialize::ObjectStorage;

// An image that records its deletion.
class LoggedImage : public Types::Image {
public:
    LoggedImage(std::vector<int>* log, int tag) : Types::Image(filled()), log_(log), tag_(tag) {}
    ~LoggedImage() override { log_->push_back(tag_); }

private:
    static QImage filled() {
        QImage pixels(2, 2, QImage::Format_RGB32);
        pixels.fill(Qt::red);
        return pixels;
    }

    std::vector<int>* log_;
    int tag_;
};

TEST(ObjectStorageTest, APlainStorageKeepsEveryObjectAndDeletesInArrivalOrder) {
    std::vector<int> deleted;
    {
        ObjectStorage storage;
        for (int tag = 1; tag <= 3; ++tag) {
            const auto* image = new LoggedImage(&deleted, tag);
            EXPECT_EQ(storage.Obtain(image), image);
        }
        const auto* blob = new Types::Blob(QByteArray("x"));
        EXPECT_EQ(storage.Obtain(blob), blob);
        const auto* string = new Types::String(QStringLiteral("x"));
        EXPECT_EQ(storage.Obtain(string), string);
        EXPECT_EQ(storage.Obtain(static_cast<const Types::Image*>(nullptr)), nullptr);
        EXPECT_EQ(storage.Obtain(static_cast<const Types::Blob*>(nullptr)), nullptr);
        EXPECT_EQ(storage.Obtain(static_cast<const Types::String*>(nullptr)), nullptr);
        EXPECT_TRUE(deleted.empty());
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
}

TEST(ObjectStorageTest, EqualContentStaysSeparate) {
    std::vector<int> deleted;
    {
        ObjectStorage storage;
        const auto* first = new LoggedImage(&deleted, 1);
        const auto* second = new LoggedImage(&deleted, 2);
        EXPECT_EQ(storage.Obtain(first), first);
        EXPECT_EQ(storage.Obtain(second), second);
        const auto* string = new Types::String(QStringLiteral("same"));
        const auto* twin = new Types::String(QStringLiteral("same"));
        EXPECT_EQ(storage.Obtain(string), string);
        EXPECT_EQ(storage.Obtain(twin), twin);
        EXPECT_TRUE(deleted.empty());
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
}

TEST(ObjectStorageTest, IsEmptyUntilAnObjectArrives) {
    ObjectStorage storage;
    EXPECT_TRUE(storage.isEmpty());
    storage.Obtain(static_cast<const Types::String*>(nullptr));
    EXPECT_TRUE(storage.isEmpty());
    storage.Obtain(new Types::Blob(QByteArray("x")));
    EXPECT_FALSE(storage.isEmpty());
}

}  // namespace
