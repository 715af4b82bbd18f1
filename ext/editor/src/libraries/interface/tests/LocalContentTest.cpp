#include <interface/Serialize/LocalContentExtractor.h>
#include <interface/Serialize/LocalContentReceiver.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QMap>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Serialize::LocalContentExtractor;
using Serialize::LocalContentReceiver;

Types::Image filled(Qt::GlobalColor color) {
    QImage pixels(4, 3, QImage::Format_RGB32);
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
    EXPECT_EQ(read->convertToFormat(QImage::Format_ARGB32),
              image.convertToFormat(QImage::Format_ARGB32));
}

// Pictures of the forms that reach an archive: made in code, decoded from
// files of every PNG colour type, and read back from archives.
std::vector<std::pair<const char*, QImage>> storedPictures() {
    QImage opaque(5, 4, QImage::Format_ARGB32);
    opaque.fill(qRgba(10, 200, 30, 255));
    QImage translucent = opaque;
    translucent.setPixel(1, 2, qRgba(200, 100, 50, 128));
    QImage premultiplied = translucent.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage rgb(5, 4, QImage::Format_RGB32);
    rgb.fill(qRgb(1, 2, 3));
    QImage indexed(5, 4, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    indexed.fill(1);
    QImage indexedWithAlpha = indexed;
    indexedWithAlpha.setColorTable({qRgba(255, 0, 0, 0), qRgb(0, 0, 255)});
    QImage gray(5, 4, QImage::Format_Grayscale8);
    gray.fill(qRgb(90, 90, 90));
    QImage mono(5, 4, QImage::Format_Mono);
    mono.fill(1);
    return {{"opaque ARGB32", opaque},         {"translucent ARGB32", translucent},
            {"premultiplied", premultiplied},  {"RGB32", rgb},
            {"RGB888", rgb.convertToFormat(QImage::Format_RGB888)},
            {"indexed", indexed},              {"indexed with alpha", indexedWithAlpha},
            {"grayscale", gray},               {"mono", mono}};
}

QByteArray pixmapPng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPixmap::fromImage(image).save(&buffer, "PNG");
    return bytes;
}

TEST_F(LocalContentTest, ImagesAreStoredAsThePngBytesOfAPixmap) {
    for (const auto& [name, picture] : storedPictures()) {
        // A receiver per picture: each image of the loop has the same address.
        LocalContentReceiver receiver(&contents);
        const Types::Image image(picture);
        const QString id = receiver.PutImage(&image);
        EXPECT_EQ(contents[id], pixmapPng(picture)) << name;
        // And as read back from an archive.
        std::unique_ptr<const Types::Image> read(extractor.GetImage(id));
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(contents[receiver.PutImage(read.get())], pixmapPng(*read)) << name;
    }
}

TEST_F(LocalContentTest, ImagesAreReadAwayFromTheGuiThread) {
    const Types::Image image = filled(Qt::blue);
    const QString id = receiver.PutImage(&image);
    std::unique_ptr<const Types::Image> read;
    std::thread([&] { read.reset(extractor.GetImage(id)); }).join();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->pixel(3, 2), QColor(Qt::blue).rgb());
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
