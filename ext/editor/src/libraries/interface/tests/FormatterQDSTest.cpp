#include "WorkedExampleDocument.h"
#include <interface/Serialize/LocalContentExtractor.h>
#include <interface/Serialize/LocalContentReceiver.h>
#include <interface/Serialize/ObjectStorage.h>
#include <interface/Serialize/XmlArchive.h>
#include <interface/Serialize/XmlText.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QtCore/QMap>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Serialize;

const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The whole document around the given children of "Archive".
std::string archive(const std::string& children) {
    return kDeclaration + std::string("<Archive>\n") + children + "</Archive>\n";
}

class FormatterQDSTest : public testing::Test {
protected:
    // The document that `calls` produce, complete after the formatter is gone.
    std::string write(const std::function<void(IFormatter&)>& calls) {
        QByteArray bytes;
        {
            std::unique_ptr<IFormatter> formatter(MakeFormatter(bytes, receiver));
            calls(*formatter);
        }
        return bytes.toStdString();
    }

    // The document holding one value under the key "v".
    template <class T>
    std::string writeValue(const T& value) {
        return write([&](IFormatter& out) {
            out.write(Name{"v"});
            out.write(value);
        });
    }

    QMap<QString, QByteArray> contents;
    LocalContentReceiver receiver{&contents};
};

TEST_F(FormatterQDSTest, AFormatterWithoutCallsWritesAnEmptyArchive) {
    QByteArray bytes("left over");
    delete MakeFormatter(bytes, receiver);
    EXPECT_EQ(bytes.toStdString(), kDeclaration + std::string("<Archive/>\n"));
}

TEST_F(FormatterQDSTest, ValuesAreWrittenWithTheirTypeAndText) {
    const Types::String text("Intro & outro");
    const Types::String empty;
    struct Case {
        std::string written;
        std::string element;
    };
    const Case cases[] = {
        {writeValue(true), R"(<v type="bool" value="1"/>)"},
        {writeValue(false), R"(<v type="bool" value="0"/>)"},
        {writeValue(0), R"(<v type="int32_t" value="0"/>)"},
        {writeValue(std::numeric_limits<int>::min()), R"(<v type="int32_t" value="-2147483648"/>)"},
        {writeValue(std::numeric_limits<unsigned int>::max()), R"(<v type="uint32_t" value="4294967295"/>)"},
        {writeValue(std::numeric_limits<long long>::min()),
         R"(<v type="int64_t" value="-9223372036854775808"/>)"},
        {writeValue(std::numeric_limits<unsigned long long>::max()),
         R"(<v type="uint64_t" value="18446744073709551615"/>)"},
        {writeValue(std::string("first")), R"(<v type="String" value="first"/>)"},
        {writeValue(std::string("ab\0cd", 5)), R"(<v type="String" value="ab"/>)"},
        {writeValue(std::string("a\xff")), "<v type=\"String\" value=\"a\xEF\xBF\xBD\"/>"},
        {writeValue(&text), R"(<v type="StringPtr" isNull="0" value="Intro &amp; outro"/>)"},
        {writeValue(&empty), R"(<v type="StringPtr" isNull="0" value=""/>)"},
        {writeValue(static_cast<const Types::String*>(nullptr)), R"(<v type="StringPtr" isNull="1"/>)"},
        {writeValue(ObjectRef{ObjectId(12)}), R"(<v type="ObjectRef" value="12"/>)"},
        {writeValue(static_cast<const Types::Image*>(nullptr)), R"(<v type="ImageRef" ref="Empty"/>)"},
        {writeValue(static_cast<const Types::Blob*>(nullptr)), R"(<v type="BlobRef" ref="Empty"/>)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.written, archive("    " + c.element + "\n"));
}

TEST_F(FormatterQDSTest, DoublesAreWrittenAsSixDigitTextAndExactBytes) {
    struct Case {
        double value;
        const char* text;
        const char* binary;
    };
    const Case cases[] = {
        {0.5, "0.5", "P+AAAAAAAAA="},
        {1, "1", "P/AAAAAAAAA="},
        {0.1, "0.1", "P7mZmZmZmZo="},
        {25, "25", "QDkAAAAAAAA="},
        {-2.75, "-2.75", "wAYAAAAAAAA="},
        {1234567, "1.23457e+06", "QTLWhwAAAAA="},
        {0.00001, "1e-05", "PuT4tYjjaPE="},
        {-0.0, "-0", "gAAAAAAAAAA="},
        {std::numeric_limits<double>::max(), "1.79769e+308", "f+////////8="},
        {std::numeric_limits<double>::infinity(), "inf", "f/AAAAAAAAA="},
        {-std::numeric_limits<double>::infinity(), "-inf", "//AAAAAAAAA="},
        {std::numeric_limits<double>::quiet_NaN(), "nan", "f/gAAAAAAAA="},
        {-std::numeric_limits<double>::quiet_NaN(), "nan", "//gAAAAAAAA="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeValue(c.value), archive(std::string("    <v type=\"double\" value=\"") + c.text +
                                              "\" binaryData=\"" + c.binary + "\"/>\n"))
            << c.text;
    }
}

TEST_F(FormatterQDSTest, AttributeTextsAreEscapedAndUtf8) {
    const Types::String text(QString::fromUtf8("a&b<c>d\"e'f\ng\rh\ti \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));
    const std::string escaped =
        "a&amp;b&lt;c&gt;d&quot;e'f&#10;g&#13;h&#9;i \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    EXPECT_EQ(writeValue(&text),
              archive("    <v type=\"StringPtr\" isNull=\"0\" value=\"" + escaped + "\"/>\n"));
    EXPECT_EQ(writeValue(text.toStdString()),
              archive("    <v type=\"String\" value=\"" + escaped + "\"/>\n"));
}

TEST_F(FormatterQDSTest, LongTextsThatGrowMostAreWrittenWhole) {
    // An escape takes six bytes for one character, a pair of UTF-16 units
    // four bytes.
    QString text;
    std::string escaped;
    for (int i = 0; i < 50000; ++i) {
        text += QString::fromUtf8("\"\xF0\x9F\x98\x80");
        escaped += "&quot;\xF0\x9F\x98\x80";
    }
    const Types::String shared(text);
    EXPECT_EQ(writeValue(&shared), archive("    <v type=\"StringPtr\" isNull=\"0\" value=\"" + escaped + "\"/>\n"));
}

TEST_F(FormatterQDSTest, KeysNameTheNextElementOnly) {
    const ObjectId id(7);
    const std::string written = write([&](IFormatter& out) {
        out.write(Name{"first"});
        out.write(Name{"second"});
        out.write(1);
        const BodyStart outer{"Outer", &id};
        out.write(outer);
        const BodyStart inner{"Inner", &id};
        out.write(inner);
        out.write(Name{"list"});
        const ArrayStart array{1};
        out.write(array);
        out.write(Name{"ignored"});
        const ItemStart item{1};
        out.write(item);
        out.write(Name{"Data"});
        out.write(ObjectRef{id});
        out.write(ItemEnd{&item});
        out.write(ArrayEnd{&array});
        out.write(BodyEnd{&inner});
        out.write(BodyEnd{&outer});
        out.write(Name{nullptr});
        out.write(ObjectRef{});
    });
    EXPECT_EQ(written, archive(R"(    <second type="int32_t" value="1"/>
    <RootObject type="Outer" objectId="7">
        <RootObject type="Inner" objectId="7">
            <list type="Array" size="1">
                <Item type="Item" index="1">
                    <Data type="ObjectRef" value="7"/>
                </Item>
            </list>
        </RootObject>
    </RootObject>
    <RootRef type="ObjectRef" value="0"/>
)"));
}

TEST_F(FormatterQDSTest, DeletingTheFormatterClosesOpenElements) {
    const ObjectId id(3);
    const std::string written = write([&](IFormatter& out) {
        out.write(BodyStart{"Open", &id});
        out.write(Name{"list"});
        out.write(ArrayStart{2});
        out.write(ItemStart{1});
    });
    EXPECT_EQ(written, archive(R"(    <RootObject type="Open" objectId="3">
        <list type="Array" size="2">
            <Item type="Item" index="1"/>
        </list>
    </RootObject>
)"));
}

TEST_F(FormatterQDSTest, CharactersXmlCannotCarryAreRefusedBeforeTheElement) {
    struct Case {
        QString text;
        const char* code;
        // The text as the error names it.
        const char* shown;
    };
    const Case cases[] = {
        {QString(QChar(0x01)), "U+0001", "<U+0001>"},
        {QStringLiteral("Road") + QChar(0x1F) + QStringLiteral("trip\n"), "U+001F", "Road<U+001F>trip\n"},
        {QString(QChar(0xFFFE)), "U+FFFE", "<U+FFFE>"},
        {QString(QChar(0xFFFF)), "U+FFFF", "<U+FFFF>"},
        {QString(QChar(0xD800)), "U+D800", "<U+D800>"},
        {QString(QChar(0xD83D)) + QChar('x'), "U+D83D", "<U+D83D>x"},
        // A whole pair stays as it is.
        {QString::fromUtf8("\xF0\x9F\x98\x80") + QChar(0x02), "U+0002", "\xF0\x9F\x98\x80<U+0002>"},
        {QString(QChar(0xDE00)) + QChar(0xD83D), "U+DE00", "<U+DE00><U+D83D>"},
    };
    const ObjectId id(1);
    for (const Case& c : cases) {
        const Types::String text(c.text);
        const std::string written = write([&](IFormatter& out) {
            out.write(BodyStart{"Holder", &id});
            out.write(Name{"title"});
            try {
                out.write(&text);
                ADD_FAILURE() << "no error for " << c.code;
            } catch (const ArchiveError& error) {
                EXPECT_EQ(error.what(), "The archive cannot hold the character " + std::string(c.code) +
                                            " in \"title\" of the text \"" + c.shown + "\"");
            }
            out.write(Name{"after"});
            out.write(true);
        });
        EXPECT_EQ(written, archive(R"(    <RootObject type="Holder" objectId="1">
        <after type="bool" value="1"/>
    </RootObject>
)")) << c.code;
    }
}

TEST_F(FormatterQDSTest, TextsWithoutTheCharactersXmlCannotCarryAreWritten) {
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        QString text;
        QString kept;
    };
    const Case cases[] = {
        {QStringLiteral("Road") + QChar(0x01) + QStringLiteral("trip"), QStringLiteral("Roadtrip")},
        {QStringLiteral("a\tb\nc\rd"), QStringLiteral("a\tb\nc\rd")},
        {QString(QChar(0xFFFE)) + QChar(0xFFFF) + QChar(0xFFFD), QString(QChar(0xFFFD))},
        {QString(QChar(0xD800)) + QChar('x') + QChar(0xDE00), QStringLiteral("x")},
        {smiley + QChar(0x1F) + smiley, smiley + smiley},
        {QString(QChar(0xD83D)), QString()},
    };
    const ObjectId id(1);
    for (const Case& c : cases) {
        const QString kept = Serialize::XmlText::withoutInvalidChars(c.text);
        EXPECT_EQ(kept, c.kept) << c.text.toStdString();
        const Types::String text(kept);
        EXPECT_NO_THROW(write([&](IFormatter& out) {
            out.write(BodyStart{"Holder", &id});
            out.write(Name{"title"});
            out.write(&text);
        })) << c.text.toStdString();
    }
}

TEST_F(FormatterQDSTest, ControlBytesAreRefusedInByteStringsAndTypeNames) {
    const ObjectId id(1);
    EXPECT_THROW(writeValue(std::string("a\x01")), ArchiveError);
    EXPECT_THROW(write([&](IFormatter& out) { out.write(BodyStart{"Bad\x02Type", &id}); }), ArchiveError);
}

TEST_F(FormatterQDSTest, KeysThatAreNoXmlNamesAreRefused) {
    for (const char* key : {"1x", "a b", "x:y", "a<b", "-a", "a/", "\xCC\x80x", "a\xff"}) {
        std::string message;
        const std::string written = write([&](IFormatter& out) {
            out.write(Name{key});
            try {
                out.write(1);
            } catch (const ArchiveError& error) {
                message = error.what();
            }
        });
        EXPECT_EQ(message, "The archive cannot use \"" + std::string(key) + "\" as a key");
        EXPECT_EQ(written, kDeclaration + std::string("<Archive/>\n")) << key;
    }
    EXPECT_EQ(write([](IFormatter& out) {
                  out.write(Name{"gr\xC3\xB6\xC3\x9F" "e_1.x-y"});
                  out.write(1);
              }),
              archive("    <gr\xC3\xB6\xC3\x9F" "e_1.x-y type=\"int32_t\" value=\"1\"/>\n"));
}

TEST_F(FormatterQDSTest, ValuesAndArraysNeedAKey) {
    for (const char* empty : {static_cast<const char*>(nullptr), ""}) {
        EXPECT_THROW(write([&](IFormatter& out) {
                         out.write(Name{empty});
                         out.write(1);
                     }),
                     ArchiveError);
        EXPECT_THROW(write([](IFormatter& out) { out.write(ArrayStart{0}); }), ArchiveError);
    }
}

TEST_F(FormatterQDSTest, MisuseIsALogicError) {
    const std::string written = write([](IFormatter& out) {
        const int value = 0;
        try {
            out.write(static_cast<const void*>(&value));
            ADD_FAILURE() << "an untyped pointer was written";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "this method can not be called");
        }
        EXPECT_THROW(out.write(BodyEnd{nullptr}), std::logic_error);
    });
    EXPECT_EQ(written, kDeclaration + std::string("<Archive/>\n"));
}

class MockReceiver : public IContentReceiver {
public:
    MOCK_METHOD(const QString&, PutImage, (const Types::Image*), (override));
    MOCK_METHOD(const QString&, PutBlob, (const Types::Blob*), (override));
};

TEST_F(FormatterQDSTest, ImagesAndBlobsGoToTheReceiverAndTheirIdsIntoTheDocument) {
    QImage pixels(2, 2, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    const Types::Image image(pixels);
    const Types::Blob blob(QByteArray("bytes"));
    const std::string written = write([&](IFormatter& out) {
        out.write(Name{"a"});
        out.write(&image);
        out.write(Name{"b"});
        out.write(&image);
        out.write(Name{"c"});
        out.write(&blob);
    });
    ASSERT_EQ(contents.size(), 2);
    const QString imageId = receiver.PutImage(&image);
    const QString blobId = receiver.PutBlob(&blob);
    EXPECT_EQ(written, archive("    <a type=\"ImageRef\" ref=\"" + imageId.toStdString() + "\"/>\n" +
                               "    <b type=\"ImageRef\" ref=\"" + imageId.toStdString() + "\"/>\n" +
                               "    <c type=\"BlobRef\" ref=\"" + blobId.toStdString() + "\"/>\n"));
}

TEST_F(FormatterQDSTest, AReceiverErrorLeavesTheElementUnwritten) {
    MockReceiver failing;
    EXPECT_CALL(failing, PutBlob(nullptr)).WillOnce(testing::Throw(std::runtime_error("disk full")));
    QByteArray bytes;
    {
        std::unique_ptr<IFormatter> formatter(MakeFormatter(bytes, failing));
        formatter->write(Name{"blob"});
        EXPECT_THROW(formatter->write(static_cast<const Types::Blob*>(nullptr)), std::runtime_error);
    }
    EXPECT_EQ(bytes.toStdString(), kDeclaration + std::string("<Archive/>\n"));
}

// The worked example of the archive format: a scene (id 10) with a title,
// a speed, a frame held by value (11), a lead item and a list of items (12
// and 13), under a header of temporary objects 20 to 24.
struct Entry {
    ObjectId id;
    std::string typeName;
    ObjectRef oid;
    ObjectRef poid;
    std::vector<ObjectRef> refs;
};

struct Example {
    ObjectId headerId{20};
    std::vector<Entry> entries;
    ObjectId sceneId{10};
    const Types::String* title = nullptr;
    double speed = 0;
    ObjectId frameId{11};
    int width = 0;
    bool visible = false;
    ObjectRef lead;
    std::vector<ObjectRef> items;
    ObjectId itemIds[2] = {ObjectId(12), ObjectId(13)};
    std::string names[2];
    ObjectRef root;
};

// Issues the calls of the graph writer to a formatter.
struct Writing {
    template <class T>
    void value(const char* key, T& value) {
        if (key)
            out.write(Name{key});
        out.write(value);
    }

    template <class Fields>
    void body(const char* key, const char* type, const ObjectId& id, Fields fields) {
        if (key)
            out.write(Name{key});
        const BodyStart start{type, &id};
        out.write(start);
        fields();
        out.write(BodyEnd{&start});
    }

    template <class T, class Each>
    void array(const char* key, std::vector<T>& items, Each each) {
        out.write(Name{key});
        const ArrayStart start{std::int32_t(items.size())};
        out.write(start);
        for (std::uint32_t i = 0; i < items.size(); ++i) {
            const ItemStart item{i + 1};
            out.write(item);
            each(items[i]);
            out.write(ItemEnd{&item});
        }
        out.write(ArrayEnd{&start});
    }

    IFormatter& out;
};

// Issues the matching calls of the graph reader to a parser.
struct Reading {
    template <class T>
    void value(const char* key, T& value) {
        if (key)
            in.read(Name{key});
        in.read(value);
    }

    template <class Fields>
    void body(const char* key, const char* type, const ObjectId& id, Fields fields) {
        if (key)
            in.read(Name{key});
        const BodyStart start{type, &id};
        in.read(start);
        fields();
        in.read(BodyEnd{&start});
    }

    template <class T, class Each>
    void array(const char* key, std::vector<T>& items, Each each) {
        in.read(Name{key});
        ArrayStart start{0};
        in.read(start);
        items.resize(std::size_t(std::max(start.count, 0)));
        for (std::uint32_t i = 0; i < items.size(); ++i) {
            const ItemStart item{i + 1};
            in.read(item);
            each(items[i]);
            in.read(ItemEnd{&item});
        }
        in.read(ArrayEnd{&start});
    }

    IParser& in;
};

template <class Channel>
void walk(Channel& channel, Example& example) {
    channel.body(nullptr, "Predeclarator", example.headerId, [&] {
        channel.array("predeclarations", example.entries, [&](Entry& entry) {
            channel.body("Data", "Predeclare", entry.id, [&] {
                channel.value("typeName", entry.typeName);
                channel.value("oid", entry.oid);
                channel.value("poid", entry.poid);
                channel.array("refs", entry.refs, [&](ObjectRef& ref) { channel.value("Data", ref); });
            });
        });
    });
    channel.body(nullptr, "Sample::Scene", example.sceneId, [&] {
        channel.value("title", example.title);
        channel.value("speed", example.speed);
        channel.body("frame", "Sample::Frame", example.frameId, [&] {
            channel.value("width", example.width);
            channel.value("visible", example.visible);
        });
        channel.value("lead", example.lead);
        channel.array("items", example.items, [&](ObjectRef& ref) { channel.value("Data", ref); });
    });
    for (int i = 0; i < 2; ++i) {
        channel.body(nullptr, "Sample::Item", example.itemIds[i],
                     [&] { channel.value("name", example.names[i]); });
    }
    channel.value(nullptr, example.root);
}

const std::string kExampleDocument =
    Sample::workedExampleDocument({{20, 21, 22, 23, 24}, 10, 11, 12, 13});

class FormatterQDSExampleTest : public testing::Test {
protected:
    FormatterQDSExampleTest() {
        ObjectRef none;
        auto ref = [](std::uint64_t id) { return ObjectRef{ObjectId(id)}; };
        written.entries = {
            {ObjectId(21), "Sample::Scene", ref(10), none, {ref(11)}},
            {ObjectId(22), "Sample::Frame", ref(11), ref(10), {}},
            {ObjectId(23), "Sample::Item", ref(12), none, {}},
            {ObjectId(24), "Sample::Item", ref(13), none, {}},
        };
        written.title = &title;
        written.speed = 0.5;
        written.width = 1920;
        written.visible = true;
        written.lead = ref(12);
        written.items = {ref(12), ref(13)};
        written.names[0] = "first";
        written.names[1] = "second";
        written.root = ref(10);
    }

    const Types::String title{QStringLiteral("Intro & outro")};
    Example written;
    QMap<QString, QByteArray> contents;
};

TEST_F(FormatterQDSExampleTest, IsWrittenByteForByte) {
    QByteArray bytes;
    {
        LocalContentReceiver receiver(&contents);
        std::unique_ptr<IFormatter> formatter(MakeFormatter(bytes, receiver));
        Writing writing{*formatter};
        walk(writing, written);
    }
    EXPECT_EQ(bytes.toStdString(), kExampleDocument);
}

TEST_F(FormatterQDSExampleTest, ReadsBackThroughTheSameCalls) {
    LocalContentExtractor extractor(&contents);
    ObjectStorage storage;
    Example read;
    {
        std::unique_ptr<IParser> parser(MakeParser(QByteArray::fromStdString(kExampleDocument), extractor, storage));
        Reading reading{*parser};
        walk(reading, read);
    }
    ASSERT_EQ(read.entries.size(), written.entries.size());
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        const Entry& got = read.entries[i];
        const Entry& want = written.entries[i];
        EXPECT_EQ(got.typeName, want.typeName) << i;
        EXPECT_EQ(got.oid.id, want.oid.id) << i;
        EXPECT_EQ(got.poid.id, want.poid.id) << i;
        ASSERT_EQ(got.refs.size(), want.refs.size()) << i;
        for (std::size_t r = 0; r < got.refs.size(); ++r)
            EXPECT_EQ(got.refs[r].id, want.refs[r].id) << i;
    }
    ASSERT_NE(read.title, nullptr);
    EXPECT_NE(read.title, written.title);
    EXPECT_EQ(*read.title, *written.title);
    EXPECT_EQ(read.speed, 0.5);
    EXPECT_EQ(read.width, 1920);
    EXPECT_TRUE(read.visible);
    EXPECT_EQ(read.lead.id, ObjectId(12));
    ASSERT_EQ(read.items.size(), 2u);
    EXPECT_EQ(read.items[0].id, ObjectId(12));
    EXPECT_EQ(read.items[1].id, ObjectId(13));
    EXPECT_EQ(read.names[0], "first");
    EXPECT_EQ(read.names[1], "second");
    EXPECT_EQ(read.root.id, ObjectId(10));
}

}  // namespace
