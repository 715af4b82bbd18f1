#include "RecordChannel.h"
#include "RecordChecks.h"

#include <interface/Composition/Object.h>
#include <interface/EditorCollection/Container.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTarget.h>
#include <interface/Preview/Object.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/StaticPreview/ImageObject.h>
#include <interface/StaticPreview/Object.h>
#include <interface/StaticPreview/WaveformObject.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using FileCollection = EditorCollection::Container<Media::File>;
using FilePreview = Preview::Object<Types::String>;
using Records::XmlChannel;
using StaticPreview::ImageObject;
using StaticPreview::WaveformObject;

using Records::keysOf;

QImage picture(QRgb color) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(color);
    image.setPixel(2, 1, qRgba(1, 2, 3, 255));
    return image;
}

QImage pixelsOf(const Types::Image* image) {
    return image->convertToFormat(QImage::Format_ARGB32);
}

TEST(PreviewRecordsTest, FactoryMakesEachClassWithItsDefaults) {
    Serialize::ObjectFactory factory;
    for (const char* name : {"StaticPreview::Object", "StaticPreview::ImageObject", "StaticPreview::WaveformObject",
                             "FileCollection", "FilePreview"}) {
        std::unique_ptr<Serialize::ISerializable> made(factory.CreateObject(name));
        EXPECT_EQ(made->GetNameInArchive(), name);
    }
    std::unique_ptr<Serialize::ISerializable> made(factory.CreateObject("StaticPreview::Object"));
    auto* plain = dynamic_cast<StaticPreview::Object*>(made.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->type, 0);
    EXPECT_EQ(plain->clone(), nullptr);

    made.reset(factory.CreateObject("StaticPreview::ImageObject"));
    auto* image = dynamic_cast<ImageObject*>(made.get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type, 1);
    EXPECT_EQ(image->image, nullptr);

    made.reset(factory.CreateObject("StaticPreview::WaveformObject"));
    auto* waveform = dynamic_cast<WaveformObject*>(made.get());
    ASSERT_NE(waveform, nullptr);
    EXPECT_EQ(waveform->type, 2);
    EXPECT_EQ(waveform->waveform, nullptr);

    made.reset(factory.CreateObject("FileCollection"));
    ASSERT_NE(dynamic_cast<FileCollection*>(made.get()), nullptr);
    made.reset(factory.CreateObject("FilePreview"));
    ASSERT_NE(dynamic_cast<FilePreview*>(made.get()), nullptr);

    EXPECT_THROW(factory.CreateObject("FileTargetPreview"), std::domain_error);
    EXPECT_EQ(Preview::Object<Media::FileTarget>().GetNameInArchive(), "FileTargetPreview");
}

TEST(PreviewRecordsTest, ArchiveKeysAndOrder) {
    const std::vector<std::string> base = {"Name BaseOfObject", "BodyStart StaticPreview::Object",
                                           "Name type"};
    const auto after = [](std::string head, std::vector<std::string> middle, std::string tail) {
        middle.insert(middle.begin(), head);
        middle.push_back(tail);
        return middle;
    };
    EXPECT_EQ(keysOf(StaticPreview::Object()),
              (std::vector<std::string>{"BodyStart StaticPreview::Object", "Name type"}));
    EXPECT_EQ(keysOf(ImageObject()), after("BodyStart StaticPreview::ImageObject", base, "Name image"));
    EXPECT_EQ(keysOf(WaveformObject(), true),
              after("BodyStart StaticPreview::WaveformObject", base, "Name waveform"));

    EXPECT_EQ(keysOf(FileCollection()), std::vector<std::string>{"BodyStart FileCollection"});
    EXPECT_EQ(keysOf(FileCollection(), true),
              (std::vector<std::string>{"BodyStart FileCollection", "Name items", "Name collectionId",
                                        "Name item2categories", "Name category2desc", "Name item2status",
                                        "Name newCategories"}));
    EXPECT_EQ(keysOf(FilePreview()), std::vector<std::string>{"BodyStart FilePreview"});
    EXPECT_EQ(keysOf(FilePreview(), true),
              (std::vector<std::string>{"BodyStart FilePreview", "Name files", "Name duration",
                                        "Name target", "Name composition"}));
}

// The preview owns its image: reading, copying, cloning and moving never
// leave two owners of one image, and nothing is left behind.
class ImagePreviewTest : public ::testing::Test {
protected:
    ImagePreviewTest() { preview.image = new Types::Image(picture(qRgba(200, 10, 10, 255))); }

    ImageObject preview;
};

TEST_F(ImagePreviewTest, ReadPreviewOutlivesTheReadingsStorage) {
    std::unique_ptr<ImageObject> copy;
    {
        XmlChannel channel;
        copy = channel.roundTrip(preview);
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type, 1);
    ASSERT_NE(copy->image, nullptr);
    EXPECT_EQ(pixelsOf(copy->image), pixelsOf(preview.image));
    EXPECT_EQ(*copy, preview);
}

TEST_F(ImagePreviewTest, StorageOutlivesTheReadPreview) {
    XmlChannel channel;
    auto copy = channel.roundTrip(preview);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(*copy, preview);
    copy.reset();
}

TEST_F(ImagePreviewTest, ReadingReplacesTheHeldImage) {
    ImageObject target;
    target.image = new Types::Image(picture(qRgba(0, 0, 255, 255)));
    RecordChecks::readBody(RecordChecks::bodyEvents(preview), target);
    ASSERT_NE(target.image, nullptr);
    EXPECT_NE(target.image, preview.image) << "a copy of its own";
    EXPECT_EQ(target, preview);

    ImageObject empty;
    RecordChecks::readBody(RecordChecks::bodyEvents(empty), target);
    EXPECT_EQ(target.image, nullptr);
}

TEST_F(ImagePreviewTest, CloneHasItsOwnImage) {
    auto original = std::make_unique<ImageObject>(std::move(preview));
    std::unique_ptr<StaticPreview::Object> clone(static_cast<const StaticPreview::Object&>(*original).clone());
    auto* typed = dynamic_cast<ImageObject*>(clone.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_NE(typed->GetObjectId(), original->GetObjectId());
    ASSERT_NE(typed->image, nullptr);
    EXPECT_NE(typed->image, original->image);
    const QImage expected = pixelsOf(original->image);
    original.reset();
    EXPECT_EQ(pixelsOf(typed->image), expected);

    std::unique_ptr<ImageObject> bare(ImageObject().clone());
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->type, 1);
    EXPECT_EQ(bare->image, nullptr);
}

TEST_F(ImagePreviewTest, ValueOperationsHandTheImageOn) {
    RecordChecks::expectValueOperations(preview);

    const ImageObject copy(preview);
    EXPECT_NE(copy.image, preview.image);
    EXPECT_EQ(copy, preview);

    const Types::Image* held = preview.image;
    ImageObject moved(std::move(preview));
    EXPECT_EQ(moved.image, held);
    EXPECT_EQ(preview.image, nullptr);

    ImageObject target;
    target.image = new Types::Image(picture(qRgba(0, 255, 0, 255)));
    const Serialize::ObjectId id = target.GetObjectId();
    target = std::move(moved);
    EXPECT_EQ(target.GetObjectId(), id);
    EXPECT_EQ(target.image, held);
    EXPECT_EQ(moved.image, nullptr);
    EXPECT_EQ(target, copy);
    target = ImageObject();
    EXPECT_EQ(target.image, nullptr);
    EXPECT_NE(target, copy);
}

TEST(WaveformPreviewTest, CloneAndCopiesShareTheBytesNotTheBlob) {
    auto original = std::make_unique<WaveformObject>();
    original->waveform = new Types::Blob(QByteArray("\x00\x7f\x80\xff waveform", 13));
    std::unique_ptr<WaveformObject> clone(original->clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->type, 2);
    ASSERT_NE(clone->waveform, nullptr);
    EXPECT_NE(clone->waveform, original->waveform);
    EXPECT_EQ(clone->waveform->constData(), original->waveform->constData()) << "the bytes are shared";
    EXPECT_EQ(*clone, *original);
    original.reset();
    EXPECT_EQ(QByteArray(*clone->waveform), QByteArray("\x00\x7f\x80\xff waveform", 13));

    RecordChecks::expectValueOperations(*clone);
    std::unique_ptr<WaveformObject> bare(WaveformObject().clone());
    EXPECT_EQ(bare->waveform, nullptr);
}

TEST(WaveformPreviewTest, ComesBackThroughXml) {
    WaveformObject preview;
    preview.waveform = new Types::Blob(QByteArray(300, '\x11'));
    std::unique_ptr<WaveformObject> copy;
    {
        XmlChannel channel;
        copy = channel.roundTrip(preview);
    }
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->waveform, nullptr);
    EXPECT_EQ(*copy, preview);
    EXPECT_NE(*copy, WaveformObject());
}

class CollectionAndFilePreviewTest : public ::testing::Test {
protected:
    CollectionAndFilePreviewTest() {
        collection.items = {&first, &second, &first};
        collection.collectionId = "Imports";
        collection.defaultCategory = "user_files";
        collection.categories = {"user_files", "sample_video"};
        collection.category2desc = {{"user_files", "desc_user_files"}};
        collection.item2categories = {{&first, {"user_files"}}, {&second, {"sample_video", "user_files"}}};
        collection.item2image = {{&first, nullptr}};
        collection.item2status = {{&first, 3}, {&second, 19}};
        collection.newCategories = {"sample_video"};

        preview.files = {&first, &second};
        preview.duration = 15'000;
        preview.target = &path;
        preview.composition = &composition;
    }

    Media::File first, second;
    Composition::Object composition;
    const Types::String path{QStringLiteral("/Movies/sample.mp4")};
    FileCollection collection;
    FilePreview preview;
};

TEST_F(CollectionAndFilePreviewTest, NothingIsStored) {
    XmlChannel channel;
    auto readCollection = channel.roundTrip(collection);
    ASSERT_NE(readCollection, nullptr);
    EXPECT_EQ(*readCollection, FileCollection());
    auto readPreview = channel.roundTrip(preview);
    ASSERT_NE(readPreview, nullptr);
    EXPECT_EQ(*readPreview, FilePreview());
}

TEST_F(CollectionAndFilePreviewTest, DumpsListTheFields) {
    const std::vector<std::string> lines = Records::lines(preview, Records::Walk::Logging);
    const auto at = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    EXPECT_LT(at("Name files"), at("Array 2"));
    EXPECT_LT(at("Array 2"), at("Name duration"));
    EXPECT_EQ(lines[at("Name duration") + 1], "int64_t 15000");
    EXPECT_EQ(lines[at("Name target") + 1], "StringPtr");
    EXPECT_EQ(lines[at("Name composition") + 1], "ObjectRef " + std::to_string(composition.GetObjectId().value()));

    const std::vector<std::string> dump = Records::lines(collection, Records::Walk::Logging);
    EXPECT_EQ(std::count(dump.begin(), dump.end(), "ObjectRef " + std::to_string(first.GetObjectId().value())),
              4)
        << "twice in the items, once as a key of each map";
    EXPECT_EQ(std::count(dump.begin(), dump.end(), "String Imports"), 1);
    EXPECT_EQ(std::count(dump.begin(), dump.end(), "String desc_user_files"), 1);
    EXPECT_EQ(std::count(dump.begin(), dump.end(), "String user_files"), 3) << "key, and two category sets";
    EXPECT_EQ(std::count(dump.begin(), dump.end(), "int32_t 19"), 1);
}

TEST_F(CollectionAndFilePreviewTest, ValueOperations) {
    RecordChecks::expectValueOperations(collection);
    RecordChecks::expectValueOperations(preview);

    const FileCollection copy(collection);
    EXPECT_EQ(copy.items[0], &first) << "items are shared";
    FileCollection target;
    target = FileCollection(collection);
    EXPECT_EQ(target, collection);
    FileCollection source(collection);
    target = std::move(source);
    EXPECT_EQ(source, FileCollection()) << "a move leaves the source empty";

    FilePreview moved(preview);
    FilePreview previewTarget;
    previewTarget = std::move(moved);
    EXPECT_TRUE(moved.files.empty());
    EXPECT_EQ(moved.target, &path) << "the other fields are copied";
    EXPECT_EQ(moved.composition, &composition);

    const Types::String samePath{QString(path)};
    FilePreview sameText(preview);
    sameText.target = &samePath;
    EXPECT_EQ(sameText, preview) << "a path target compares by its text";
}

}  // namespace
