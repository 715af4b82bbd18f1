#include <interface/Serialize/ObjectStorage.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Serialize::ObjectStorage;

// An image that records its deletion.
class LoggedImage : public Types::Image {
public:
    LoggedImage(std::vector<int>* log, int tag, Qt::GlobalColor color = Qt::red)
        : Types::Image(filled(color)), log_(log), tag_(tag) {}
    ~LoggedImage() override { log_->push_back(tag_); }

private:
    static QImage filled(Qt::GlobalColor color) {
        QImage pixels(2, 2, QImage::Format_RGB32);
        pixels.fill(color);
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

TEST(ObjectStorageTest, APlainStorageDoesNotShareEqualContent) {
    std::vector<int> deleted;
    ObjectStorage storage;
    const auto* first = new LoggedImage(&deleted, 1);
    const auto* second = new LoggedImage(&deleted, 2);
    EXPECT_EQ(storage.Obtain(first), first);
    EXPECT_EQ(storage.Obtain(second), second);
    EXPECT_TRUE(deleted.empty());
}

TEST(ObjectStorageTest, SharingByContentKeepsOneImagePerPicture) {
    std::vector<int> deleted;
    {
        ObjectStorage storage(ObjectStorage::Sharing::ByContent);
        const auto* red = new LoggedImage(&deleted, 1, Qt::red);
        const auto* blue = new LoggedImage(&deleted, 2, Qt::blue);
        EXPECT_EQ(storage.Obtain(red), red);
        EXPECT_EQ(storage.Obtain(blue), blue);
        EXPECT_EQ(storage.Obtain(new LoggedImage(&deleted, 3, Qt::red)), red);
        EXPECT_EQ(deleted, std::vector<int>{3});
        EXPECT_EQ(storage.Obtain(red), red);
        EXPECT_EQ(deleted, std::vector<int>{3});
    }
    EXPECT_EQ(deleted, (std::vector<int>{3, 1, 2}));
}

TEST(ObjectStorageTest, SharingByContentKeepsOneBlobPerBytesButEveryString) {
    ObjectStorage storage(ObjectStorage::Sharing::ByContent);
    const auto* blob = new Types::Blob(QByteArray("bytes"));
    EXPECT_EQ(storage.Obtain(blob), blob);
    EXPECT_EQ(storage.Obtain(new Types::Blob(QByteArray("bytes"))), blob);
    const auto* other = new Types::Blob(QByteArray("other"));
    EXPECT_EQ(storage.Obtain(other), other);

    const auto* string = new Types::String(QStringLiteral("same"));
    const auto* twin = new Types::String(QStringLiteral("same"));
    EXPECT_EQ(storage.Obtain(string), string);
    EXPECT_EQ(storage.Obtain(twin), twin);
}

TEST(ObjectStorageTest, TheStorageForCopiesIsOneSharingStorage) {
    ObjectStorage& storage = ObjectStorage::forCopies();
    EXPECT_EQ(&ObjectStorage::forCopies(), &storage);
    const auto* blob = new Types::Blob(QByteArray("forCopies"));
    const Types::Blob* kept = storage.Obtain(blob);
    EXPECT_EQ(storage.Obtain(new Types::Blob(QByteArray("forCopies"))), kept);
}

TEST(ObjectStorageTest, ThreadsObtainingEqualContentGetOneObject) {
    ObjectStorage storage(ObjectStorage::Sharing::ByContent);
    constexpr int kThreads = 8;
    constexpr int kPerThread = 500;
    std::vector<std::vector<const Types::Blob*>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&storage, &kept, t] {
            for (int i = 0; i < kPerThread; ++i)
                kept[t].push_back(storage.Obtain(new Types::Blob(QByteArray::number(i))));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 1; t < kThreads; ++t)
        EXPECT_EQ(kept[t], kept[0]);
}

}  // namespace
