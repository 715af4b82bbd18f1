#include "RecordChannel.h"
#include "SampleGraph.h"
#include "SmallStack.h"
#include "WorkedExampleDocument.h"

#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/Cloner.h>
#include <interface/Serialize/LocalContentExtractor.h>
#include <interface/Serialize/LocalContentReceiver.h>
#include <interface/Serialize/ObjectStorage.h>
#include <interface/Serialize/Trash.h>
#include <interface/Serialize/XmlArchive.h>
#include <interface/Types/Blob.h>
#include <interface/Types/ClipInfo.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <QtCore/QMap>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <malloc.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

using Serialize::ISerializable;

using Records::XmlChannel;


TEST(ArchiveRoundTripTest, WorkedExampleByteForByteAndBack) {
    Sample::WorkedExample example;
    Sample::Item& first = example.first;
    Sample::Item& second = example.second;
    Sample::Scene& scene = example.scene;

    // The header objects take the next ids in order: the list, then its entries.
    const auto next = Serialize::ISerializable::MemoryObjectId::GetNextId().value();
    XmlChannel channel;
    const QByteArray document = channel.write(&scene);

    const std::string expected = Sample::workedExampleDocument(
        {{next + 1, next + 2, next + 3, next + 4, next + 5},
         scene.GetObjectId().value(),
         scene.frame.GetObjectId().value(),
         first.GetObjectId().value(),
         second.GetObjectId().value()});
    EXPECT_EQ(document.toStdString(), expected);

    auto copy = channel.read<Sample::Scene>(QByteArray::fromStdString(expected));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->title, nullptr);
    EXPECT_EQ(*copy->title, QStringLiteral("Intro & outro"));
    EXPECT_EQ(copy->speed, 0.5);
    EXPECT_EQ(copy->frame.width, 1920);
    EXPECT_TRUE(copy->frame.visible);
    ASSERT_EQ(copy->items.size(), 2u);
    EXPECT_EQ(copy->lead, copy->items[0]);
    EXPECT_EQ(copy->items[1]->name, "second");
    delete copy->items[0];
    delete copy->items[1];
}

TEST(ArchiveRoundTripTest, DoublesComeBackBitForBit) {
    const double values[] = {0.5, 0.1, -0.0, 1e-05, 1234567, 1e300, -2.75,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (double value : values) {
        Sample::Scene scene;
        scene.speed = value;
        XmlChannel channel;
        auto copy = channel.read<Sample::Scene>(channel.write(&scene));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(std::memcmp(&copy->speed, &value, sizeof value), 0) << value;
    }
}

TEST(ArchiveRoundTripTest, ContentTravelsBesideTheDocument) {
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 255));
    const Types::Image image(picture);
    const Types::Blob blob(QByteArray("\x00\x01binary", 8));
    const Types::String title(QStringLiteral("tab\there \"quoted\" <&> line\nfeed"));
    Sample::Media media;
    media.title = &title;
    media.picture = &image;
    media.thumbnail = &image;  // the same image twice
    media.data = &blob;

    XmlChannel channel;
    const QByteArray document = channel.write(&media);
    EXPECT_EQ(channel.contents.size(), 2) << "one entry per image or blob object";
    auto copy = channel.read<Sample::Media>(document);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->title, nullptr);
    EXPECT_EQ(*copy->title, title);
    ASSERT_NE(copy->picture, nullptr);
    ASSERT_NE(copy->thumbnail, nullptr);
    EXPECT_NE(copy->picture, copy->thumbnail) << "read back as two objects";
    EXPECT_EQ(copy->picture->convertToFormat(QImage::Format_ARGB32), picture);
    ASSERT_NE(copy->data, nullptr);
    EXPECT_EQ(QByteArray(*copy->data), QByteArray(blob));
}

TEST(ArchiveRoundTripTest, ClipInfoComesBackWithItsDefaults) {
    Types::ClipInfo info;
    info.type = 16;
    info.pipScale = 0.5;
    XmlChannel channel;
    auto copy = channel.read<Types::ClipInfo>(channel.write(&info));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type, 0);
    EXPECT_EQ(copy->trackLevel, 0);
}

// Documents written by hand or by other tools, read into a frame whose
// fields start as width 5, visible.
TEST(ArchiveRoundTripTest, ReaderRules) {
    const std::string header = R"(<?xml version="1.0" encoding="UTF-8"?><Archive>
<RootObject type="Predeclarator" objectId="1"><predeclarations type="Array" size="1">
<Item type="Item" index="1"><Data type="Predeclare" objectId="2">
<typeName type="String" value="Sample::Frame"/><oid type="ObjectRef" value="9"/>
<poid type="ObjectRef" value="0"/><refs type="Array" size="0"/></Data></Item>
</predeclarations></RootObject>)";
    const std::string footer = R"(<RootRef type="ObjectRef" value="9"/></Archive>)";
    struct Case {
        const char* what;
        std::string body;
        int width;
        bool visible;
    };
    const Case cases[] = {
        {"written order", R"(<RootObject type="Sample::Frame" objectId="9"><width type="int32_t" value="7"/><visible type="bool" value="0"/></RootObject>)", 7, false},
        {"reversed children", R"(<RootObject type="Sample::Frame" objectId="9"><visible type="bool" value="0"/><width type="int32_t" value="7"/></RootObject>)", 7, false},
        {"extra elements and attributes", R"(<RootObject extra="x" type="Sample::Frame" objectId="9"><height type="int32_t" value="3"/><width note="n" type="int32_t" value="7"/></RootObject>)", 7, false},
        {"absent fields keep their values", R"(<RootObject type="Sample::Frame" objectId="9"/>)", 0, false},
        {"wrong type is discarded", R"(<RootObject type="Sample::Frame" objectId="9"><width type="double" value="7" binaryData="QBwAAAAAAAA="/></RootObject>)", 0, false},
        {"single quotes, comments, whitespace, references", "<RootObject type='Sample::Frame' objectId='9'>\n\t<!-- c --> <width type='int32_t' value='&#55;'></width>\n</RootObject>", 7, false},
        {"body of another type is skipped", R"(<RootObject type="Sample::Item" objectId="9"><width type="int32_t" value="7"/></RootObject>)", 0, false},
    };
    for (const Case& c : cases) {
        XmlChannel channel;
        auto frame = channel.read<Sample::Frame>(QByteArray::fromStdString(header + c.body + footer));
        ASSERT_NE(frame, nullptr) << c.what;
        EXPECT_EQ(frame->width, c.width) << c.what;
        EXPECT_EQ(frame->visible, c.visible) << c.what;
    }
}

TEST(ArchiveRoundTripTest, ItemIndexMustMatchExactly) {
    Sample::Scene scene;
    Sample::Item only;
    scene.items = {&only};
    XmlChannel channel;
    std::string document = channel.write(&scene).toStdString();
    document = Sample::replaceAll(document, R"(<Item type="Item" index="1">
                <Data type="ObjectRef")", R"(<Item type="Item" index="01">
                <Data type="ObjectRef")");
    EXPECT_THROW(channel.read<Sample::Scene>(QByteArray::fromStdString(document)), Serialize::ArchiveError);
}

TEST(ArchiveRoundTripTest, DocumentThatIsNotWellFormedFails) {
    Sample::Scene scene;
    Sample::Item item;
    scene.items = {&item};
    XmlChannel channel;
    const QByteArray document = channel.write(&scene);
    for (int cut : {0, 1, document.size() / 2, document.size() - 3}) {
        EXPECT_THROW(channel.read<Sample::Scene>(document.left(cut)), Serialize::ArchiveError) << cut;
    }
    QByteArray withControl = document;
    withControl.insert(document.indexOf("<RootRef"), '\x01');
    EXPECT_THROW(channel.read<Sample::Scene>(withControl), Serialize::ArchiveError);
}

// A damaged graph in a well-formed document fails where the damage is.
TEST(ArchiveRoundTripTest, DamagedGraphsFailWithTheirPosition) {
    const std::string document = Sample::workedExampleDocument({{1, 2, 3, 4, 5}, 10, 11, 12, 13});
    struct Case {
        const char* what;
        std::string from, to;
        const char* error;
    };
    const Case cases[] = {
        {"unknown reference", R"(<lead type="ObjectRef" value="12"/>)", R"(<lead type="ObjectRef" value="99"/>)",
         "The archive is damaged: it refers to the object 99, which it does not hold (line 50, column 9)"},
        {"root held by value", R"(<RootRef type="ObjectRef" value="10"/>)", R"(<RootRef type="ObjectRef" value="11"/>)",
         "The archive is damaged: its root is not one of its top-level objects (line 66, column 5)"},
        {"unknown root", R"(<RootRef type="ObjectRef" value="10"/>)", R"(<RootRef type="ObjectRef" value="98"/>)",
         "The archive is damaged: it refers to the object 98, which it does not hold (line 66, column 5)"},
        {"negative array size", R"(<items type="Array" size="2">)", R"(<items type="Array" size="-2">)",
         "The archive is damaged: the array \"items\" has the size \"-2\" (line 51, column 9)"},
        {"size above the items", R"(<items type="Array" size="2">)", R"(<items type="Array" size="3">)",
         "The archive is damaged: the array \"items\" has the size 3 and 2 items (line 51, column 9)"},
        {"size below the items", R"(<items type="Array" size="2">)", R"(<items type="Array" size="1">)",
         "The archive is damaged: the array \"items\" has the size 1 and 2 items (line 51, column 9)"},
        {"an index missing", "<Item type=\"Item\" index=\"2\">\n                <Data type=\"ObjectRef\"",
         "<Item type=\"Item\" index=\"3\">\n                <Data type=\"ObjectRef\"",
         "The archive is damaged: the array \"items\" has no item 2 (line 51, column 9)"},
        {"number that does not parse", R"(<width type="int32_t" value="1920"/>)",
         R"(<width type="int32_t" value="19x20"/>)",
         "The archive is damaged: the element \"width\" of type \"int32_t\" has the \"value\" \"19x20\" "
         "(line 47, column 13)"},
        {"number that overflows", R"(<width type="int32_t" value="1920"/>)",
         R"(<width type="int32_t" value="99999999999"/>)",
         "The archive is damaged: the element \"width\" of type \"int32_t\" has the \"value\" \"99999999999\" "
         "(line 47, column 13)"},
        {"bool that is a word", R"(<visible type="bool" value="1"/>)", R"(<visible type="bool" value="true"/>)",
         "The archive is damaged: the element \"visible\" of type \"bool\" has the \"value\" \"true\" "
         "(line 48, column 13)"},
        {"bool that is another number", R"(<visible type="bool" value="1"/>)", R"(<visible type="bool" value="2"/>)",
         "The archive is damaged: the element \"visible\" of type \"bool\" has the \"value\" \"2\" "
         "(line 48, column 13)"},
        {"binary data that does not decode", R"(binaryData="P+AAAAAAAAA=")", R"(binaryData="P+AA")",
         "The archive is damaged: the element \"speed\" of type \"double\" has the \"binaryData\" \"P+AA\" "
         "(line 45, column 9)"},
        {"value text that disagrees", R"(value="0.5" binaryData)", R"(value="0.7" binaryData)",
         "The archive is damaged: the element \"speed\" of type \"double\" has the \"value\" \"0.7\", which its "
         "\"binaryData\" (0.5) contradicts (line 45, column 9)"},
        {"reference that is no id", R"(<lead type="ObjectRef" value="12"/>)", R"(<lead type="ObjectRef" value="x"/>)",
         "The archive is damaged: the element \"lead\" of type \"ObjectRef\" has the \"value\" \"x\" "
         "(line 50, column 9)"},
        {"no root reference", R"(<RootRef type="ObjectRef" value="10"/>)", "",
         "The archive is damaged: it has no \"RootRef\" (line 2, column 1)"},
        {"two root references", R"(<RootRef type="ObjectRef" value="10"/>)",
         "<RootRef type=\"ObjectRef\" value=\"10\"/>\n    <RootRef type=\"ObjectRef\" value=\"12\"/>",
         "The archive is damaged: it has a second \"RootRef\" (line 67, column 5)"},
    };
    for (const Case& c : cases) {
        const std::string damaged = Sample::replaceAll(document, c.from, c.to);
        ASSERT_NE(damaged, document) << c.what;
        XmlChannel channel;
        try {
            channel.read<Sample::Scene>(QByteArray::fromStdString(damaged));
            ADD_FAILURE() << c.what << " was read";
        } catch (const Serialize::ArchiveError& error) {
            EXPECT_STREQ(error.what(), c.error) << c.what;
        }
    }
}

// A reference to an object of another class than its member's fails the
// read where it stands.
TEST(ArchiveRoundTripTest, AReferenceOfAnotherClassFailsWithItsPosition) {
    const std::string document = Sample::replaceAll(Sample::workedExampleDocument({{1, 2, 3, 4, 5}, 10, 11, 12, 13}),
                                                    R"(<lead type="ObjectRef" value="12"/>)",
                                                    R"(<lead type="ObjectRef" value="10"/>)");
    XmlChannel channel;
    try {
        channel.read<Sample::Scene>(QByteArray::fromStdString(document));
        ADD_FAILURE() << "read";
    } catch (const std::bad_cast& error) {
        EXPECT_STREQ(error.what(),
                     "The archive is damaged: a reference names an object of another class (line 50, column 9)");
    }
}

TEST(ArchiveRoundTripTest, TextThatXmlCannotHoldIsRefused) {
    const Types::String title(QStringLiteral("bell\a"));
    Sample::Scene scene;
    scene.title = &title;
    XmlChannel channel;
    EXPECT_THROW(channel.write(&scene), Serialize::ArchiveError);
}

TEST(ClonerTest, NullClonesToNull) {
    Serialize::Cloner cloner;
    EXPECT_EQ(cloner.cloneImpl(nullptr), nullptr);
}

TEST(ClonerTest, CopyHasNewIdsAndKeepsSharingAndCycles) {
    Sample::Node a, b;
    a.name = "a";
    a.other = &b;
    b.other = &a;
    Sample::Scene scene;
    Sample::Item item;
    scene.lead = &item;
    scene.items = {&item, &item};

    Serialize::Cloner cloner;
    std::unique_ptr<Sample::Node> nodes(cloner.clone(&a));
    ASSERT_NE(nodes, nullptr);
    EXPECT_NE(nodes->GetObjectId(), a.GetObjectId());
    EXPECT_NE(nodes->other, &b);
    EXPECT_EQ(nodes->other->other, nodes.get());
    EXPECT_EQ(nodes->name, "a");
    delete nodes->other;

    std::unique_ptr<Sample::Scene> copy(cloner.clone(&scene));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->frame.GetObjectId(), scene.frame.GetObjectId());
    EXPECT_NE(copy->lead, &item);
    EXPECT_EQ(copy->items[0], copy->lead);
    EXPECT_EQ(copy->items[1], copy->lead);
    delete copy->lead;
}

TEST(ClonerTest, CopyOutlivesItsCloner) {
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const Types::Image image(picture);
    const Types::String title(QStringLiteral("kept"));
    const Types::Blob blob(QByteArray("bytes"));
    Sample::Media media;
    media.title = &title;
    media.picture = &image;
    media.data = &blob;

    std::unique_ptr<Sample::Media> copy;
    {
        Serialize::Cloner cloner;
        copy.reset(cloner.clone(&media));
    }
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->title, nullptr);
    EXPECT_NE(copy->title, &title);
    EXPECT_EQ(*copy->title, QStringLiteral("kept"));
    ASSERT_NE(copy->picture, nullptr);
    EXPECT_EQ(copy->picture->pixel(1, 1), picture.pixel(1, 1));
    ASSERT_NE(copy->data, nullptr);
    EXPECT_EQ(QByteArray(*copy->data), QByteArray("bytes"));
}

// A media record whose string, image and blob the fixture owns.
struct OwnedMedia {
    OwnedMedia() {
        QImage pixels(3, 2, QImage::Format_ARGB32);
        pixels.fill(Qt::blue);
        picture = std::make_unique<Types::Image>(pixels);
        media.title = title.get();
        media.picture = picture.get();
        media.data = data.get();
    }
    std::unique_ptr<Types::String> title = std::make_unique<Types::String>(QStringLiteral("clip"));
    std::unique_ptr<Types::Image> picture;
    std::unique_ptr<Types::Blob> data = std::make_unique<Types::Blob>(QByteArray("payload"));
    Sample::Media media;
};

void expectValuesOf(const Sample::Media& media) {
    ASSERT_NE(media.title, nullptr);
    EXPECT_EQ(*media.title, QStringLiteral("clip"));
    ASSERT_NE(media.picture, nullptr);
    EXPECT_EQ(media.picture->pixel(2, 1), QColor(Qt::blue).rgba());
    ASSERT_NE(media.data, nullptr);
    EXPECT_EQ(QByteArray(*media.data), QByteArray("payload"));
}

TEST(ClonerTest, ACopyKeepsItsValuesWhenTheOriginalGoesAndLeavesTheOriginalsAlone) {
    auto original = std::make_unique<OwnedMedia>();
    std::unique_ptr<Sample::Media> copy(Serialize::Cloner().clone(&original->media));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->title, original->media.title);
    original.reset();
    expectValuesOf(*copy);

    // A copy of the copy, then the other way round.
    std::unique_ptr<Sample::Media> second(Serialize::Cloner().clone(copy.get()));
    copy.reset();
    expectValuesOf(*second);
    original = std::make_unique<OwnedMedia>();
    copy.reset(Serialize::Cloner().clone(&original->media));
    copy.reset();
    expectValuesOf(original->media);
    expectValuesOf(*second);
}

TEST(ClonerTest, ValueCopiesAndAssignedObjectsKeepACopysValues) {
    OwnedMedia original;
    std::unique_ptr<Sample::Media> copy(Serialize::Cloner().clone(&original.media));
    ASSERT_NE(copy, nullptr);
    const Sample::Media held(*copy);
    Sample::Media assigned;
    assigned = *copy;
    copy.reset();
    expectValuesOf(held);
    expectValuesOf(assigned);
}

TEST(ClonerTest, EveryObjectOfACopyKeepsItsValues) {
    const Types::String title(QStringLiteral("shared scene"));
    Sample::Scene scene;
    scene.title = &title;
    Sample::FrameLink link;
    link.scene = &scene;
    link.frame = &scene.frame;
    std::unique_ptr<Sample::FrameLink> copy(Serialize::Cloner().clone(&link));
    ASSERT_NE(copy, nullptr);
    std::unique_ptr<Sample::Scene> copiedScene(copy->scene);
    copy.reset();
    ASSERT_NE(copiedScene->title, nullptr);
    EXPECT_EQ(*copiedScene->title, QStringLiteral("shared scene"));
}

TEST(ClonerTest, ACopysValuesGoWithIt) {
    OwnedMedia original;
    // The copy's blob shares the original's bytes until it is freed.
    std::unique_ptr<Sample::Media> copy(Serialize::Cloner().clone(&original.media));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(original.data->isDetached());
    copy.reset();
    EXPECT_TRUE(original.data->isDetached());

    // The heap stays flat over clone and destroy cycles of one cloner.
    Serialize::Cloner cloner;
    const auto cycle = [&] { delete cloner.clone(&original.media); };
    for (int i = 0; i < 100; ++i)
        cycle();
    const std::size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 2000; ++i)
        cycle();
    const std::size_t after = mallinfo2().uordblks;
    EXPECT_LT(after, before + 16 * 1024) << "bytes in use grew from " << before << " to " << after;
}

TEST(ClonerTest, CopyThroughABasePointerKeepsTheClass) {
    Sample::Square square;
    square.sides = 4;
    square.size = 3;
    Serialize::Cloner cloner;
    const Sample::Shape* shape = &square;
    std::unique_ptr<Sample::Shape> copy(cloner.clone(shape));
    auto* copied = dynamic_cast<Sample::Square*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->sides, 4);
    EXPECT_EQ(copied->size, 3);
}

TEST(ClonerTest, CopiesAChainDeeperThanTheStack) {
    const int length = 20000;
    Sample::Chain chain(length);
    const int before = Sample::Census::alive;
    SmallStack::run([&] {
        Serialize::Cloner cloner;
        Sample::Node* copy = cloner.clone(chain.head());
        ASSERT_NE(copy, nullptr);
        const Sample::Node* last = nullptr;
        EXPECT_EQ(Sample::chainLength(copy, &last), std::size_t(length));
        EXPECT_EQ(last->name, "last");
        EXPECT_EQ(Sample::Census::alive, before + length);
        Sample::deleteChain(copy);
    });
    EXPECT_EQ(Sample::Census::alive, before);
}

TEST(TrashTest, DeletesWhatItHoldsWhenClearedOrDestroyed) {
    const int before = Sample::Census::alive;
    {
        Serialize::Trash trash;
        trash.clear();  // empty: no effect
        auto* first = new Sample::Node;
        trash.push(first);
        trash.push(first);  // held already
        trash.push(nullptr);
        EXPECT_EQ(Sample::Census::alive, before + 1);
        trash.clear();
        EXPECT_EQ(Sample::Census::alive, before);
        trash.push(new Sample::Node);
        trash.push(new Sample::Item);
        EXPECT_EQ(Sample::Census::alive, before + 2);
    }
    EXPECT_EQ(Sample::Census::alive, before);
}

TEST(TrashTest, GivesUpAReleasedObjectWithoutDeletingIt) {
    const int before = Sample::Census::alive;
    auto* kept = new Sample::Node;
    {
        Serialize::Trash trash;
        trash.push(kept);
        trash.push(new Sample::Node);
        trash.release(kept);
        trash.release(nullptr);
        trash.release(kept);  // no longer held
        EXPECT_EQ(Sample::Census::alive, before + 2);
    }
    EXPECT_EQ(Sample::Census::alive, before + 1) << "only what it still held is deleted";
    delete kept;
    EXPECT_EQ(Sample::Census::alive, before);
}

}  // namespace
