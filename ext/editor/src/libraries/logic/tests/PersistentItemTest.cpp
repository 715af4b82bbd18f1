// The user's saved titles and import items: stored, listed, loaded and
// removed as folder bundles through the collection helper, and hostile
// bundles that would read or delete outside the store refused.
#include "BundleSample.h"
#include "BundleTestSupport.h"

#include <logic/PersistentCollection/PersistentItemController.h>

#include <interface/EditorCollection/PersistentItemHelper.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtXml/QDomDocument>

#include <deque>
#include <set>
#include <string>

namespace {

using Title = EditorCollection::PersistentItem<Overlay::Preset>;
using ImportItem = EditorCollection::PersistentItem<Import::Object>;
using BundleTest::readFile;
using BundleTest::writeFile;

template <class T>
void release(std::deque<EditorCollection::PersistentItem<T>>& items) {
    for (auto& item : items) {
        delete item.item;
        delete item.preview;
    }
    items.clear();
}

class PersistentItemTest : public testing::Test {
public:
    PersistentItemTest() {
        QDir().mkpath(items());
        preset.tag = "{my-title}";
        preset.description = "{my-title} about";
        for (const char* text : {"<p>Hello __default_platform_font__ and __default_platform_font__</p>", "SLOT"}) {
            Overlay::Item item;
            item.type = 1;
            item.text = text;
            preset.items.push_back(item);
        }
        title.item = &preset;
        title.preview = &preview;
        title.categories = {"mine", "red"};
        title.collectionId = "Titles";
        title.customStrings = {{"{my-title}", "Road trip"}};
    }
    ~PersistentItemTest() override {
        release(loadedTitles);
        release(loadedImports);
    }

    QString items() const { return dir.filePath(QStringLiteral("items")); }
    QString item(const QString& name) const { return QDir(items()).filePath(name); }
    QString outside(const QString& name) const { return dir.filePath(name); }

    std::deque<Title>& loadTitles(const QString& folder) {
        release(loadedTitles);
        loadedTitles = titles.load(folder.toStdString());
        return loadedTitles;
    }

    // Rewrites the stored manifest of the bundle in `folder`.
    void editManifest(const QString& folder, const QByteArray& from, const QByteArray& to) {
        const QString config = QDir(folder).filePath(QStringLiteral("config.xml"));
        QByteArray manifest = readFile(config);
        ASSERT_TRUE(manifest.contains(from)) << manifest.toStdString();
        ASSERT_TRUE(writeFile(config, manifest.replace(from, to)));
    }

    QTemporaryDir dir;
    EditorCollection::PersistentItemController<Overlay::Preset> titleController{items(), dir.filePath("downloads")};
    EditorCollection::PersistentItemController<Import::Object> importController{items(), dir.filePath("downloads")};
    EditorCollection::PersistentItemHelper<Overlay::Preset> titles;
    EditorCollection::PersistentItemHelper<Import::Object> imports;
    Overlay::Preset preset;
    const Types::Image preview{BundleTest::filledPicture(2, 2, qRgb(0, 0, 255))};
    Title title;
    std::deque<Title> loadedTitles;
    std::deque<ImportItem> loadedImports;
};

TEST_F(PersistentItemTest, ATitleIsStoredListedLoadedAndRemoved) {
    ASSERT_TRUE(titles.store(&title, item("road").toStdString()));
    for (const char* name : {"version.xml", "config.xml", "images/preview.png"})
        EXPECT_TRUE(QFileInfo(QDir(item("road")).filePath(name)).isFile()) << name;

    std::deque<Title>& loaded = loadTitles(items());
    ASSERT_EQ(loaded.size(), 1u);
    const Title& back = loaded.front();
    ASSERT_NE(back.item, nullptr);
    EXPECT_NE(back.item, &preset);
    ASSERT_EQ(back.item->items.size(), 2u);
    EXPECT_EQ(back.item->items[0].text, "<p>Hello Lucida Grande and Lucida Grande</p>");
    EXPECT_EQ(back.item->tag, "{my-title}");
    ASSERT_NE(back.preview, nullptr);
    EXPECT_EQ(back.preview->size(), QSize(2, 2));
    EXPECT_EQ(back.categories, title.categories);
    EXPECT_EQ(back.collectionId, "Titles");
    EXPECT_EQ(Translator::translate("{my-title}").toStdString(), "Road trip");

    titles.remove(back.item);
    EXPECT_FALSE(QFileInfo::exists(item("road")));
    EXPECT_TRUE(QFileInfo(items()).isDir()) << "the store stays";
}

TEST_F(PersistentItemTest, AnItemWithoutPreviewLoadsWithoutOne) {
    title.preview = nullptr;
    ASSERT_TRUE(titles.store(&title, item("plain").toStdString()));
    std::deque<Title>& loaded = loadTitles(items());
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.front().preview, nullptr);
    ASSERT_NE(loaded.front().item, nullptr);
    EXPECT_EQ(loaded.front().item->items.size(), 2u);
}

TEST_F(PersistentItemTest, BundlesAreFoundAtEveryDepthButNotThroughLinksOrHiddenFolders) {
    ASSERT_TRUE(titles.store(&title, item("one").toStdString()));
    ASSERT_TRUE(titles.store(&title, item("deep/er/two").toStdString()));
    ASSERT_TRUE(titles.store(&title, item(".hidden/three").toStdString()));
    ASSERT_TRUE(titles.store(&title, outside("elsewhere/four").toStdString()));
    ASSERT_TRUE(QFile::link(outside("elsewhere"), item("link")));
    // A bundle inside a bundle is not listed: the outer one is the item.
    ASSERT_TRUE(titles.store(&title, item("one/inner").toStdString()));

    EXPECT_EQ(loadTitles(items()).size(), 2u);
    EXPECT_EQ(loadTitles(item("one")).size(), 1u);
    EXPECT_TRUE(loadTitles(dir.filePath("missing")).empty());
}

TEST_F(PersistentItemTest, AnItemBringsTextsForItsOwnKeysOnly) {
    title.customStrings = {{"{my-title}", "Road trip"}, {"{my-title} about", "Along the coast"}, {"Cancel", "Pwned"}};
    ASSERT_TRUE(titles.store(&title, item("road").toStdString()));
    ASSERT_EQ(loadTitles(items()).size(), 1u);
    EXPECT_EQ(Translator::translate("{my-title} about").toStdString(), "Along the coast");
    EXPECT_EQ(Translator::translate("Cancel").toStdString(), "Cancel");
}

TEST_F(PersistentItemTest, TextsKeptInFilesAreReadOnlyFromInsideTheBundle) {
    ASSERT_TRUE(writeFile(outside("secret.txt"), "private key"));
    struct Case {
        const char* name;
        const char* value;  // of the FileContent text
        bool read;  // the file's text replaces the field
    };
    const Case cases[] = {
        {"inside", "texts/a.txt", true},
        {"parent", "../../secret.txt", false},
        {"absolute", "", false},
        {"link", "out.txt", false},
    };
    for (const Case& c : cases) {
        const QString folder = item(QString::fromLatin1(c.name));
        ASSERT_TRUE(titles.store(&title, folder.toStdString()));
        ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath("texts")));
        ASSERT_TRUE(writeFile(QDir(folder).filePath("texts/a.txt"), QByteArray("<p>From a file</p>\0tail", 23)));
        ASSERT_TRUE(QFile::link(outside("secret.txt"), QDir(folder).filePath("out.txt")));
        const QByteArray value = *c.value ? QByteArray(c.value) : outside("secret.txt").toUtf8();
        editManifest(folder, R"(type="String" value="SLOT")", "type=\"FileContent\" value=\"" + value + "\"");
        std::deque<Title>& loaded = loadTitles(folder);
        if (c.read) {
            ASSERT_EQ(loaded.size(), 1u);
            EXPECT_EQ(loaded.front().item->items[1].text, "<p>From a file</p>") << "the text ends at the NUL byte";
        }
        for (const Title& t : loaded)
            for (const Overlay::Item& i : t.item->items)
                EXPECT_EQ(i.text.find("private key"), std::string::npos) << c.name;
    }
}

// Items saved before the preset types: a shape item becomes an SVG item
// and types its preset; an SVG item takes its pen colour into its picture.
TEST_F(PersistentItemTest, AnItemOfBundleVersionOneGetsItsPresetTypes) {
    preset.items.clear();
    Overlay::Item shape;
    shape.type = 3;
    shape.text = "shape";
    Overlay::Item picture;
    picture.type = 2;
    picture.text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\"/></svg>";
    picture.outline.color = 0xffff0000u;
    preset.items = {shape, picture};
    for (int version : {1, 2}) {
        const QString folder = item(QStringLiteral("old%1").arg(version));
        ASSERT_TRUE(titles.store(&title, folder.toStdString()));
        // The shapes of the old version: no preset type, no item features.
        const QString config = QDir(folder).filePath(QStringLiteral("config.xml"));
        QDomDocument document;
        ASSERT_TRUE(document.setContent(readFile(config)));
        for (QDomElement features = document.elementsByTagName("features").item(0).toElement(); !features.isNull();
             features = document.elementsByTagName("features").item(0).toElement())
            features.parentNode().removeChild(features);
        const QDomNodeList objects = document.elementsByTagName("RootObject");
        for (int i = 0; i < objects.count(); ++i) {
            QDomElement object = objects.item(i).toElement();
            if (object.attribute("type") == "Overlay::Preset")
                object.removeChild(object.firstChildElement("type"));
        }
        ASSERT_TRUE(writeFile(config, document.toByteArray()));
        const QString versions = QDir(folder).filePath(QStringLiteral("version.xml"));
        QByteArray stated = readFile(versions);
        ASSERT_TRUE(stated.contains("version=\"2\""));
        ASSERT_TRUE(writeFile(versions, stated.replace("version=\"2\"", "version=\"" + QByteArray::number(version) + "\"")));

        std::deque<Title>& loaded = loadTitles(folder);
        ASSERT_EQ(loaded.size(), 1u);
        const Overlay::Preset& back = *loaded.front().item;
        ASSERT_EQ(back.items.size(), 2u);
        if (version == 1) {
            EXPECT_EQ(back.type, 2);
            EXPECT_EQ(back.items[0].type, 2);
            EXPECT_EQ(back.items[0].features, 1);
            EXPECT_EQ(back.items[1].outline.color, 0u);
            EXPECT_NE(back.items[1].text.find("#ff0000"), std::string::npos) << back.items[1].text;
        } else {
            // Of the current version: read as stored.
            EXPECT_EQ(back.type, 0);
            EXPECT_EQ(back.items[0].type, 3);
            EXPECT_EQ(back.items[1].outline.color, 0xffff0000u);
        }
    }
}

TEST_F(PersistentItemTest, OnlyBundlesThatTheStoreMadeInsideItAreRemoved) {
    // A folder outside the store with a planted description, one inside the
    // store that holds the user's own files besides, and a stored one.
    ASSERT_TRUE(titles.store(&title, outside("documents").toStdString()));
    ASSERT_TRUE(writeFile(outside("documents/thesis.odt"), "years of work"));
    ASSERT_TRUE(titles.store(&title, item("mixed").toStdString()));
    ASSERT_TRUE(writeFile(item("mixed/notes.txt"), "mine"));
    ASSERT_TRUE(titles.store(&title, item("stored").toStdString()));
    // A bundle outside, reached through a link inside the store.
    ASSERT_TRUE(titles.store(&title, outside("elsewhere/linked").toStdString()));
    ASSERT_TRUE(QFile::link(outside("elsewhere"), item("link")));

    for (const Title& t : loadTitles(item("link/linked")))
        titles.remove(t.item);
    for (const Title& t : loadTitles(outside("documents")))
        titles.remove(t.item);
    for (const Title& t : loadTitles(items()))
        titles.remove(t.item);

    EXPECT_EQ(readFile(outside("documents/thesis.odt")), QByteArray("years of work"));
    EXPECT_TRUE(QFileInfo(outside("documents/version.xml")).isFile());
    EXPECT_EQ(readFile(item("mixed/notes.txt")), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo(outside("elsewhere/linked/config.xml")).isFile());
    EXPECT_FALSE(QFileInfo::exists(item("stored")));
}

TEST_F(PersistentItemTest, TheStoreItselfIsNeverRemoved) {
    ASSERT_TRUE(titles.store(&title, items().toStdString()));
    std::deque<Title>& loaded = loadTitles(items());
    ASSERT_EQ(loaded.size(), 1u);
    titles.remove(loaded.front().item);
    EXPECT_TRUE(QFileInfo(item("version.xml")).isFile());
}

TEST_F(PersistentItemTest, ARemoveForAnItemNoLoadListedDeletesNothing) {
    ASSERT_TRUE(titles.store(&title, item("road").toStdString()));
    titles.remove(&preset);
    EXPECT_TRUE(QFileInfo(item("road/config.xml")).isFile());
}

TEST_F(PersistentItemTest, AnItemDeclaringADocumentTypeIsRefusedAndLeftAsItWas) {
    for (int version : {1, 2}) {
        const QString folder = item(QStringLiteral("typed%1").arg(version));
        ASSERT_TRUE(titles.store(&title, folder.toStdString()));
        editManifest(folder, "<Archive", "<!DOCTYPE Archive [<!ENTITY t \"expanded\">]><Archive");
        editManifest(folder, "{my-title} about", "&t;");
        const QString versions = QDir(folder).filePath(QStringLiteral("version.xml"));
        QByteArray stated = readFile(versions);
        ASSERT_TRUE(writeFile(versions, stated.replace("version=\"2\"", "version=\"" + QByteArray::number(version) + "\"")));
        const QByteArray manifest = readFile(QDir(folder).filePath(QStringLiteral("config.xml")));

        EXPECT_TRUE(loadTitles(folder).empty()) << version;
        EXPECT_EQ(readFile(QDir(folder).filePath(QStringLiteral("config.xml"))), manifest);
    }
}

TEST_F(PersistentItemTest, BrokenBundlesAreSkippedAndTheOthersLoad) {
    ASSERT_TRUE(titles.store(&title, item("good").toStdString()));
    ASSERT_TRUE(titles.store(&title, item("not-xml").toStdString()));
    ASSERT_TRUE(writeFile(item("not-xml/config.xml"), "<Archive><RootObject"));
    ASSERT_TRUE(titles.store(&title, item("no-manifest").toStdString()));
    ASSERT_TRUE(QFile::remove(item("no-manifest/config.xml")));
    ImportItem other;
    Import::Object object;
    other.item = &object;
    ASSERT_TRUE(imports.store(&other, item("an-import").toStdString()));

    EXPECT_EQ(loadTitles(items()).size(), 1u) << "the import item is not a title";
}

TEST_F(PersistentItemTest, ImportLocationsGetTheDownloadsFolder) {
    ImportItem stored;
    Import::Object object;
    object.tag = "{music}";
    object.location = "#DOWNLOADABLE_PATH#/music/a.mp3";
    stored.item = &object;
    ASSERT_TRUE(imports.store(&stored, item("music").toStdString()));
    object.location = "/home/me/b.mp3";
    ASSERT_TRUE(imports.store(&stored, item("plain").toStdString()));

    loadedImports = imports.load(items().toStdString());
    std::set<std::string> locations;
    for (const ImportItem& i : loadedImports)
        locations.insert(i.item->location);
    EXPECT_EQ(locations, (std::set<std::string>{dir.filePath("downloads").toStdString() + "/music/a.mp3",
                                                "/home/me/b.mp3"}));
}

TEST_F(PersistentItemTest, StoringWhereNoFolderCanBeMadeFails) {
    ASSERT_TRUE(writeFile(outside("file"), "x"));
    EXPECT_FALSE(titles.store(&title, outside("file/inside").toStdString()));
}

}  // namespace
