// The archive document: read from bytes and written back, edited through
// its element handles, and its index of objects, predeclarations and
// highest id kept up to date through the edits.
#include "../../media/tests/LogCapture.h"

#include <logic/Project/ArchiveDocument.h>

#include <interface/Serialize/ArchiveError.h>

#include <gtest/gtest.h>

#include <QtXml/QDomDocument>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Archive::Document;
using Archive::Element;

Document read(const char* xml) {
    return Document::parse(QByteArray(xml));
}

std::vector<std::string> idsOf(const QVector<Element>& objects) {
    std::vector<std::string> ids;
    for (const Element& object : objects)
        ids.push_back(object.attribute("objectId").toStdString());
    return ids;
}

TEST(ArchiveDocumentTest, WhatIsReadIsWrittenBackAsTheDomParserReadsIt) {
    const char* const xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- saved -->\n"
        "<Archive><RootObject type='A' objectId='1' text='a &amp; b &lt;c&gt; &quot;d&quot; &#x263A; &#65;'>"
        "<name type=\"String\" value='say \"hi\"'/>"
        "<body>x &amp; y</body><raw><![CDATA[<kept>]]></raw>\n    \n</RootObject></Archive>";
    const QByteArray written = read(xml).toByteArray(4);

    QDomDocument original;
    QDomDocument back;
    ASSERT_TRUE(original.setContent(QByteArray(xml)));
    ASSERT_TRUE(back.setContent(written)) << written.toStdString();
    EXPECT_EQ(back.toString(1).toStdString(), original.toString(1).toStdString());
    EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- saved -->\n<Archive>\n"))
        << written.toStdString();
    EXPECT_TRUE(written.contains("\n        <name type=\"String\" value=\"say &quot;hi&quot;\"/>\n"));

    const Document document = read(xml);
    const Element object = document.documentElement().firstChildElement();
    EXPECT_EQ(object.attribute("text"), QString::fromUtf8("a & b <c> \"d\" \u263A A"));
    // White space in values is normalized, as the archive reader does.
    EXPECT_EQ(read("<Archive v='one\n\ttwo'/>").documentElement().attribute("v"), "one  two");
    EXPECT_EQ(object.firstChildElement("body").text(), "x & y");
    EXPECT_EQ(object.attribute("missing", "fallback"), "fallback");
}

// A start tag is written back as it stands only when it stands as the
// document writes it; in any other shape its attributes, the id and the
// type among them, are read and written one by one.
TEST(ArchiveDocumentTest, StartTagsInOtherShapesAreWrittenAsTheDocumentWritesThem) {
    struct Case {
        const char* tag;
        const char* written;
    };
    const Case cases[] = {
        {"<RootObject type=\"T\" objectId=\"9\"/>", "<RootObject type=\"T\" objectId=\"9\"/>"},
        {"<RootObject  type=\"T\" objectId=\"9\"/>", "<RootObject type=\"T\" objectId=\"9\"/>"},
        {"<RootObject type='T' objectId='9'/>", "<RootObject type=\"T\" objectId=\"9\"/>"},
        {"<RootObject type=\"T\" objectId=\"9\" />", "<RootObject type=\"T\" objectId=\"9\"/>"},
        {"<RootObject type=\"T\" objectId=\"9\" ></RootObject>", "<RootObject type=\"T\" objectId=\"9\"/>"},
        {"<RootObject type = \"T\" objectId=\"9\"/>", "<RootObject type=\"T\" objectId=\"9\"/>"},
        {"<RootObject\ntype=\"T\"\tobjectId=\"9\"/>", "<RootObject type=\"T\" objectId=\"9\"/>"},
        {"<RootObject type=\"T\" objectId=\"9\" v=\"a>b\"/>",
         "<RootObject type=\"T\" objectId=\"9\" v=\"a&gt;b\"/>"},
        {"<RootObject type=\"T\" objectId=\"9\" v=\"a&amp;b\"/>",
         "<RootObject type=\"T\" objectId=\"9\" v=\"a&amp;b\"/>"},
        {"<RootObject type=\"T\" objectId=\"9\" v=\"it's \xC3\xA9\"/>",
         "<RootObject type=\"T\" objectId=\"9\" v=\"it's \xC3\xA9\"/>"},
        {"<RootObject type=\"T\" objectId=\"9\" v='say \"x\"'/>",
         "<RootObject type=\"T\" objectId=\"9\" v=\"say &quot;x&quot;\"/>"},
        {"<RootObject type=\"T\" objectId=\"9\" v=\"a\tb\nc\"/>", "<RootObject type=\"T\" objectId=\"9\" v=\"a b c\"/>"},
        // What follows a tag is not read as its attributes.
        {"<RootObject type=\"T\" objectId=\"9\" >x=\"y\"/</RootObject>",
         "<RootObject type=\"T\" objectId=\"9\">x=\"y\"/</RootObject>"},
    };
    for (const Case& c : cases) {
        const std::string xml = std::string("<Archive>") + c.tag + "</Archive>";
        const Document document = read(xml.c_str());
        EXPECT_EQ(document.toByteArray(-1).toStdString(), std::string("<Archive>") + c.written + "</Archive>")
            << c.tag;
        EXPECT_EQ(document.maxObjectId(), 9) << c.tag;
        EXPECT_EQ(document.objectsOfType("T").size(), 1) << c.tag;
        EXPECT_EQ(document.documentElement().firstChildElement().attribute("objectId"), "9") << c.tag;
    }
}

TEST(ArchiveDocumentTest, WhatTheReaderRefusesIsRefused) {
    for (const char* xml : {"<Archive><RootObject></Archive>", "", "<Archive a='1' a='2'/>",
                            "<!DOCTYPE Archive [<!ENTITY a \"aaaa\">]><Archive v='&a;'/>"})
        EXPECT_THROW(read(xml), Serialize::ArchiveError) << xml;
}

// The refusal is logged in two lines: the reader's message, then where:
// the end tag that closes what is not open, at the start of line 3.
TEST(ArchiveDocumentTest, ARefusalIsLoggedWithItsLineAndColumn) {
    LogCapture log(google::GLOG_ERROR);
    EXPECT_THROW(read("<Archive>\n  <RootObject>\n</Archive>"), Serialize::ArchiveError);
    const std::vector<std::string> messages = log.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].rfind("Can not parse document XML: The archive cannot be read: ", 0), 0u) << messages[0];
    EXPECT_EQ(messages[1], "Error on line: 3, column: 1");
}

// Nesting to the bound is read and written back; one level more is
// refused at the element that goes too deep.
TEST(ArchiveDocumentTest, NestingIsReadToItsBoundAndRefusedBeyond) {
    constexpr int kDepth = int(Document::kMaxDepth);
    const auto nested = [](int depth) {
        return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    };
    const QByteArray written = Document::parse(nested(kDepth)).toByteArray(-1);
    EXPECT_EQ(written.count("<a>"), kDepth - 1);
    EXPECT_EQ(written.count("</a>"), kDepth - 1);
    EXPECT_TRUE(written.contains("<a/>"));

    for (const int depth : {kDepth + 1, 200000}) {
        try {
            Document::parse(nested(depth));
            ADD_FAILURE() << depth << " levels were read";
        } catch (const Serialize::ArchiveError& error) {
            EXPECT_NE(std::string(error.what()).find("nest more than 256 levels deep"), std::string::npos)
                << error.what();
            EXPECT_EQ(error.position().line, 1);
            EXPECT_EQ(error.position().column, 3 * kDepth + 1);
        }
    }
}

// What stands between the tags is kept where it stands and written as it
// was: text with its white space around it, comments, processing
// instructions and CDATA sections, inside the root and around it; text of
// white space alone is left out.
TEST(ArchiveDocumentTest, WhatStandsBetweenTagsIsKeptWhereItStands) {
    struct Case {
        const char* xml;
        const char* written;
        const char* text;
    };
    const Case cases[] = {
        {"<a> x </a>", "<a> x </a>", " x "},
        {"<a>\n  <b/>\n  tail\n</a>", "<a><b/>\n  tail\n</a>", "\n  tail\n"},
        {"<a>\t\r\n <b/>  </a>", "<a><b/></a>", ""},
        {"<a>x &lt;y&gt;</a>", "<a>x &lt;y&gt;</a>", "x <y>"},
        {"<a><!-- c > d --><b/></a>", "<a><!-- c > d --><b/></a>", ""},
        {"<a><?pi data?><b/><?pi?></a>", "<a><?pi data?><b/><?pi?></a>", ""},
        {"<a>x<![CDATA[<y>]]>z</a>", "<a>x<![CDATA[<y>]]>z</a>", "xz"},
        {"<?xml version='1.0'?><!-- before --><a/>\n<!-- after --><?pi?>\n",
         "<?xml version='1.0'?><!-- before --><a/><!-- after --><?pi?>", ""},
    };
    for (const Case& c : cases) {
        const Document document = read(c.xml);
        EXPECT_EQ(document.toByteArray(-1).toStdString(), c.written) << c.xml;
        EXPECT_EQ(document.documentElement().text().toStdString(), c.text) << c.xml;
    }
}

// The bytes are checked as they are read: a fault of theirs anywhere is
// refused before what the document refuses of itself, too deep a nesting or
// too large an id, even where that stands first.
TEST(ArchiveDocumentTest, AFaultOfTheBytesIsRefusedBeforeWhatTheDocumentRefuses) {
    const QByteArray deep = QByteArray("<a>").repeated(int(Document::kMaxDepth) + 1) + "<a/>";
    const QByteArray largeId = "<Archive><RootObject objectId='9223372036854775807'/>";
    for (const QByteArray& start : {deep, largeId}) {
        const QByteArray faulty = start + "<b c='1' c='2'/>";
        try {
            Document::parse(faulty);
            ADD_FAILURE() << faulty.toStdString() << " was read";
        } catch (const Serialize::ArchiveError& error) {
            EXPECT_NE(std::string(error.what()).find("\"c\" is repeated"), std::string::npos) << error.what();
            EXPECT_EQ(error.position().column, start.size() + 10) << error.what();
        }
    }
}

// What the edits store goes into memory taken as the document grows: a
// value larger than the room left, many small ones, and a nesting whose
// indentation outgrows the room first set aside for the written bytes.
TEST(ArchiveDocumentTest, WhatIsAddedStaysWhereItIsAsTheDocumentGrows) {
    Document document = read("<Archive/>");
    Element parent = document.documentElement();
    const auto valueOf = [](int i) { return i == 300 ? QString(300000, QLatin1Char('x')) : QString::number(i * 7); };
    QVector<Element> added;
    for (int i = 0; i < 600; ++i) {
        Element child = document.createElement(QStringLiteral("n%1").arg(i));
        child.setAttribute("v", valueOf(i));
        parent.appendChild(child);
        added.push_back(child);
        parent = child;
    }
    for (int i = 0; i < added.size(); ++i) {
        ASSERT_EQ(added[i].tagName(), QStringLiteral("n%1").arg(i));
        ASSERT_EQ(added[i].attribute("v"), valueOf(i));
    }
    const QByteArray written = document.toByteArray(4);
    QDomDocument back;
    ASSERT_TRUE(back.setContent(written));
    QDomElement element = back.documentElement().firstChildElement();
    for (int i = 0; i < added.size(); ++i, element = element.firstChildElement()) {
        ASSERT_EQ(element.tagName(), added[i].tagName());
        ASSERT_EQ(element.attribute("v"), added[i].attribute("v"));
    }
    EXPECT_TRUE(written.contains("\n" + QByteArray(4 * 600, ' ') + "<n599 v=\"4193\"/>\n"));
}

// The children as read forward and backward after each edit, at the ends
// and in the middle.
TEST(ArchiveDocumentTest, ChildrenReadTheSameBothWaysAfterEveryEdit) {
    Document document = read("<Archive><a/><b/><c/><d/></Archive>");
    Element archive = document.documentElement();
    const auto child = [&](const char* name) { return archive.firstChildElement(name); };
    const auto forward = [&] {
        std::string names;
        for (Element at = archive.firstChildElement(); !at.isNull(); at = at.nextSiblingElement())
            names += at.tagName().toStdString();
        return names;
    };
    const auto backward = [&] {
        std::string names;
        for (Element at = archive.lastChildElement(); !at.isNull(); at = at.previousSiblingElement())
            names.insert(0, at.tagName().toStdString());
        return names;
    };
    struct Edit {
        std::function<void()> apply;
        std::string after;
    };
    Element e = document.createElement("e");
    Element f = document.createElement("f");
    const Edit edits[] = {
        {[&] { archive.removeChild(child("a")); }, "bcd"},
        {[&] { archive.removeChild(child("d")); }, "bc"},
        {[&] { archive.appendChild(e); }, "bce"},
        {[&] { archive.replaceChild(f, child("b")); }, "fce"},
        {[&] { archive.replaceChild(child("f"), child("e")); }, "cf"},
        {[&] { archive.appendChild(child("c")); }, "fc"},
        {[&] { archive.removeChild(child("c")); }, "f"},
        {[&] { archive.appendChild(e); }, "fe"},
        {[&] { archive.removeChild(child("f")); }, "e"},
        {[&] { archive.removeChild(child("e")); }, ""},
        {[&] { archive.appendChild(f); }, "f"},
    };
    for (const Edit& edit : edits) {
        edit.apply();
        EXPECT_EQ(forward(), edit.after);
        EXPECT_EQ(backward(), edit.after);
        EXPECT_TRUE(archive.firstChildElement().previousSiblingElement().isNull()) << edit.after;
    }
    EXPECT_EQ(document.toByteArray(-1), "<Archive><f/></Archive>");
}

// An element made whole with its attributes reads, changes, is found by
// its type and is written as one given them one by one; so is an element
// read whose attributes stand in its tag in any form.
TEST(ArchiveDocumentTest, AnElementMadeWithItsAttributesIsOneGivenThemOneByOne) {
    using Attributes = std::vector<std::pair<QString, QString>>;
    const Attributes cases[] = {
        {{"type", "T"}, {"objectId", "7"}},
        {{"type", "T"}, {"value", "say \"hi\" & <go>"}, {"isNull", "0"}},
        {{"type", QString::fromUtf8("Ä")}, {"value", "a\tb"}},
        {},
    };
    for (const Attributes& attributes : cases) {
        Document whole = read("<Archive/>");
        Document oneByOne = read("<Archive/>");
        Element made;
        if (attributes.size() == 2)
            made = whole.createElement("RootObject", {attributes[0], attributes[1]});
        else if (attributes.size() == 3)
            made = whole.createElement("RootObject", {attributes[0], attributes[1], attributes[2]});
        else
            made = whole.createElement("RootObject", {});
        Element given = oneByOne.createElement("RootObject");
        for (const auto& [name, value] : attributes)
            given.setAttribute(name, value);
        whole.documentElement().appendChild(made);
        oneByOne.documentElement().appendChild(given);
        EXPECT_EQ(made.attributes(), given.attributes());
        EXPECT_EQ(whole.toByteArray(4), oneByOne.toByteArray(4));
        EXPECT_EQ(whole.objects().size(), attributes.empty() ? 0 : 1);
        EXPECT_EQ(whole.maxObjectId(), oneByOne.maxObjectId());

        made.setAttribute("extra", "1");
        given.setAttribute("extra", "1");
        made.removeAttribute("type");
        given.removeAttribute("type");
        EXPECT_EQ(whole.toByteArray(4), oneByOne.toByteArray(4));
    }
    const Document spaced = read("<Archive><A  x = 'a\"b'\ty=\"&amp;1\" /></Archive>");
    const Element a = spaced.documentElement().firstChildElement();
    EXPECT_EQ(a.attribute("x"), "a\"b");
    EXPECT_EQ(a.attribute("y"), "&1");
    EXPECT_EQ(spaced.toByteArray(-1), "<Archive><A x=\"a&quot;b\" y=\"&amp;1\"/></Archive>");
}

// A literal's text is stored once for every element given it; what is
// given after it, literal or made, is each element's own, and so are texts
// made one after another, which may take the same place in memory.
TEST(ArchiveDocumentTest, ALiteralGivenToManyElementsIsWrittenForEach) {
    Document document = read("<Archive/>");
    Element archive = document.documentElement();
    for (int i = 0; i < 3; ++i) {
        Element item = document.createElement(QStringLiteral("Itém"));
        item.setAttribute(QStringLiteral("type"), QStringLiteral("Ä"));
        item.setAttribute(QStringLiteral("n"), QString::number(i * 11));
        if (i == 1)
            item.setAttribute(QStringLiteral("type"), QString::number(i));
        else if (i == 2)
            item.setAttribute(QStringLiteral("type"), QStringLiteral("B"));
        archive.appendChild(item);
    }
    EXPECT_EQ(document.toString(-1),
              QStringLiteral("<Archive><Itém type=\"Ä\" n=\"0\"/><Itém type=\"1\" n=\"11\"/>"
                             "<Itém type=\"B\" n=\"22\"/></Archive>"));
}

TEST(ArchiveDocumentTest, ElementsAreEditedAsDomElementsAre) {
    Document document = read("<Archive><RootObject type='A' objectId='2'><x/><y/><z/></RootObject></Archive>");
    Element object = document.documentElement().firstChildElement();
    Element x = object.firstChildElement("x");
    Element y = object.firstChildElement("y");
    Element z = object.firstChildElement("z");
    object.removeChild(y);
    EXPECT_EQ(x.nextSiblingElement(), z);
    EXPECT_TRUE(y.parentNode().isNull());
    EXPECT_TRUE(object.removeChild(y).isNull()) << "no longer a child";
    object.replaceChild(y, z);
    EXPECT_EQ(object.lastChildElement(), y);
    object.appendChild(x);
    EXPECT_EQ(object.firstChildElement(), y);
    EXPECT_TRUE(x.appendChild(object).isNull()) << "an element never goes below itself";

    x.setAttribute("value", "v1");
    x.setAttribute("type", "t");
    x.setAttribute("value", "v2");
    y.setAttribute("first", "1");
    x.setAttribute("more", "m");
    x.removeAttribute("type");
    x.setTagName("renamed");
    EXPECT_EQ(x.attributes(), (std::vector<std::pair<QString, QString>>{{"value", "v2"}, {"more", "m"}}));
    EXPECT_FALSE(x.hasAttribute("type"));

    Element fresh = document.createElement("fresh");
    fresh.setAttribute("v", "tab\tand \"quote\" & <less>");
    object.appendChild(fresh);
    EXPECT_EQ(document.toString(-1).toStdString(),
              "<Archive><RootObject type=\"A\" objectId=\"2\"><y first=\"1\"/><renamed value=\"v2\" more=\"m\"/>"
              "<fresh v=\"tab&#x9;and &quot;quote&quot; &amp; &lt;less&gt;\"/></RootObject></Archive>");

    Element none;
    none.setAttribute("a", "b");
    EXPECT_TRUE(none.appendChild(fresh).isNull());
    EXPECT_TRUE(none.firstChildElement().isNull());
    EXPECT_EQ(none.attribute("a"), QString());
}

// Names are compared in UTF-8 against UTF-16: those beyond ASCII, of one
// length in one and another in the other, match only themselves.
TEST(ArchiveDocumentTest, NamesAndValuesBeyondAsciiAreFoundAndKept) {
    Document document = Document::parse(QString::fromUtf8(
        "<Archive><e\u00e9 \u00f1='1' n='2'/><\u4e2d/><x\U0001F600 a='3'/><ab/></Archive>").toUtf8());
    const Element root = document.documentElement();
    struct Row {
        QString name;
        const char* found;  // the tag found, or "" for none
    };
    const Row rows[] = {
        {QString::fromUtf8("e\u00e9"), "e\u00e9"},
        {QStringLiteral("ee"), ""},
        {QString::fromUtf8("\u4e2d"), "\u4e2d"},
        {QString::fromUtf8("\u4e2e"), ""},
        {QString::fromUtf8("x\U0001F600"), "x\U0001F600"},
        {QString::fromUtf8("x\U0001F601"), ""},
        {QStringLiteral("ab"), "ab"},
        {QStringLiteral("a"), ""},
    };
    for (const Row& row : rows) {
        const Element found = root.firstChildElement(row.name);
        EXPECT_EQ(found.tagName(), QString::fromUtf8(row.found)) << row.name.toStdString();
    }
    Element first = root.firstChildElement();
    EXPECT_EQ(first.attribute(QString::fromUtf8("\u00f1")), QStringLiteral("1"));
    EXPECT_EQ(first.attribute(QStringLiteral("n")), QStringLiteral("2"));
    EXPECT_FALSE(first.hasAttribute(QString::fromUtf8("\u00f2")));

    const QString value = QString::fromUtf8("\u00fc\u4e2d\U0001F600 & plain");
    Element last = root.lastChildElement();
    last.setAttribute(QString::fromUtf8("\u00e5"), value);
    last.setAttribute(QStringLiteral("plain"), QStringLiteral("ascii"));
    EXPECT_EQ(last.attribute(QString::fromUtf8("\u00e5")), value);
    const Document again = Document::parse(document.toByteArray());
    const Element reread = again.documentElement().lastChildElement();
    EXPECT_EQ(reread.attribute(QString::fromUtf8("\u00e5")), value);
    EXPECT_EQ(reread.attribute(QStringLiteral("plain")), QStringLiteral("ascii"));
}

TEST(ArchiveDocumentTest, TheObjectIndexFollowsTypesMovesAndRemovals) {
    Document document = read(
        "<Archive><RootObject type='A' objectId='1'/><RootObject type='B' objectId='2'/>"
        "<RootObject type='A' objectId='3'/><other type='A' objectId='4'/></Archive>");
    Element archive = document.documentElement();
    EXPECT_EQ(idsOf(document.objects({"A"})), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(idsOf(document.objects()), (std::vector<std::string>{"1", "2", "3"}));

    QVector<Element> a = document.objects({"A"});
    a[0].setAttribute("type", "B");
    archive.removeChild(a[1]);
    Element added = document.createElement("RootObject");
    added.setAttribute("type", "A");
    added.setAttribute("objectId", "5");
    EXPECT_TRUE(document.objects({"A"}).isEmpty()) << "not in the document yet";
    archive.appendChild(added);
    EXPECT_EQ(idsOf(document.objects({"A"})), (std::vector<std::string>{"5"}));
    EXPECT_EQ(idsOf(document.objects({"B", "A"})), (std::vector<std::string>{"1", "2", "5"}));

    // Moved to the end: after the others in document order.
    Element first = document.objects({"B"}).front();
    archive.removeChild(first);
    archive.appendChild(first);
    EXPECT_EQ(idsOf(document.objects()), (std::vector<std::string>{"2", "5", "1"}));
}

// The base parts are found through the index at any depth, as a later step
// finds what an earlier one added, retyped, renamed or removed.
TEST(ArchiveDocumentTest, TheBasePartIndexFollowsWhatTheStepsChange) {
    Document document = read(
        "<Archive><RootObject type='T' objectId='1'><BaseOfObject type='X' objectId='1'>"
        "<BaseOfObject type='Y' objectId='1'/></BaseOfObject></RootObject>"
        "<RootObject type='T' objectId='2'><BaseOfObject type='Y' objectId='2'/></RootObject>"
        "<RootObject type='T' objectId='3'><BaseOfObject type='X' objectId='3'/></RootObject>"
        "<RootObject type='Y' objectId='4'/><other type='Y' objectId='5'/></Archive>");
    const auto sortedIds = [](const QVector<Element>& parts) {
        std::vector<std::string> ids = idsOf(parts);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    using Ids = std::vector<std::string>;
    EXPECT_EQ(sortedIds(document.baseParts({"Y"})), (Ids{"1", "2"}));
    EXPECT_EQ(sortedIds(document.baseParts()), (Ids{"1", "1", "2", "3"}));

    QVector<Element> objects = document.objects({"T"});
    Element added = document.createElement("BaseOfObject");
    added.setAttribute("type", "Y");
    added.setAttribute("objectId", "6");
    Element holder = document.createElement("BaseOfObject");
    holder.setAttribute("type", "Z");
    holder.setAttribute("objectId", "6");
    holder.appendChild(added);
    EXPECT_EQ(sortedIds(document.baseParts({"Y"})), (Ids{"1", "2"})) << "not in the document yet";
    objects[2].appendChild(holder);
    objects[1].firstChildElement().setAttribute("type", "Z");
    objects[0].removeChild(objects[0].firstChildElement());
    Element renamed = objects[2].firstChildElement();
    renamed.setTagName("Renamed");
    EXPECT_EQ(sortedIds(document.baseParts({"Y"})), (Ids{"6"}));
    EXPECT_EQ(sortedIds(document.baseParts({"Z", "X"})), (Ids{"2", "6"}));
    renamed.setTagName("BaseOfObject");
    EXPECT_EQ(sortedIds(document.baseParts({"X"})), (Ids{"3"}));
}

TEST(ArchiveDocumentTest, TheHighestIdFollowsWhatIsAddedAndRemoved) {
    Document document = read(
        "<Archive><RootObject type='Predeclarator' objectId='1'><predeclarations size='0'/></RootObject>"
        "<RootObject type='A' objectId='40'><BaseOfObject objectId='40'/></RootObject>"
        "<RootObject type='A' objectId='7'/></Archive>");
    Element archive = document.documentElement();
    EXPECT_EQ(document.maxObjectId(), 40);

    Element detached = document.createElement("RootObject");
    detached.setAttribute("objectId", "90");
    EXPECT_EQ(document.maxObjectId(), 40) << "not in the document";
    Element inner = document.createElement("inner");
    inner.setAttribute("objectId", "95");
    detached.appendChild(inner);
    archive.appendChild(detached);
    EXPECT_EQ(document.maxObjectId(), 95);

    archive.removeChild(detached);
    EXPECT_EQ(document.maxObjectId(), 40);
    archive.removeChild(document.objects({"A"}).front());
    EXPECT_EQ(document.maxObjectId(), 7);
    document.objects({"A"}).front().setAttribute("objectId", "12");
    EXPECT_EQ(document.maxObjectId(), 12);

    EXPECT_EQ(document.predeclarations().attribute("size"), "0");
    archive.removeChild(document.objects({"Predeclarator"}).front());
    EXPECT_TRUE(document.predeclarations().isNull());
    EXPECT_EQ(read("<Archive/>").maxObjectId(), 1);
}

// Taking the bytes frees the document's memory as the writing passes it and
// grows their buffer as it fills: large enough for both to happen many
// times, after edits that leave what is written far from where it was made.
TEST(ArchiveDocumentTest, TakingTheBytesWritesWhatToByteArrayWrites) {
    constexpr int kObjects = 20000;
    const auto archive = [] {
        QByteArray xml = "<Archive><RootObject type='Predeclarator' objectId='1'><predeclarations size='0'/></RootObject>";
        for (int i = 2; i < kObjects; ++i)
            xml += "<RootObject type='A' objectId='" + QByteArray::number(i) + "'><f type='int32_t' value='" +
                   QByteArray::number(i * 3) + "'/><g type='String' value='a &amp; b'/></RootObject>";
        return xml + "</Archive>";
    };
    const std::vector<std::pair<const char*, std::function<void(Document&)>>> edits = {
        {"as read", [](Document&) {}},
        {"objects moved behind later ones",
         [](Document& document) {
             Element top = document.documentElement();
             const QVector<Element> objects = document.objects({"A"});
             for (int i = 0; i < objects.size(); i += 97)
                 top.appendChild(objects[i]);
         }},
        {"attributes changed and added",
         [](Document& document) {
             for (Element object : document.objects({"A"})) {
                 object.firstChildElement("f").setAttribute("value", "changed");
                 object.setAttribute("extra", object.attribute("objectId") + " more");
             }
         }},
        {"predeclarations made apart",
         [](Document& document) {
             Element predeclarations = document.predeclarations();
             const Archive::PredeclarationScope scope(predeclarations);
             for (int i = 0; i < kObjects; i += 3) {
                 Element item = document.createElement("Item", {{"type", "Item"}, {"index", QString::number(i)}});
                 item.appendChild(document.createElement("Data"));
                 predeclarations.appendChild(item);
                 predeclarations.setAttribute("size", QString::number(i));
             }
         }},
        {"objects removed and added",
         [](Document& document) {
             Element top = document.documentElement();
             const QVector<Element> objects = document.objects({"A"});
             for (int i = 0; i < objects.size(); i += 2)
                 top.removeChild(objects[i]);
             for (int i = 0; i < kObjects / 4; ++i)
                 top.appendChild(document.createElement("RootObject", {{"type", "B"}, {"objectId", QString::number(kObjects + i)}}));
         }},
    };
    for (const auto& [name, edit] : edits) {
        for (int indent : {4, 1, -1}) {
            Document document = Document::parse(archive());
            edit(document);
            const QByteArray expected = document.toByteArray(indent);
            const QByteArray taken = document.takeByteArray(indent);
            EXPECT_EQ(taken.size(), expected.size()) << name << ", indent " << indent;
            EXPECT_TRUE(taken == expected) << name << ", indent " << indent;
            EXPECT_TRUE(document.documentElement().isNull()) << name;
            EXPECT_EQ(document.toByteArray(indent), QByteArray()) << name;
        }
    }
}

// The first of several names found in one walk is the one that each
// name's own search finds, below the element and not the element itself.
TEST(ArchiveDocumentTest, FirstDescendantsAreThoseFoundOneByOne) {
    const Document document = read(
        "<Archive><a><clips n='1'><links n='1'/></clips></a>"
        "<b>clips<links n='2'><b n='2'/></links></b><clips n='3'/><caf\xc3\xa9 n='1'/></Archive>");
    const std::vector<std::vector<QString>> cases = {
        {"links", "clips"}, {"clips", "links"}, {"b", "missing", "a"}, {"clips", "clips"},
        {QString::fromUtf8("caf\xc3\xa9"), "Archive"}, {}};
    for (const Element& root : {document.documentElement(), document.node(),
                                document.documentElement().firstChildElement("b"), Element()}) {
        for (const std::vector<QString>& names : cases) {
            QVector<Element> found;
            switch (names.size()) {
                case 0: found = root.firstDescendants({}); break;
                case 2: found = root.firstDescendants({names[0], names[1]}); break;
                default: found = root.firstDescendants({names[0], names[1], names[2]}); break;
            }
            ASSERT_EQ(found.size(), int(names.size()));
            for (std::size_t i = 0; i < names.size(); ++i)
                EXPECT_TRUE(found[int(i)] == root.firstDescendant(names[i]))
                    << names[i].toStdString() << " below " << root.tagName().toStdString();
        }
    }
    EXPECT_EQ(document.documentElement().firstDescendants({"links", "b"})[1].attribute("n"), "")
        << "the outer b comes first";
}

// Bytes of tens of megabytes, whose buffer grows in whole huge pages, are
// taken as they are written, edits and all.
TEST(ArchiveDocumentTest, ALargeDocumentIsTakenAsItIsWritten) {
    QByteArray xml = "<Archive>";
    for (int i = 0; i < 2100; ++i)
        xml += "<RootObject type='A' objectId='" + QByteArray::number(i + 1) + "'><b v='&amp;'/>text</RootObject>";
    Document document = Document::parse(xml + "</Archive>");
    Element top = document.documentElement();
    for (int i = 0; i < 300; ++i)
        top.appendChild(document.createElement("RootObject", {{"type", "B"}, {"objectId", QString::number(3000 + i)}}));
    // Four kilobytes of indentation a level.
    const int indent = 1 << 12;
    const QByteArray expected = document.toByteArray(indent);
    ASSERT_GT(expected.size(), 32 << 20);
    const QByteArray taken = document.takeByteArray(indent);
    EXPECT_EQ(taken.size(), expected.size());
    EXPECT_TRUE(taken == expected);
}

// Bytes that would pass 2 GB are refused before any buffer is taken for
// them, and the document taken is empty all the same.
TEST(ArchiveDocumentTest, BytesLargerThanTwoGigabytesAreRefusedBeforeTheyAreWritten) {
    QByteArray xml = "<Archive>";
    for (int i = 0; i < 2100; ++i)
        xml += "<b/>";
    Document document = Document::parse(xml + "</Archive>");
    // A megabyte of indentation before each element.
    EXPECT_THROW(document.takeByteArray(1 << 20), std::length_error);
    EXPECT_TRUE(document.documentElement().isNull());
    EXPECT_EQ(Document::parse(xml + "</Archive>").takeByteArray(1 << 10).size(), 2100 * (1024 + 5) + 21);
}

}  // namespace
