#include <interface/Serialize/LocalContentExtractor.h>
#include <interface/Serialize/LocalContentReceiver.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QtCore/QMap>
#include <QtGui/QImage>

#include <memory>

namespace {

using Serialize::LocalContentExtractor;
using Serialize::LocalContentReceiver;

Types::Image filled(Qt::GlobalColor color) {
    QPixmap pixels(4, 3);
    pixels.fill(color);
    return Types::Image(pixels);
}

class LocalContentTest : public testing::Test {
protected:
    QMap<QString, QByteArray> contents;
    LocalContentReceiver receiver{&contents};
    LocalContentExtractor extractor{&contents};
};

TEST_F(LocalContentTest, IdsAreNewLowerCaseBracedUuids) {
    const Types::Image image = filled(Qt::red);
    const Types::Blob blob(QByteArray("x"));
    const QString imageId = receiver.PutImage(&image);
    const QString blobId = receiver.PutBlob(&blob);
    const char* const uuid = "\\{[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\}";
    EXPECT_THAT(imageId.toStdString(), testing::MatchesRegex(uuid));
    EXPECT_THAT(blobId.toStdString(), testing::MatchesRegex(uuid));
    EXPECT_NE(imageId, blobId);
}

TEST_F(LocalContentTest, EachObjectIsStoredOnceUnderItsId) {
    const Types::Image image = filled(Qt::red);
    const Types::Image twin = filled(Qt::red);
    const QString& first = receiver.PutImage(&image);
    EXPECT_EQ(&receiver.PutImage(&image), &first);
    EXPECT_NE(receiver.PutImage(&twin), first);

    const Types::Blob blob(QByteArray("bytes"));
    const QString& blobId = receiver.PutBlob(&blob);
    EXPECT_EQ(&receiver.PutBlob(&blob), &blobId);
    EXPECT_EQ(contents.size(), 3);
}

TEST_F(LocalContentTest, NullObjectsAreEmptyAndStoreNothing) {
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(receiver.PutImage(nullptr), "Empty");
        EXPECT_EQ(receiver.PutBlob(nullptr), "Empty");
    }
    EXPECT_TRUE(contents.isEmpty());
}

TEST_F(LocalContentTest, ImagesTravelAsPng) {
    const Types::Image image = filled(Qt::green);
    const QString id = receiver.PutImage(&image);
    EXPECT_TRUE(contents[id].startsWith("\x89PNG"));
    std::unique_ptr<const Types::Image> read(extractor.GetImage(id));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->toImage().convertToFormat(QImage::Format_ARGB32),
              image.toImage().convertToFormat(QImage::Format_ARGB32));
}

TEST_F(LocalContentTest, AnEmptyPixmapGetsAnIdButNoBytesAndReadsAsNull) {
    const Types::Image empty;
    const QString id = receiver.PutImage(&empty);
    EXPECT_NE(id, "Empty");
    ASSERT_TRUE(contents.contains(id));
    EXPECT_TRUE(contents[id].isEmpty());
    EXPECT_EQ(extractor.GetImage(id), nullptr);
}

TEST_F(LocalContentTest, UnknownIdsAndBadBytesGiveNull) {
    contents.insert("Empty", QByteArray("never read"));
    contents.insert("{garbage}", QByteArray("not a png"));
    for (const QString& id : {QString("Empty"), QString(), QString("{unknown}"), QString("empty")}) {
        EXPECT_EQ(extractor.GetImage(id), nullptr) << id.toStdString();
        EXPECT_EQ(extractor.GetBlob(id), nullptr) << id.toStdString();
    }
    EXPECT_EQ(extractor.GetImage("{garbage}"), nullptr);
}

TEST_F(LocalContentTest, BlobsShareTheirBytesUntilWritten) {
    const Types::Blob blob(QByteArray("payload"));
    const QString id = receiver.PutBlob(&blob);
    EXPECT_EQ(contents[id].constData(), blob.constData());

    std::unique_ptr<const Types::Blob> read(extractor.GetBlob(id));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->constData(), contents.value(id).constData());
    Types::Blob changed(*read);
    changed[0] = 'P';
    EXPECT_EQ(contents.value(id), QByteArray("payload"));
}

TEST_F(LocalContentTest, AReceiverOnlyAddsToTheMap) {
    const Types::Blob blob(QByteArray("a"));
    const QString first = receiver.PutBlob(&blob);
    {
        LocalContentReceiver second(&contents);
        EXPECT_NE(second.PutBlob(&blob), first);
    }
    EXPECT_EQ(contents.size(), 2);
    EXPECT_TRUE(contents.contains(first));
}

}  // namespace
