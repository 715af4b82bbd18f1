#include <interface/Serialize/LocalContentExtractor.h>
#include <interface/Serialize/LocalContentReceiver.h>
#include <interface/Serialize/ObjectStorage.h>
#include <interface/Serialize/ParserQDS.h>
#include <interface/Serialize/XmlArchive.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QtCore/QMap>
#include <QtGui/QImage>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace Serialize;

std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

class ParserQDSTest : public testing::Test {
protected:
    // A parser over an "Archive" element with these children.
    IParser& open(const std::string& children) {
        return openDocument(QByteArray::fromStdString("<Archive>" + children + "</Archive>"));
    }

    IParser& openDocument(const QByteArray& document) {
        parser.reset(MakeParser(document, extractor, storage));
        return *parser;
    }

    // Reads the value under `key` into a variable that holds `initial`.
    template <class T>
    T read(const char* key, T initial) {
        parser->read(Name{key});
        parser->read(initial);
        return initial;
    }

    // Writes one value under the key "v" and reads it back into `initial`.
    template <class T>
    T roundTrip(const T& value, T initial) {
        QByteArray bytes;
        {
            LocalContentReceiver receiver(&contents);
            std::unique_ptr<IFormatter> formatter(MakeFormatter(bytes, receiver));
            formatter->write(Name{"v"});
            formatter->write(value);
        }
        openDocument(bytes);
        return read("v", initial);
    }

    QMap<QString, QByteArray> contents;
    LocalContentExtractor extractor{&contents};
    ObjectStorage storage;
    std::unique_ptr<IParser> parser;
};

TEST_F(ParserQDSTest, IntegersAndBoolsComeBackAsWritten) {
    EXPECT_TRUE(roundTrip(true, false));
    EXPECT_FALSE(roundTrip(false, true));
    EXPECT_EQ(roundTrip(std::numeric_limits<int>::min(), 0), std::numeric_limits<int>::min());
    EXPECT_EQ(roundTrip(std::numeric_limits<int>::max(), 0), std::numeric_limits<int>::max());
    EXPECT_EQ(roundTrip(std::numeric_limits<unsigned int>::max(), 0u),
              std::numeric_limits<unsigned int>::max());
    EXPECT_EQ(roundTrip(std::numeric_limits<long long>::min(), 0ll), std::numeric_limits<long long>::min());
    EXPECT_EQ(roundTrip(std::numeric_limits<long long>::max(), 0ll), std::numeric_limits<long long>::max());
    EXPECT_EQ(roundTrip(std::numeric_limits<unsigned long long>::max(), 0ull),
              std::numeric_limits<unsigned long long>::max());
    EXPECT_EQ(roundTrip(ObjectRef{ObjectId(~0ull)}, ObjectRef{}).id, ObjectId(~0ull));
}

TEST_F(ParserQDSTest, DoublesComeBackBitForBit) {
    for (double value : {0.1, 1e300, -0.5, -0.0, std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(bitsOf(roundTrip(value, 42.0)), bitsOf(value)) << value;
    }
}

TEST_F(ParserQDSTest, TextsComeBackUnchanged) {
    const QString text = QString::fromUtf8("&<>\"'\n\r\t end \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(roundTrip(text.toStdString(), std::string("before")), text.toStdString());

    const Types::String shared(text);
    const Types::String* read = roundTrip<const Types::String*>(&shared, nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read, &shared);
    EXPECT_EQ(*read, text);
}

TEST_F(ParserQDSTest, ImagesAndBlobsComeBackAsNewObjects) {
    QImage pixels(3, 2, QImage::Format_RGB32);
    pixels.fill(Qt::blue);
    const Types::Image image(pixels);
    const Types::Image* readImage = roundTrip<const Types::Image*>(&image, nullptr);
    ASSERT_NE(readImage, nullptr);
    EXPECT_NE(readImage, &image);
    EXPECT_EQ(static_cast<const QImage&>(*readImage), static_cast<const QImage&>(image));

    const Types::Blob blob(QByteArray("\0\1\2", 3));
    const Types::Blob* readBlob = roundTrip<const Types::Blob*>(&blob, nullptr);
    ASSERT_NE(readBlob, nullptr);
    EXPECT_EQ(QByteArray(*readBlob), QByteArray(blob));
}

TEST_F(ParserQDSTest, OneStringSharedBeforeWritingComesBackAsTwo) {
    const Types::String shared(QStringLiteral("same"));
    QByteArray bytes;
    {
        LocalContentReceiver receiver(&contents);
        std::unique_ptr<IFormatter> formatter(MakeFormatter(bytes, receiver));
        for (const char* key : {"a", "b"}) {
            formatter->write(Name{key});
            formatter->write(&shared);
        }
    }
    openDocument(bytes);
    const Types::String* a = read<const Types::String*>("a", nullptr);
    const Types::String* b = read<const Types::String*>("b", nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(*a, *b);
}

TEST_F(ParserQDSTest, FieldsAreFoundByKeyAndTypeInAnyOrder) {
    open(R"(<b type="int32_t" value="2"/>
            <extra type="int32_t" value="5"/>
            <a type="int32_t" value="1" more="x"/>)");
    EXPECT_EQ(read("a", 0), 1);
    EXPECT_EQ(read("missing", 7), 7);
    EXPECT_EQ(read("b", 0), 2);
}

TEST_F(ParserQDSTest, AnElementOfAnotherTypeIsDiscarded) {
    open(R"(<a type="int32_t" value="1"/>)");
    EXPECT_EQ(read("a", 3.5), 3.5);
    EXPECT_EQ(read("a", 9), 9);
}

TEST_F(ParserQDSTest, ElementsWithTheSameKeyAndTypeAreTakenInDocumentOrder) {
    open(R"(<a type="int32_t" value="1"/><a type="String" value="x"/><a type="int32_t" value="2"/>)");
    EXPECT_EQ(read("a", 0), 1);
    EXPECT_EQ(read("a", 0), 2);
    EXPECT_EQ(read("a", std::string()), "x");
    EXPECT_EQ(read("a", 0), 0);
}

TEST_F(ParserQDSTest, ItemsAreFoundByIndexInAnyOrder) {
    IParser& in = open(R"(<list type="Array" size="3">
        <Item type="Item" index="3"><Data type="int32_t" value="30"/></Item>
        <Other/>
        <Item type="Item" index="1"><Data type="int32_t" value="10"/></Item>
        <Item type="Item" index="2"><Data type="int32_t" value="20"/></Item>
    </list><after type="int32_t" value="4"/>)");
    in.read(Name{"list"});
    ArrayStart array{0};
    in.read(array);
    EXPECT_EQ(array.count, 3);
    int values[3] = {};
    for (std::uint32_t index = 1; index <= 3; ++index) {
        const ItemStart item{index};
        in.read(item);
        values[index - 1] = read("Data", -1);
        in.read(ItemEnd{&item});
    }
    in.read(ArrayEnd{&array});
    EXPECT_EQ(values[0], 10);
    EXPECT_EQ(values[1], 20);
    EXPECT_EQ(values[2], 30);
    EXPECT_EQ(read("after", 0), 4);
}

TEST_F(ParserQDSTest, IndexesAndTypesMustMatchCharacterForCharacter) {
    IParser& in = open(R"(<list type="Array" size="3">
        <Item type="Item" index="02"><Data type="int32_t" value="2"/></Item>
        <Item type="Item" index=" 2"><Data type="int32_t" value="2"/></Item>
        <Item type="Item" index="2"><Data type=" int32_t" value="2"/></Item>
    </list>)");
    in.read(Name{"list"});
    ArrayStart array{0};
    in.read(array);
    const ItemStart item{2};
    in.read(item);
    EXPECT_EQ(read("Data", -1), -1);
    in.read(ItemEnd{&item});
    in.read(ArrayEnd{&array});
}

TEST_F(ParserQDSTest, TypesWrittenWithReferencesMatchTheirText) {
    // Up to eight children are searched in turn, more through an index.
    for (const int padding : {0, 8}) {
        SCOPED_TRACE(padding);
        std::string pads;
        for (int i = 0; i < padding; ++i)
            pads += R"(<pad type="int32_t" value="0"/>)";
        open(R"(<a type="int&#51;2_t" value="1"/>)" + pads +
             R"(<b type="int32_t" value="2"/><c type="in&#x74;32_t" value="3"/><d type="int&#9;32_t" value="4"/>)");
        EXPECT_EQ(read("d", 0), 0);
        EXPECT_EQ(read("c", 0), 3);
        EXPECT_EQ(read("b", 0), 2);
        EXPECT_EQ(read("a", 0), 1);
    }
}

TEST_F(ParserQDSTest, AMissingBodyIsSkippedWithEverythingInside) {
    IParser& in = open(R"(
        <RootObject type="Scene" objectId="1">
            <a type="int32_t" value="1"/>
            <b type="int32_t" value="2"/>
        </RootObject>
        <RootObject type="Item" objectId="3"><name type="String" value="x"/></RootObject>
        <RootRef type="ObjectRef" value="1"/>)");
    const ObjectId id(1);
    int a = 0, width = 5, b = 0, inner = 6;
    std::string gone = "kept", name;
    const BodyStart scene{"Scene", &id};
    in.read(scene);
    in.read(Name{"a"});
    in.read(a);
    in.read(Name{"frame"});
    const BodyStart frame{"Frame", &id};
    in.read(frame);
    in.read(Name{"width"});
    in.read(width);
    in.read(Name{"list"});
    ArrayStart list{8};
    in.read(list);
    const ItemStart item{1};
    in.read(item);
    in.read(Name{"Data"});
    in.read(inner);
    in.read(ItemEnd{&item});
    in.read(ArrayEnd{&list});
    in.read(BodyEnd{&frame});
    in.read(Name{"b"});
    in.read(b);
    in.read(BodyEnd{&scene});
    const BodyStart missing{"Gone", &id};
    in.read(missing);
    in.read(Name{"name"});
    in.read(gone);
    in.read(BodyEnd{&missing});
    const BodyStart present{"Item", &id};
    in.read(present);
    in.read(Name{"name"});
    in.read(name);
    in.read(BodyEnd{&present});
    ObjectRef root;
    in.read(root);

    EXPECT_EQ(a, 1);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(list.count, 8);
    EXPECT_EQ(inner, 6);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(gone, "kept");
    // A missing top-level body leaves the following ones to their readers.
    EXPECT_EQ(name, "x");
    EXPECT_EQ(root.id, ObjectId(1));
}

TEST_F(ParserQDSTest, AnArrayCountIsItsSize) {
    for (const char* size : {"2", " 2 "}) {
        IParser& in = open(std::string("<list type=\"Array\" size=\"") + size +
                           R"("><Item type="Item" index="1"/><Other/><Item type="Item" index="2"/></list>)");
        in.read(Name{"list"});
        ArrayStart array{99};
        in.read(array);
        EXPECT_EQ(array.count, 2) << size;
        in.read(ArrayEnd{&array});
    }
    IParser& in = open(R"(<list type="Array" size="0"/>)");
    in.read(Name{"list"});
    ArrayStart array{99};
    in.read(array);
    EXPECT_EQ(array.count, 0);
    in.read(ArrayEnd{&array});
}

TEST_F(ParserQDSTest, AnArraySizeThatIsNoCountOfItsItemsIsAnError) {
    const char* const sizes[] = {R"(size="-3")", R"(size="many")", R"(size="")", R"(size="2147483648")",
                                 R"(count="1")", R"(size="2")", R"(size="0")", R"(size="1000000")"};
    for (const char* size : sizes) {
        IParser& in = open(std::string("\n  <list type=\"Array\" ") + size +
                           R"(><Item type="Item" index="1"/></list>)");
        in.read(Name{"list"});
        ArrayStart array{99};
        try {
            in.read(array);
            ADD_FAILURE() << "accepted: " << size;
        } catch (const ArchiveError& error) {
            EXPECT_THAT(error.what(), testing::MatchesRegex("The archive is damaged: the array \"list\" .+ "
                                                            "\\(line 2, column 3\\)"))
                << size;
        }
    }
}

template <class T>
struct TextCase {
    const char* text;
    T initial;
    T expected;
};

class ParserQDSTextTest : public ParserQDSTest {
protected:
    // Reads `value` texts of elements of the given type as T.
    template <class T>
    void expectReads(const char* type, std::initializer_list<TextCase<T>> cases) {
        for (const TextCase<T>& c : cases) {
            open(std::string("<v type=\"") + type + "\" value=\"" + c.text + "\"/>");
            EXPECT_EQ(read("v", c.initial), c.expected) << type << " \"" << c.text << '"';
        }
    }
};

TEST_F(ParserQDSTextTest, IntegersFollowQtsConversions) {
    expectReads<bool>("bool", {{"1", false, true}, {" 0 ", true, false}});
    expectReads<int>("int32_t", {{" +12 ", 0, 12}, {"-5", 0, -5}, {"007", 0, 7}});
    expectReads<unsigned>("uint32_t", {{"4294967295", 0, 4294967295u}});
    expectReads<long long>("int64_t", {{"-9223372036854775808", 0, std::numeric_limits<long long>::min()}});
    expectReads<unsigned long long>("uint64_t", {{"18446744073709551615", 0, ~0ull}});
}

TEST_F(ParserQDSTest, DoublesAreTakenFromTheBinaryData) {
    struct Case {
        const char* attributes;
        double expected;
    };
    const Case cases[] = {
        {R"(value="0.5" binaryData="P+AAAAAAAAA=")", 0.5},
        {R"(binaryData="P+AAAAAAAAA=")", 0.5},
        {R"(value="0.1" binaryData="P7mZmZmZmZo=")", 0.1},
        {R"(value="1.23457e+06" binaryData="QTLWhwAAAAA=")", 1234567},
    };
    for (const Case& c : cases) {
        open(std::string("<v type=\"double\" ") + c.attributes + "/>");
        EXPECT_EQ(read("v", 42.0), c.expected) << c.attributes;
    }
}

TEST_F(ParserQDSTest, TheRootReferenceMayBeNull) {
    open(R"(<RootRef type="ObjectRef" value="0"/>)");
    ObjectRef root{ObjectId(5)};
    parser->read(root);
    EXPECT_TRUE(root.id.isNull());
}

TEST_F(ParserQDSTest, SharedStringsFollowIsNullAndValue) {
    open(R"(<a type="StringPtr" isNull="0" value=""/><b type="StringPtr" isNull="1" value="x"/>
            <d type="String" value="x"/>)");
    const Types::String before(QStringLiteral("before"));
    const Types::String* empty = read<const Types::String*>("a", &before);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_EQ(read<const Types::String*>("b", &before), nullptr);
    // Neither a wrong type nor a missing element hands `before` to the storage.
    EXPECT_EQ(read<const Types::String*>("d", &before), &before);
    EXPECT_EQ(read<const Types::String*>("e", &before), &before);
}

// Damage that would lose or change a value ends the read with an error at
// the damaged element.
TEST_F(ParserQDSTest, DamagedValuesAreErrorsAtTheirElement) {
    using Read = std::function<void()>;
    const auto value = [this](auto initial) -> Read {
        return [this, initial] { read("v", initial); };
    };
    struct Case {
        const char* element;
        Read read;
        const char* problem;
        const char* place = "line 2, column 3";
    };
    const Case cases[] = {
        {R"(<v type="int32_t" value="19x20"/>)", value(0),
         R"(the element "v" of type "int32_t" has the "value" "19x20")"},
        {R"(<v type="int32_t" value="99999999999"/>)", value(0),
         R"(the element "v" of type "int32_t" has the "value" "99999999999")"},
        {R"(<v type="int32_t" value="1e3"/>)", value(0), R"(the element "v" of type "int32_t" has the "value" "1e3")"},
        {R"(<v type="int32_t" value=""/>)", value(0), R"(the element "v" of type "int32_t" has the "value" "")"},
        {R"(<v type="int32_t"/>)", value(0), R"(the element "v" of type "int32_t" has no "value")"},
        {R"(<v type="uint32_t" value="-1"/>)", value(0u), R"(the element "v" of type "uint32_t" has the "value" "-1")"},
        {R"(<v type="int64_t" value="9223372036854775808"/>)", value(0ll),
         R"(the element "v" of type "int64_t" has the "value" "9223372036854775808")"},
        {R"(<v type="uint64_t" value="18446744073709551616"/>)", value(0ull),
         R"(the element "v" of type "uint64_t" has the "value" "18446744073709551616")"},
        {R"(<v type="bool" value="true"/>)", value(false), R"(the element "v" of type "bool" has the "value" "true")"},
        {R"(<v type="bool" value="2"/>)", value(false), R"(the element "v" of type "bool" has the "value" "2")"},
        {R"(<v type="String"/>)", value(std::string()), R"(the element "v" of type "String" has no "value")"},
        {R"(<v type="double" value="0.5" binaryData="P+AA*AAAAAAA="/>)", value(0.0),
         R"(the element "v" of type "double" has the "binaryData" "P+AA*AAAAAAA=")"},
        {R"(<v type="double" binaryData="AAAA"/>)", value(0.0),
         R"(the element "v" of type "double" has the "binaryData" "AAAA")"},
        {R"(<v type="double" value="1"/>)", value(0.0), R"(the element "v" of type "double" has no "binaryData")"},
        {R"(<v type="double" value="0.7" binaryData="P+AAAAAAAAA="/>)", value(0.0),
         R"(the element "v" of type "double" has the "value" "0.7", which its "binaryData" (0.5) contradicts)"},
        {R"(<v type="ObjectRef" value="x"/>)", value(ObjectRef{}),
         R"(the element "v" of type "ObjectRef" has the "value" "x")"},
        {R"(<v type="StringPtr" isNull="no" value="x"/>)", value(static_cast<const Types::String*>(nullptr)),
         R"(the element "v" of type "StringPtr" has the "isNull" "no")"},
        {R"(<v type="StringPtr" isNull="0"/>)", value(static_cast<const Types::String*>(nullptr)),
         R"(the element "v" of type "StringPtr" has no "value")"},
        {R"(<v type="Body" objectId="x"><a type="int32_t" value="1"/></v>)",
         [this] {
             const ObjectId id(1);
             parser->read(Name{"v"});
             parser->read(BodyStart{"Body", &id});
         },
         R"(the element "v" of type "Body" has the "objectId" "x")"},
        {R"(<v type="Array" size="3"><Item type="Item" index="1"/><Item type="Item" index="3"/></v>)",
         [this] {
             parser->read(Name{"v"});
             ArrayStart array{0};
             parser->read(array);
         },
         R"(the array "v" has the size 3 and 2 items)"},
        {R"(<v type="Array" size="2"><Item type="Item" index="1"/><Item type="Item" index="1"/></v>)",
         [this] {
             parser->read(Name{"v"});
             ArrayStart array{0};
             parser->read(array);
             for (std::uint32_t index = 1; index <= 2; ++index) {
                 const ItemStart item{index};
                 parser->read(item);
                 parser->read(ItemEnd{&item});
             }
         },
         R"(the array "v" has no item 2)"},
        {R"(<v type="int32_t" value="1"/>)",
         [this] {
             ObjectRef root;
             parser->read(root);
         },
         R"(it has no "RootRef")", "line 1, column 1"},
        {R"(<RootRef type="ObjectRef" value="1"/>
  <RootRef type="ObjectRef" value="2"/>)",
         [this] {
             ObjectRef root;
             parser->read(root);
         },
         R"(it has a second "RootRef")", "line 3, column 3"},
    };
    for (const Case& c : cases) {
        open(std::string("\n  ") + c.element);
        try {
            c.read();
            ADD_FAILURE() << "accepted: " << c.element;
        } catch (const ArchiveError& error) {
            EXPECT_EQ(error.what(), "The archive is damaged: " + std::string(c.problem) + " (" + c.place + ")");
        }
    }
}

class MockExtractor : public IContentExtractor {
public:
    MOCK_METHOD(const Types::Image*, GetImage, (const QString&), (override));
    MOCK_METHOD(const Types::Blob*, GetBlob, (const QString&), (override));
};

TEST_F(ParserQDSTest, ImagesAndBlobsAreAskedForByTheirRefAndAlways) {
    MockExtractor mock;
    parser.reset(MakeParser(R"(<Archive><i type="ImageRef" ref="Empty"/><b type="BlobRef"/></Archive>)", mock,
                            storage));
    EXPECT_CALL(mock, GetImage(QString("Empty"))).WillOnce(testing::Return(nullptr));
    EXPECT_CALL(mock, GetImage(QString())).WillOnce(testing::Return(nullptr));
    EXPECT_CALL(mock, GetBlob(QString())).Times(2).WillRepeatedly(testing::Return(nullptr));
    QImage pixels(1, 1, QImage::Format_RGB32);
    const Types::Image before(pixels);
    EXPECT_EQ(read<const Types::Image*>("i", &before), nullptr);
    EXPECT_EQ(read<const Types::Image*>("absent", &before), nullptr);
    EXPECT_EQ(read<const Types::Blob*>("b", nullptr), nullptr);
    EXPECT_EQ(read<const Types::Blob*>("i", nullptr), nullptr);
}

TEST_F(ParserQDSTest, LayoutAndRootNameAreNotReliedOn) {
    openDocument(R"(<?xml version='1.0' encoding='UTF-8' standalone='yes'?>
<!-- written by hand -->
<Project xmlns:n="urn:n" xmlns="urn:default">
	<?tool hint?>
	<a value='&#49;&#x32;' n:type="int32_t" type='int32_t'></a>

	<n:s type="String" value="&amp;&#x41;&#x1F600;&lt;&gt;&quot;&apos; x&#10;"
	   n:value="other"/><![CDATA[ <ignored/> ]]> text &amp; more
</Project>
<!-- after -->)");
    EXPECT_EQ(read("s", std::string()), "&A\xF0\x9F\x98\x80<>\"' x\n");
    EXPECT_EQ(read("a", 0), 12);
}

TEST_F(ParserQDSTest, LineBreaksAndTabsInAttributesReadAsSpaces) {
    open("<s type=\"String\" value=\"a\r\nb\rc\nd\te&#13;&#9;\"/>");
    EXPECT_EQ(read("s", std::string()), "a b c d e\r\t");
}

// A value is replaced and normalized whichever attribute of its element it
// stands in, and whatever the element's other values need.
TEST_F(ParserQDSTest, EachValueOfAnElementIsReadAsNormalized) {
    struct Row {
        const char* element;
        const char* expected;
    };
    const Row rows[] = {
        {R"(<s type="StringPtr" isNull="&#48;" value="abc"/>)", "abc"},
        {R"(<s type="Str&#105;ngPtr" isNull="0" value="abc"/>)", "abc"},
        {R"(<s type="StringPtr" isNull="0" value="a&amp;b"/>)", "a&b"},
        {"<s type=\"StringPtr\" isNull=\"0\" value=\"a\tb\nc\"/>", "a b c"},
        {"<s type=\"StringPtr\"\tisNull=\"0\"\nvalue=\"a  b\"/>", "a  b"},
        {"<s type=\"StringPtr\" isNull=\"0\" value=\"it's \u00e9\"/>", "it's \u00e9"},
        {R"(<s type='StringPtr' isNull='0' value='say "hi"'/>)", "say \"hi\""},
    };
    const Types::String before(QStringLiteral("before"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element);
        open(row.element);
        const Types::String* value = read<const Types::String*>("s", &before);
        ASSERT_NE(value, &before);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->toStdString(), row.expected);
    }
}

TEST_F(ParserQDSTest, DocumentsInOtherEncodingsAreConverted) {
    openDocument("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                 "<Archive><s type=\"String\" value=\"\xE9\"/></Archive>");
    EXPECT_EQ(read("s", std::string()), "\xC3\xA9");

    const QString text = QStringLiteral("<Archive><s type=\"String\" value=\"\u20AC\"/></Archive>");
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    openDocument(utf16);
    EXPECT_EQ(read("s", std::string()), "\xE2\x82\xAC");

    EXPECT_THROW(openDocument("<?xml version=\"1.0\" encoding=\"no-such-encoding\"?><Archive/>"), ArchiveError);
}

TEST_F(ParserQDSTest, DocumentsThatAreNotWellFormedAreRefused) {
    const char* const documents[] = {
        "",
        "<?xml version=\"1.0\"?>",
        "<Archive>",
        "<Archive><a type=\"int32_t\" value=\"1\"/>",
        "<Archive><a type=\"int32_t\" value=\"1",
        "<Archive/><Archive/>",
        "<Archive a=\"&#1;\"/>",
        "<Archive a=\"\x01\"/>",
        "<Archive a=\"&undeclared;\"/>",
        "<Archive><n:a/></Archive>",
        "<Archive a=\"1\" a=\"2\"/>",
        "<Archive xmlns:n=\"urn:x\"><a xmlns:m=\"urn:x\" n:a=\"1\" m:a=\"2\"/></Archive>",
        "<Archive a=\"<\"/>",
        "<Archive a=1/>",
        "<Archive></archive>",
        "<Archive>\xC3\x28</Archive>",
        "<Archive>\xED\xA0\x80</Archive>",
        "<Archive>\xEF\xBF\xBE</Archive>",
        "<Archive>]]></Archive>",
        "<Archive><!-- a -- b --></Archive>",
        "text<Archive/>",
        "<Archive/>text",
        " <?xml version=\"1.0\"?><Archive/>",
        "<?xml encoding=\"UTF-8\"?><Archive/>",
        "<Archive><a:b:c/></Archive>",
        "<Archive><a:/></Archive>",
        "<Archive :a=\"1\"/>",
        "<Archive xmlns:a=\"urn:a\" a:=\"1\"/>",
        "<Archive><a\xC3\x97/></Archive>",
        "<Archive xmlns:a=\"urn:a\"><a:0b/></Archive>",
        "<?xml version=\"1.1\"?><Archive/>",
    };
    for (const char* document : documents) {
        try {
            openDocument(document);
            ADD_FAILURE() << "accepted: " << document;
        } catch (const ArchiveError& error) {
            EXPECT_THAT(error.what(),
                        testing::MatchesRegex("The archive cannot be read: it is not well-formed: .+ "
                                              "\\(line [0-9]+, column [0-9]+\\)"))
                << document;
        }
    }
    try {
        openDocument("<Archive>\n  <a/>\n  <b>\xC3\xA9\xC3\xA9</c>\n</Archive>");
        ADD_FAILURE() << "a wrong end tag was accepted";
    } catch (const ArchiveError& error) {
        EXPECT_THAT(error.what(), testing::EndsWith("(line 3, column 8)"));
    }
}

TEST_F(ParserQDSTest, DocumentTypeDeclarationsAreRefused) {
    std::string nested = "<!ENTITY e0 \"" + std::string(64, 'x') + "\">";
    for (int level = 1; level < 8; ++level) {
        std::string expansion;
        for (int i = 0; i < 16; ++i)
            expansion += "&e" + std::to_string(level - 1) + ";";
        nested += "<!ENTITY e" + std::to_string(level) + " \"" + expansion + "\">";
    }
    const std::string documents[] = {
        "<!DOCTYPE Archive><Archive/>",
        "<!DOCTYPE Archive SYSTEM \"archive.dtd\"><Archive a=\"&undefined;\"/>",
        "<?xml version=\"1.0\"?>\n<!-- c -->\n<!DOCTYPE a [" + nested + "]><a b=\"&e7;\"/>",
    };
    for (const std::string& document : documents) {
        try {
            openDocument(QByteArray::fromStdString(document));
            ADD_FAILURE() << "accepted: " << document;
        } catch (const ArchiveError& error) {
            EXPECT_THAT(error.what(), testing::StartsWith("The archive cannot be read: it has a document type "
                                                          "declaration (line "))
                << document;
        }
    }
    try {
        openDocument(QByteArray::fromStdString(documents[2]));
    } catch (const ArchiveError& error) {
        EXPECT_THAT(error.what(), testing::EndsWith("(line 3, column 1)"));
    }
}

TEST_F(ParserQDSTest, ElementsWithMoreAttributesThanTheArchiveUsesAreRefused) {
    EXPECT_EQ(ParserQDS::kMaxAttributes, 3);
    open(R"(<a type="int32_t" value="1" extra="x"/>)");
    EXPECT_EQ(read("a", 0), 1);

    std::string many = "<Archive>\n <a";
    for (int i = 0; i < 100000; ++i)
        many += " a" + std::to_string(i) + "=\"1\"";
    for (const std::string& document : {std::string("<Archive>\n <a a=\"1\" b=\"2\" c=\"3\" d=\"4\"/></Archive>"),
                                        many + "/></Archive>"}) {
        try {
            openDocument(QByteArray::fromStdString(document));
            ADD_FAILURE() << "accepted " << document.size() << " bytes";
        } catch (const ArchiveError& error) {
            EXPECT_STREQ(error.what(), "The archive cannot be read: an element has more than 3 attributes "
                                       "(line 2, column 2)");
        }
    }
}

TEST_F(ParserQDSTest, AnEndWithoutAReadIsALogicError) {
    IParser& in = open("");
    EXPECT_THROW(in.read(BodyEnd{nullptr}), std::logic_error);
}

TEST_F(ParserQDSTest, DeepDocumentsAreReadWithoutRecursion) {
    constexpr int kDepth = 1000000;
    const std::string open = "<b type=\"B\" objectId=\"1\">";
    const std::string close = "</b>";
    std::string document = "<Archive>";
    document.reserve(document.size() + kDepth * (open.size() + close.size()) + 40);
    for (int i = 0; i < kDepth; ++i)
        document += open;
    document += "<v type=\"int32_t\" value=\"1\"/>";
    for (int i = 0; i < kDepth; ++i)
        document += close;
    document += "</Archive>";
    IParser& in = openDocument(QByteArray::fromStdString(document));

    const ObjectId id(1);
    const BodyStart body{"B", &id};
    for (int i = 0; i < 3; ++i) {
        in.read(Name{"b"});
        in.read(body);
    }
    EXPECT_EQ(read("v", 0), 0);
    for (int i = 0; i < 3; ++i)
        in.read(BodyEnd{&body});
}

// Elements with many children, past the size at which lookups go through
// an index, also when the children are hostile. (Their speed is measured in
// the archive benchmark.)
class ParserQDSScaleTest : public ParserQDSTest {
protected:
    static constexpr std::uint32_t kCount = 2000;

    IParser& start(const std::string& children) { return open(children); }

    // The array "list" of kCount items, each holding the value 1, whose
    // indexes `index` gives by position in the document.
    template <class Index>
    static std::string list(Index index) {
        std::string items;
        for (std::uint32_t position = 1; position <= kCount; ++position) {
            items += "<Item type=\"Item\" index=\"" + std::to_string(index(position)) +
                     "\"><Data type=\"int32_t\" value=\"1\"/></Item>";
        }
        return "<list type=\"Array\" size=\"" + std::to_string(kCount) + "\">" + items + "</list>";
    }

    // Reads items 1 to kCount of the array "list", each holding "Data",
    // and returns the sum of the values found.
    long long readItems(IParser& in) {
        in.read(Name{"list"});
        ArrayStart array{0};
        in.read(array);
        long long sum = 0;
        for (std::uint32_t index = 1; index <= kCount; ++index) {
            const ItemStart item{index};
            in.read(item);
            sum += read("Data", 0);
            in.read(ItemEnd{&item});
        }
        in.read(ArrayEnd{&array});
        return sum;
    }
};

TEST_F(ParserQDSScaleTest, ArrayItemsInOrder) {
    EXPECT_EQ(readItems(start(list([](std::uint32_t position) { return position; }))), kCount);
}

TEST_F(ParserQDSScaleTest, ArrayItemsInReverseOrder) {
    EXPECT_EQ(readItems(start(list([](std::uint32_t position) { return kCount + 1 - position; }))), kCount);
}

TEST_F(ParserQDSScaleTest, ItemsWithWrongIndexes) {
    EXPECT_THROW(readItems(start(list([](std::uint32_t) { return 0u; }))), ArchiveError);
}

TEST_F(ParserQDSScaleTest, TopLevelBodiesInOrder) {
    std::string bodies;
    for (std::uint32_t i = 1; i <= kCount; ++i)
        bodies += "<RootObject type=\"T\" objectId=\"" + std::to_string(i) +
                  "\"><v type=\"int32_t\" value=\"1\"/></RootObject>";
    IParser& in = start(bodies + "<RootRef type=\"ObjectRef\" value=\"1\"/>");
    const ObjectId id(1);
    const BodyStart body{"T", &id};
    long long sum = 0;
    for (std::uint32_t i = 0; i < kCount; ++i) {
        in.read(body);
        sum += read("v", 0);
        in.read(BodyEnd{&body});
    }
    ObjectRef root;
    in.read(root);
    EXPECT_EQ(sum, kCount);
    EXPECT_EQ(root.id, ObjectId(1));
}

TEST_F(ParserQDSScaleTest, ManySameNamedChildrenOfAnotherType) {
    std::string children;
    for (std::uint32_t i = 0; i < kCount; ++i)
        children += "<v type=\"String\" value=\"x\"/>";
    start(children + "<v type=\"int32_t\" value=\"1\"/>");
    for (std::uint32_t i = 0; i < kCount; ++i)
        ASSERT_EQ(read("w", 0), 0);
    int found = 0;
    for (std::uint32_t i = 0; i <= kCount; ++i)
        found += read("v", 0);
    EXPECT_EQ(found, 1);
}

}  // namespace
