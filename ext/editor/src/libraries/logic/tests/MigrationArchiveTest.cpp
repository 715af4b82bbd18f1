// The archive DOM helpers: double and id texts, the highest id in use,
// array items removed and renumbered, predeclarations added and removed,
// transform elements.
#include "MigrationTestSupport.h"

#include <logic/Project/Archive.h>

#include <interface/Types/Transform.h>

#include <gtest/gtest.h>

#include <QtGui/QTransform>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using MigrationTests::parse;
using MigrationTests::tree;

TEST(MigrationArchiveTest, DoublesRoundTripThroughTheirBinaryText) {
    EXPECT_EQ(Archive::serializeValue(1.0), QStringLiteral("P/AAAAAAAAA="));
    for (double value : {1.0, -0.125, 1.0 / 3.0, 1e300, std::numeric_limits<double>::denorm_min()})
        EXPECT_EQ(Archive::extractValue(Archive::serializeValue(value), 0.0), value);
    EXPECT_EQ(Archive::extractValue(QString(), 0.0), 0.0);
    EXPECT_EQ(Archive::extractValue(QStringLiteral("AAAA"), 0.0), 0.0);  // three bytes
    EXPECT_TRUE(std::isnan(Archive::extractValue(Archive::serializeValue(NAN), 0.0)));
}

TEST(MigrationArchiveTest, IntegersFallBackWhenTheTextIsNoNumber) {
    EXPECT_EQ(Archive::extractValue(QStringLiteral("57"), 0LL), 57);
    EXPECT_EQ(Archive::extractValue(QStringLiteral("-9223372036854775808"), 0LL),
              std::numeric_limits<long long>::min());
    for (const char* text : {"", "x", "1.5", "9223372036854775808", "0x10"})
        EXPECT_EQ(Archive::extractValue(QString::fromLatin1(text), 7LL), 7) << text;
}

// An attribute read as a number gives what its text gives, and a missing
// one the fallback.
TEST(MigrationArchiveTest, AnIntegerAttributeReadsAsItsText) {
    Archive::Document document = Archive::Document::parse("<a/>");
    Archive::Element element = document.documentElement();
    for (const char* text : {"57", "-9223372036854775808", "9223372036854775807", " 12 ", "+3", "", "x", "1.5",
                             "9223372036854775808", "0x10", "-", "1 2", "18446744073709551615",
                             "18446744073709551616", "99999999999999999999", "-00000000000000000000042"}) {
        element.setAttribute(QStringLiteral("v"), QString::fromLatin1(text));
        EXPECT_EQ(element.intAttribute(QStringLiteral("v"), 7), Archive::extractValue(QString::fromLatin1(text), 7LL))
            << "\"" << text << "\"";
    }
    EXPECT_EQ(element.intAttribute(QStringLiteral("w"), 7), 7);
    EXPECT_EQ(Archive::Element().intAttribute(QStringLiteral("v"), 7), 7);
}

TEST(MigrationArchiveTest, TheHighestIdIsFoundOnEveryKindOfElement) {
    struct Row {
        const char* name;
        const char* xml;
        long long highest;
    };
    const Row rows[] = {
        {"none", "<Archive><RootObject type='A'/></Archive>", 1},
        {"object", "<Archive><RootObject type='A' objectId='57'/><RootObject objectId='3'/></Archive>", 57},
        {"base part", "<Archive><RootObject objectId='3'><BaseOfObject objectId='57'/></RootObject></Archive>", 57},
        {"record",
         "<Archive><RootObject objectId='3'><predeclarations><Item><Data type='Predeclare' objectId='57'/></Item>"
         "</predeclarations></RootObject></Archive>",
         57},
        {"unreadable ids", "<Archive><RootObject objectId='x'/><RootObject objectId='-4'/></Archive>", 1},
        {"beyond 32 bits", "<Archive><RootObject objectId='8589934592'/></Archive>", 8589934592LL},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Archive::getMaxObjectId(parse(QString::fromLatin1(row.xml))), row.highest) << row.name;
}

TEST(MigrationArchiveTest, RemovedItemsLeaveTheOthersNumberedFromOne) {
    Archive::Document document = parse(QStringLiteral(
        "<list type='Array' size='3'>"
        "<Item type='Item' index='1'><Data value='10'/></Item>"
        "<Item type='Item' index='2'><Data value='20'/></Item>"
        "<Item type='Item' index='3'><Data value='30'/></Item></list>"));
    Archive::Element list = document.documentElement();
    const auto is = [](long long wanted) {
        return [wanted](Archive::Element& data) { return Archive::extractValue(data.attribute("value"), 0LL) == wanted; };
    };

    EXPECT_TRUE(Archive::removeItemsFromList(list, is(20)));
    EXPECT_EQ(tree(document), tree(parse(QStringLiteral(
                                  "<list type='Array' size='2'>"
                                  "<Item type='Item' index='1'><Data value='10'/></Item>"
                                  "<Item type='Item' index='2'><Data value='30'/></Item></list>"))));

    // Nothing matches: the size stays, the items are still renumbered.
    list.firstChildElement().setAttribute("index", "5");
    EXPECT_FALSE(Archive::removeItemsFromList(list, is(99)));
    EXPECT_EQ(list.attribute("size"), "2");
    EXPECT_EQ(list.firstChildElement().attribute("index"), "1");
}

const char* const kPredeclarator =
    "<Archive><RootObject type='Predeclarator' objectId='1'><predeclarations type='Array' size='3'>"
    "<Item type='Item' index='1'><Data type='Predeclare' objectId='2'><oid value='10'/></Data></Item>"
    "<Item type='Item' index='2'><Data type='Predeclare' objectId='3'><oid value='11'/></Data></Item>"
    "<Item type='Item' index='3'><Data type='Predeclare' objectId='4'><oid value='10'/></Data></Item>"
    "</predeclarations></RootObject></Archive>";

TEST(MigrationArchiveTest, EveryPredeclarationOfAnObjectIsRemoved) {
    Archive::Document document = parse(QString::fromLatin1(kPredeclarator));
    Archive::Element list = document.node().firstDescendant("predeclarations");
    EXPECT_TRUE(Archive::removePredeclare(list, {10, 12}));
    EXPECT_EQ(list.attribute("size"), "1");
    EXPECT_EQ(list.firstChildElement().attribute("index"), "1");
    EXPECT_EQ(Archive::childValue(list.firstChildElement().firstChildElement(), "oid"), 11);
    EXPECT_FALSE(Archive::removePredeclare(list, {10}));
}

TEST(MigrationArchiveTest, PredeclarationsTakeTheCountersNextIds) {
    Archive::Document document = parse(QString::fromLatin1(kPredeclarator));
    Archive::Element list = document.node().firstDescendant("predeclarations");
    long long counter = 57;
    EXPECT_EQ(Archive::addPredeclaration(list, document, "Effect::Crop", 5, counter, 0, {8, 9}), 58);
    EXPECT_EQ(counter, 59);
    EXPECT_EQ(Archive::addPredeclaration(list, document, "Types::Transform", 0, counter, 70, {}), 70);
    EXPECT_EQ(counter, 60);
    EXPECT_EQ(list.attribute("size"), "5");

    const Archive::Element added = list.lastChildElement().previousSiblingElement();
    EXPECT_EQ(tree(added), tree(parse(QStringLiteral(
        "<Item type='Item' index='4'><Data type='Predeclare' objectId='59'>"
        "<typeName type='String' value='Effect::Crop'/><oid type='ObjectRef' value='58'/>"
        "<poid type='ObjectRef' value='5'/><refs type='Array' size='2'>"
        "<Item type='Item' index='1'><Data type='ObjectRef' value='8'/></Item>"
        "<Item type='Item' index='2'><Data type='ObjectRef' value='9'/></Item></refs></Data></Item>"))
                                .documentElement()));
    EXPECT_EQ(tree(list.lastChildElement()), tree(parse(QStringLiteral(
        "<Item type='Item' index='5'><Data type='Predeclare' objectId='60'>"
        "<typeName type='String' value='Types::Transform'/><oid type='ObjectRef' value='70'/>"
        "<poid type='ObjectRef' value='0'/><refs type='Array' size='0'/></Data></Item>"))
                                                  .documentElement()));
}

TEST(MigrationArchiveTest, ATransformElementCarriesItsNineEntries) {
    Archive::Document document;
    Types::Transform transform = Types::Transform::fromQTransform(QTransform::fromScale(1.0 / 3.0, 2));
    const Archive::Element element = Archive::value2element(document, transform, 42);
    EXPECT_EQ(element.tagName(), "transform");
    EXPECT_EQ(element.attribute("type"), "Types::Transform");
    EXPECT_EQ(element.attribute("objectId"), "42");
    const char* names[] = {"m11", "m12", "m13", "m21", "m22", "m23", "m31", "m32", "m33"};
    const double values[] = {1.0 / 3.0, 0, 0, 0, 2, 0, 0, 0, 1};
    Archive::Element child = element.firstChildElement();
    for (int i = 0; i < 9; ++i, child = child.nextSiblingElement()) {
        EXPECT_EQ(child.tagName(), names[i]);
        EXPECT_EQ(child.attribute("type"), "double");
        EXPECT_EQ(Archive::extractValue(child.attribute("binaryData"), -1.0), values[i]) << names[i];
    }
    EXPECT_TRUE(child.isNull());
    // The readable text is the reader's: six significant digits.
    EXPECT_EQ(element.firstChildElement("m11").attribute("value"), "0.333333");
    EXPECT_EQ(element.firstChildElement("m22").attribute("value"), "2");
}

// Elements written as text are those the helpers make one by one, values
// that need references included, and their ids count once they are in the
// document.
TEST(MigrationArchiveTest, ElementsWrittenAsTextAreThoseMadeOneByOne) {
    Archive::Document byText = Archive::Document::parse("<Archive objectId='3'/>");
    Archive::Document oneByOne = Archive::Document::parse("<Archive objectId='3'/>");
    const Types::Transform matrix = Types::Transform::fromQTransform(QTransform(1.5, 0, 0, 2, -0.25, 1e-7));

    Archive::ElementText text;
    text.object("RootObject", "A<&\"B>", 40)
        .value("n", "int32_t", -12)
        .value("s", "String", "tab\tand\nline")
        .value("d", 0.1);
    Archive::transformText(text, "matrix", matrix, 41);
    text.open("list", {{"type", "Array"}, {"size", "0"}}).close("list").close("RootObject");
    Archive::Element made = text.create(byText);
    EXPECT_EQ(byText.maxObjectId(), 3) << "not in the document yet";
    byText.documentElement().appendChild(made);
    EXPECT_EQ(byText.maxObjectId(), 41);

    Archive::Element object = Archive::objectElement(oneByOne, "RootObject", "A<&\"B>", 40);
    object.appendChild(Archive::valueElement(oneByOne, "n", "int32_t", "-12"));
    object.appendChild(Archive::valueElement(oneByOne, "s", "String", "tab\tand\nline"));
    object.appendChild(Archive::doubleElement(oneByOne, "d", 0.1));
    object.appendChild(Archive::transformElement(oneByOne, "matrix", matrix, 41));
    object.appendChild(oneByOne.createElement("list", {{"type", "Array"}, {"size", "0"}}));
    oneByOne.documentElement().appendChild(object);

    EXPECT_EQ(byText.toByteArray(4).toStdString(), oneByOne.toByteArray(4).toStdString());
    EXPECT_EQ(byText.objectsOfType("A<&\"B>").size(), 1);
    EXPECT_EQ(made.firstChildElement("s").attribute("value"), "tab\tand\nline");
}

// An element is found by its name, and by no other of the same length,
// however it got it: read, made, made from text or renamed.
TEST(MigrationArchiveTest, ElementsAreFoundByTheirNameHoweverTheyGotIt) {
    Archive::Document document = Archive::Document::parse("<Archive><read n='1'/><dear n='0'/></Archive>");
    Archive::Element archive = document.documentElement();
    archive.appendChild(document.createElement("made"));
    archive.appendChild(document.createElement("mode", {{"n", "2"}}));
    Archive::ElementText text;
    text.leaf("text", {{"n", "3"}}).leaf("next", {});
    for (const Archive::Element& element : text.createAll(document))
        archive.appendChild(element);
    Archive::Element renamed = archive.appendChild(document.createElement("gone"));
    renamed.setTagName("name");
    const std::vector<QString> names = {"read", "made", "mode", "text", "next", "name", "dear"};
    for (const QString& name : names) {
        const QVector<Archive::Element> found = document.node().descendants(name);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        EXPECT_EQ(found.front().tagName(), name);
        EXPECT_TRUE(document.node().firstDescendant(name) == found.front()) << name.toStdString();
        EXPECT_TRUE(archive.firstChildElement(name) == found.front()) << name.toStdString();
        EXPECT_TRUE(archive.firstDescendants({QStringLiteral("none"), name})[1] == found.front()) << name.toStdString();
    }
    for (const char* absent : {"gone", "reap", "dead", "mace", "taxt", "nexy", "Read"})
        EXPECT_TRUE(document.node().firstDescendant(absent).isNull()) << absent;
}

// Elements made from where their tags stand in their text are those a
// document reads from the same text: their names, attributes, nesting and
// types, before and after a change, each of them in its order.
TEST(MigrationArchiveTest, ElementsWrittenAsTextAreThoseReadFromTheirText) {
    Archive::ElementText text;
    text.object("RootObject", "Kind", 7)
        .leaf("plain", {})
        .open("BaseOfObject", {{"type", "Base"}, {"objectId", "7"}})
        .value("quoted", "String", "say \"<hi>\" & go")
        .close("BaseOfObject")
        .close("RootObject")
        .leaf("lone", {{"a", "1"}, {"b", ""}, {"c", "x\ty"}})
        .open("empty", {})
        .close("empty");

    Archive::Document made = Archive::Document::parse("<Archive/>");
    const QVector<Archive::Element> outer = text.createAll(made);
    ASSERT_EQ(outer.size(), 3);
    EXPECT_EQ(outer[0].tagName(), "RootObject");
    EXPECT_EQ(outer[1].tagName(), "lone");
    EXPECT_EQ(outer[2].tagName(), "empty");
    EXPECT_TRUE(made.objectsOfType("Kind").isEmpty()) << "not in the document yet";
    for (const Archive::Element& element : outer)
        made.documentElement().appendChild(element);

    Archive::Document read = Archive::Document::parse(
        "<Archive>"
        "<RootObject type=\"Kind\" objectId=\"7\"><plain/><BaseOfObject type=\"Base\" objectId=\"7\">"
        "<quoted type=\"String\" value=\"say &quot;&lt;hi&gt;&quot; &amp; go\"/></BaseOfObject></RootObject>"
        "<lone a=\"1\" b=\"\" c=\"x&#x9;y\"/><empty></empty></Archive>");
    EXPECT_EQ(made.toByteArray(4).toStdString(), read.toByteArray(4).toStdString());
    for (Archive::Document* document : {&made, &read}) {
        EXPECT_EQ(document->objectsOfType("Kind").size(), 1);
        EXPECT_EQ(document->baseParts({"Base"}).size(), 1);
        Archive::Element lone = document->documentElement().firstChildElement("lone");
        EXPECT_EQ(lone.attributes(), (std::vector<std::pair<QString, QString>>{{"a", "1"}, {"b", ""}, {"c", "x\ty"}}));
        lone.setAttribute("b", "2");
        document->documentElement().firstDescendant("quoted").setAttribute("type", "Text");
    }
    EXPECT_EQ(made.toByteArray(4).toStdString(), read.toByteArray(4).toStdString());
    EXPECT_EQ(made.documentElement().firstDescendant("quoted").attribute("value"), "say \"<hi>\" & go");
}

}  // namespace
