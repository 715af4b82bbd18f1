// The promotion feed read as a document, downloaded from a server on the
// loopback, and shown as tiles of a collection scene that follow the
// language and open their links.
#include "CollectionTestBench.h"
#include "LinkCatcher.h"
#include "TestHttpServer.h"

#include "view/Collection/CollectionItemPromo.h"
#include "view/Collection/CollectionSceneController.h"
#include "view/Collection/PromoFeedFetcher.h"
#include "view/Collection/PromoFeedReader.h"

#include <EffectLog.h>
#include <EventLoop.h>

#include <appshell/Application.h>
#include <appshell/ILookAndFeelManager.h>
#include <appshell/ISettingsManager.h>
#include <appshell/LinksManager.h>
#include <interface/PubSub/Subscriber.h>

#include <map>
#include <interface/Statistics/Messages.h>
#include <interface/Statistics/Object.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <random>

using namespace EditorCollection;

namespace {

QByteArray png(int width, int height, const QColor& color, bool noise = false) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    if (noise) {
        std::mt19937 random(7);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, random());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray base64Png(int width, int height, const QColor& color, bool noise = false) {
    return png(width, height, color, noise).toBase64();
}

QByteArray feed(const QByteArray& buttons, const QByteArray& schema = "1") {
    return "{\"schemaVersion\": " + schema + ", \"buttons\": [" + buttons + "]}";
}

QByteArray button(const QByteArray& id, const QByteArray& more = "") {
    return "{\"id\": \"" + id + "\", \"collection\": \"Imports\", \"locales\": [\"en_US\"]" +
           (more.isEmpty() ? QByteArray() : ", " + more) + "}";
}

std::vector<std::string> ids(const PromoFeed& read) {
    std::vector<std::string> result;
    for (const PromoItemDesc& desc : read.items)
        result.push_back(desc.id);
    return result;
}

bool takenForTests(const std::string& key) {
    return key.empty() || key == "Taken" || key == "Desc Taken_Desc";
}

// The interface language, switched as the language menu does.
class TestLook : public Korvel::App::ILookAndFeelManager {
public:
    std::string GetCurrentName() const override { return "default"; }
    std::string GetCurrentLocale() const override { return locale; }
    std::string locale = "en_US";
};

class ClickReports : public PubSub::Subscriber<Statistics::CollectionPromoButtonClicked> {
public:
    ClickReports() : PubSub::Agent("PromoFeedTest::ClickReports") { subscribe(Statistics::globalObject()); }
    void notify(const Statistics::CollectionPromoButtonClicked& message) override { keys.push_back(message.buttonName); }
    std::vector<std::string> keys;
};

}  // namespace

TEST(PromoFeedReader, ReadsTheSchemaAndRefusesKeysInUse) {
    struct Case {
        const char* name;
        QByteArray document;
        bool valid;
        std::vector<std::string> ids;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"two buttons", feed(button("Promo_A") + "," + button("Promo_B")), true, {"Promo_A", "Promo_B"}, nullptr},
        {"no buttons key", "{\"schemaVersion\": 1}", true, {}, nullptr},
        {"schema 2", feed(button("Promo_A"), "2"), false, {}, "Unsupported collection promo button feed file schema"},
        {"schema as text", feed(button("Promo_A"), "\"1\""), false, {}, "Unsupported collection promo button feed file schema"},
        {"schema 1.5", feed(button("Promo_A"), "1.5"), false, {}, "Unsupported collection promo button feed file schema"},
        {"no JSON", "{\"schemaVersion\": 1, \"buttons\": [", false, {}, "Failed to parse collection promo button feed file: "},
        {"id not a string", feed("{\"id\": 5}," + button("Promo_A")), true, {"Promo_A"}, "Refused collection promo button"},
        {"id of a text in use", feed(button("Taken") + "," + button("Promo_A")), true, {"Promo_A"}, "Refused collection promo button \"Taken\""},
        {"description key in use", feed(button("Taken_Desc")), true, {}, "Refused collection promo button \"Taken_Desc\""},
        {"repeated id", feed(button("Promo_A") + "," + button("Promo_A")), true, {"Promo_A"}, "Refused collection promo button \"Promo_A\""},
        {"too large", feed(button("Promo_A", "\"pad\": \"" + QByteArray(maxPromoFeedBytes, 'x') + "\"")), false, {}, "too large"},
    };
    for (const Case& c : cases) {
        const PromoFeed read = readPromoFeed(c.document, takenForTests);
        EXPECT_EQ(read.valid, c.valid) << c.name;
        EXPECT_EQ(ids(read), c.ids) << c.name;
        if (c.warning) {
            ASSERT_EQ(read.warnings.size(), 1u) << c.name;
            EXPECT_TRUE(read.warnings.front().contains(QLatin1String(c.warning))) << c.name << ": "
                                                                                   << read.warnings.front().toStdString();
        } else {
            EXPECT_TRUE(read.warnings.empty()) << c.name;
        }
    }
}

TEST(PromoFeedReader, ReadsEveryKeyAndGivesMistypedOnesTheirDefaults) {
    QByteArray spaced = base64Png(20, 10, Qt::red);
    spaced.insert(8, " \n\t");
    const QByteArray document = feed(
        "{\"id\": \"Promo_Full\", \"collection\": \"Title\", \"locales\": [\"de_DE\", \"en_US\", 7],"
        " \"name\": {\"en_US\": \"Try it\", \"de_DE\": \"Probier es\"}, \"description\": {\"en_US\": \"More\"},"
        " \"url\": \"https://example.org/more\", \"image\": {\"general\": \"" + spaced + "\", \"de_DE\": \"@@not base64@@\","
        " \"en_US\": \"" + base64Png(20, 10, Qt::blue) + "\"}, \"imageSize\": {\"width\": 120, \"height\": \"60\"},"
        " \"categories\": [\"sample_music\", \"backgrounds\"], \"statisticsKey\": \"PROMO_FULL\", \"extra\": true},"
        "{\"id\": \"Promo_Mistyped\", \"collection\": 3, \"locales\": \"en_US\", \"url\": [], \"image\": \"x\","
        " \"imageSize\": {\"width\": 99999, \"height\": -4}, \"categories\": {}, \"name\": \"text\"}");
    const PromoFeed read = readPromoFeed(document, takenForTests);
    ASSERT_EQ(read.items.size(), 2u);

    const PromoItemDesc& full = read.items[0];
    EXPECT_EQ(full.description, "Desc Promo_Full");
    EXPECT_EQ(full.collection, QStringLiteral("Title"));
    EXPECT_EQ(full.url, QStringLiteral("https://example.org/more"));
    EXPECT_EQ(full.statisticsKey, "PROMO_FULL");
    EXPECT_EQ(full.categories, (std::set<std::string>{"backgrounds", "sample_music"}));
    EXPECT_EQ(full.locales, (std::set<std::string>{"de_DE", "en_US"}));
    EXPECT_FALSE(full.allLocales);
    EXPECT_EQ(full.imageSize, QSize(120, 0));
    EXPECT_EQ(full.names.at("de_DE"), QStringLiteral("Probier es"));
    EXPECT_EQ(full.descriptions.at("en_US"), QStringLiteral("More"));
    EXPECT_EQ(full.descriptions.at("de_DE"), QString());
    ASSERT_FALSE(full.pixmap.isNull());
    EXPECT_EQ(full.pixmap.toImage().pixelColor(3, 3), QColor(Qt::red));
    EXPECT_TRUE(full.localeImages.at("de_DE").isNull());
    EXPECT_EQ(full.localeImages.at("en_US").toImage().pixelColor(3, 3), QColor(Qt::blue));

    const PromoItemDesc& mistyped = read.items[1];
    EXPECT_EQ(mistyped.collection, QString());
    EXPECT_TRUE(mistyped.locales.empty());
    EXPECT_FALSE(mistyped.shownIn("en_US"));
    EXPECT_EQ(mistyped.url, QString());
    EXPECT_TRUE(mistyped.pixmap.isNull());
    EXPECT_EQ(mistyped.imageSize, QSize(maxPromoPictureSide, 0));
    EXPECT_TRUE(mistyped.categories.empty());
}

TEST(PromoFeedReader, DecodesOnlySmallPngPictures) {
    struct Case {
        const char* name;
        QString text;
        bool decoded;
    };
    const std::vector<Case> cases = {
        {"PNG", QString::fromLatin1(base64Png(30, 20, Qt::green)), true},
        {"PNG at the side limit", QString::fromLatin1(base64Png(maxPromoPictureSide, 4, Qt::green)), true},
        {"wider than the limit", QString::fromLatin1(base64Png(maxPromoPictureSide + 1, 4, Qt::green)), false},
        {"taller than the limit", QString::fromLatin1(base64Png(4, 20000, Qt::green)), false},
        {"file over the byte limit", QString::fromLatin1(base64Png(600, 600, Qt::green, true)), false},
        {"bad Base64", QStringLiteral("iVBORw0K*GgoAAAA"), false},
        {"not a PNG", QString::fromLatin1(QByteArray("GIF89a not really").toBase64()), false},
        {"empty", QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!decodePromoPicture(c.text).isNull(), c.decoded) << c.name;
    // The noisy picture is only refused for its bytes.
    ASSERT_GT(png(600, 600, Qt::green, true).size(), maxPromoPictureBytes);
}

TEST(PromoFeedFetcher, TakesSmallWebAnswersOnly) {
    TestHttpServer server;
    server.answer(QStringLiteral("/feed"), {200, "small feed"});
    server.answer(QStringLiteral("/long"), {200, QByteArray(101, 'x')});
    TestHttpServer::Answer unsized{200, QByteArray(5000, 'x')};
    unsized.declareLength = false;
    server.answer(QStringLiteral("/long-unsized"), unsized);
    TestHttpServer::Answer moved;
    moved.redirectTo = server.url(QStringLiteral("/feed")).toString();
    server.answer(QStringLiteral("/moved"), moved);
    TestHttpServer::Answer toFile;
    toFile.redirectTo = QStringLiteral("file:///etc/hosts");
    server.answer(QStringLiteral("/to-file"), toFile);
    server.answer(QStringLiteral("/broken"), {500, "oops"});

    struct Case {
        QUrl url;
        bool fetched;
    };
    const std::vector<Case> cases = {
        {server.url(QStringLiteral("/feed")), true},
        {server.url(QStringLiteral("/moved")), true},
        {server.url(QStringLiteral("/missing")), false},
        {server.url(QStringLiteral("/broken")), false},
        {server.url(QStringLiteral("/long")), false},
        {server.url(QStringLiteral("/long-unsized")), false},
        {server.url(QStringLiteral("/to-file")), false},
        {QUrl(QStringLiteral("file:///etc/hosts")), false},
        {QUrl(QStringLiteral("ftp://127.0.0.1/feed")), false},
    };
    for (const Case& c : cases) {
        PromoFeedFetcher fetcher(100);
        QSignalSpy fetched(&fetcher, &PromoFeedFetcher::fetched);
        QSignalSpy failed(&fetcher, &PromoFeedFetcher::failed);
        fetcher.fetch(c.url);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return fetched.count() + failed.count() > 0; })) << c.url.toString().toStdString();
        EXPECT_EQ(fetched.count(), c.fetched ? 1 : 0) << c.url.toString().toStdString();
        if (c.fetched) {
            EXPECT_EQ(fetched.front().front().toByteArray(), QByteArray("small feed"));
        }
        // One end per fetch, even once the connection closes.
        QCoreApplication::processEvents();
        EXPECT_EQ(fetched.count() + failed.count(), 1) << c.url.toString().toStdString();
    }
    EXPECT_FALSE(server.requests().contains(QStringLiteral("/etc/hosts")));
}

// The Imports scene on a collection view, with the program's links, the
// feed address and the language of the test.
class PromoTilesTest : public testing::Test {
protected:
    PromoTilesTest() {
        auto& application = Korvel::App::Application::instance();
        setLinks({{"STOCK_MUSIC_URL_import", "https://music.example.org/try"},
                  {"STOCK_SOUNDS_URL_import", "https://sounds.example.org/try"},
                  {"STOCK_VIDEO_URL_import", "https://video.example.org/try"},
                  {"STOCK_BACKGROUNDS_URL_import", "https://backgrounds.example.org/try"}});
        application.SetLookAndFeel(look);
        bench.scene.reset();
        bench.scene = std::make_unique<TestScene>(bench.view.get(), QStringLiteral("Imports"));
    }

    // The program's links table: key text to link.
    void setLinks(const std::map<std::string, std::string>& table) {
        QSettings links(linksDir.filePath(QStringLiteral("links.ini")), QSettings::IniFormat);
        links.clear();
        for (const auto& [key, link] : table)
            links.setValue(QStringLiteral("Links/") + QString::fromStdString(key), QString::fromStdString(link));
        links.sync();
        Korvel::App::Application::instance().SetLinksManager(
            std::make_shared<Korvel::App::LinksManager>(links.fileName()));
    }
    ~PromoTilesTest() override {
        bench.scene.reset();
        auto& application = Korvel::App::Application::instance();
        application.SetLinksManager(nullptr);
        application.SetLookAndFeel(nullptr);
    }

    void serveFeed(const QByteArray& document) {
        server.answer(QStringLiteral("/promo.json"), {200, document});
        Korvel::App::Application::instance().GetSettingsManager()->SetString(
            CollectionSceneController::feedAddressKey, server.url(QStringLiteral("/promo.json")).toString().toStdString());
    }
    void switchLocale(const std::string& locale) {
        look->locale = locale;
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
    std::vector<CollectionItemPromo*> tiles(const CollectionSceneBase& scene) const {
        std::vector<CollectionItemPromo*> found;
        for (QGraphicsItem* item : scene.items())
            if (auto* tile = dynamic_cast<CollectionItemPromo*>(item->toGraphicsObject()))
                found.push_back(tile);
        return found;
    }
    CollectionItemPromo* tile(const std::string& id) const {
        for (CollectionItemPromo* found : tiles(*bench.scene))
            if (found->tag() == id)
                return found;
        return nullptr;
    }
    // Runs the scene's deferred sort and waits for the grid.
    void arrange() {
        TestSupport::settle();
        bench.settle();
    }
    void click(CollectionItemBase* item) {
        QTest::mouseClick(bench.view->viewport(), Qt::LeftButton, Qt::NoModifier, bench.viewportPoint(item));
    }

    CollectionTestBench bench;
    QTemporaryDir linksDir;
    std::shared_ptr<TestLook> look = std::make_shared<TestLook>();
    TestHttpServer server;
};

TEST_F(PromoTilesTest, BuiltInTilesLeadTheGridAndOpenTheirWebLinks) {
    auto* fade = new CollectionItemBase(bench.view.get());
    fade->setNameTag("Aardvark");
    bench.scene->addCollectionItem(fade, {});
    arrange();
    const std::vector<std::string> expected = {"Music_TryMore", "Audio_TryMore", "Video_TryMore", "Bgr_TryMore",
                                               "Aardvark"};
    EXPECT_EQ(bench.visibleTags(), expected);
    EXPECT_EQ(tile("Music_TryMore")->previewSize(), QSize(144, 81));
    for (const char* id : {"Music_TryMore", "Audio_TryMore", "Video_TryMore", "Bgr_TryMore"})
        EXPECT_EQ(tile(id)->preview().size(), QSize(144, 81)) << id;
    EXPECT_EQ(tile("Music_TryMore")->status(), 0);

    LinkCatcher links({QStringLiteral("http"), QStringLiteral("https")});
    ClickReports reports;
    bench.view->ensureVisible(tile("Music_TryMore"));
    click(tile("Music_TryMore"));
    EXPECT_EQ(links.opened, QList<QUrl>{QUrl(QStringLiteral("https://music.example.org/try"))});
    EXPECT_EQ(reports.keys, std::vector<std::string>{"DM_MUSIC"});
}

TEST_F(PromoTilesTest, ABuiltInTileWithoutALinkIsNotShown) {
    setLinks({{"STOCK_MUSIC_URL_import", "https://music.example.org/try"},
              {"STOCK_SOUNDS_URL_import", ""},
              {"STOCK_VIDEO_URL_import", "file:///etc/passwd"}});
    bench.scene.reset();
    bench.scene = std::make_unique<TestScene>(bench.view.get(), QStringLiteral("Imports"));
    auto* fade = new CollectionItemBase(bench.view.get());
    fade->setNameTag("Aardvark");
    bench.scene->addCollectionItem(fade, {});
    arrange();
    EXPECT_EQ(bench.visibleTags(), (std::vector<std::string>{"Music_TryMore", "Aardvark"}));
}

TEST_F(PromoTilesTest, WithoutAFeedAddressNothingIsFetched) {
    server.answer(QStringLiteral("/probe"), {200, "probe"});
    server.answer(QStringLiteral("/promo.json"), {200, feed(button("Promo_A"))});
    // A request of our own, made after the controller's would have been.
    PromoFeedFetcher probe(100);
    QSignalSpy done(&probe, &PromoFeedFetcher::fetched);
    probe.fetch(server.url(QStringLiteral("/probe")));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return done.count() == 1; }));
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("/probe")});
    EXPECT_EQ(tiles(*bench.scene).size(), 4u);
}

TEST_F(PromoTilesTest, FeedServedOverHttpAddsTilesOrWarns) {
    struct Case {
        const char* name;
        QByteArray document;
        std::vector<std::string> feedTiles;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"two tiles", feed(button("Http_A") + "," + button("Http_B")), {"Http_A", "Http_B"}, nullptr},
        {"schema 2", feed(button("Http_C"), "2"), {}, "Unsupported collection promo button feed file schema"},
        {"broken JSON", "{\"schemaVersion\": 1, \"buttons\": [}", {}, "Failed to parse collection promo button feed file: "},
        {"id of a built-in tile", feed(button("Music_TryMore") + "," + button("Http_D")), {"Http_D"},
         "Refused collection promo button \"Music_TryMore\""},
        {"other collection", feed("{\"id\": \"Http_E\", \"collection\": \"Nowhere\", \"locales\": [\"en_US\"]}," +
                                  button("Http_F")), {"Http_F"}, nullptr},
    };
    for (const Case& c : cases) {
        // The shared state of the tiles reads the feed when the first scene comes.
        bench.scene.reset();
        serveFeed(c.document);
        EffectLog::Warnings warnings;
        bench.scene = std::make_unique<TestScene>(bench.view.get(), QStringLiteral("Imports"));
        if (c.warning) {
            ASSERT_TRUE(TestSupport::pumpUntil([&] { return warnings.mention(c.warning); })) << c.name;
        }
        if (!c.feedTiles.empty()) {
            ASSERT_TRUE(TestSupport::pumpUntil([&] { return tiles(*bench.scene).size() == 4 + c.feedTiles.size(); }))
                << c.name;
        }
        std::vector<std::string> feedTiles;
        for (CollectionItemPromo* found : tiles(*bench.scene))
            if (found->tag().rfind("Http_", 0) == 0)
                feedTiles.push_back(found->tag());
        std::sort(feedTiles.begin(), feedTiles.end());
        EXPECT_EQ(feedTiles, c.feedTiles) << c.name;
        EXPECT_EQ(tiles(*bench.scene).size(), 4 + c.feedTiles.size()) << c.name;
    }
}

TEST_F(PromoTilesTest, FeedTilesFollowTheLanguage) {
    bench.scene.reset();
    serveFeed(feed(
        "{\"id\": \"Promo_Lang\", \"collection\": \"Imports\", \"locales\": [\"en_US\", \"de_DE\"],"
        " \"name\": {\"en_US\": \"Try more\", \"de_DE\": \"Mehr probieren\"},"
        " \"description\": {\"en_US\": \"Stock clips\", \"de_DE\": \"Archivclips\"},"
        " \"image\": {\"general\": \"" + base64Png(40, 20, Qt::red) + "\", \"de_DE\": \"" + base64Png(40, 20, Qt::blue) +
        "\"}, \"imageSize\": {\"width\": 40, \"height\": 20}, \"url\": \"https://promo.example.org/lang\"},"
        "{\"id\": \"Promo_EnOnly\", \"collection\": \"Imports\", \"locales\": [\"en_US\"],"
        " \"name\": {\"en_US\": \"English only\"}, \"imageSize\": {\"width\": 40, \"height\": 20}}"));
    bench.scene = std::make_unique<TestScene>(bench.view.get(), QStringLiteral("Imports"));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return tiles(*bench.scene).size() == 6; }));
    arrange();
    const std::vector<std::string> english = {"Music_TryMore", "Audio_TryMore", "Video_TryMore", "Bgr_TryMore",
                                              "Promo_Lang", "Promo_EnOnly"};
    EXPECT_EQ(bench.visibleTags(), english);
    CollectionItemPromo* lang = tile("Promo_Lang");
    EXPECT_EQ(lang->name(), QStringLiteral("Try more"));
    EXPECT_EQ(lang->description(), QStringLiteral("Stock clips"));
    EXPECT_EQ(lang->previewSize(), QSize(40, 20));
    EXPECT_EQ(lang->preview().toImage().pixelColor(5, 5), QColor(Qt::red));

    switchLocale("de_DE");
    arrange();
    EXPECT_EQ(lang->name(), QStringLiteral("Mehr probieren"));
    EXPECT_EQ(lang->description(), QStringLiteral("Archivclips"));
    EXPECT_EQ(lang->preview().toImage().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_FALSE(tile("Promo_EnOnly")->isEnabled());
    EXPECT_EQ(bench.visibleTags(), (std::vector<std::string>{"Music_TryMore", "Audio_TryMore", "Video_TryMore",
                                                             "Bgr_TryMore", "Promo_Lang"}));

    switchLocale("fr_FR");
    arrange();
    EXPECT_EQ(bench.visibleTags(),
              (std::vector<std::string>{"Music_TryMore", "Audio_TryMore", "Video_TryMore", "Bgr_TryMore"}));

    switchLocale("en_US");
    arrange();
    EXPECT_EQ(bench.visibleTags(), english);
    EXPECT_EQ(lang->preview().toImage().pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(PromoTilesTest, HostileFeedRenamesNothingAndOpensNoLocalFile) {
    bench.scene.reset();
    serveFeed(feed(button("Promo_Fade", "\"name\": {\"en_US\": \"Hijacked\"}") + "," +
                   button("Promo_Known", "\"name\": {\"en_US\": \"Hijacked\"}") + "," +
                   button("Promo_File", "\"url\": \"file:///etc/passwd\", \"imageSize\": {\"width\": 40, \"height\": 20}") +
                   "," + button("Promo_Huge", "\"image\": {\"general\": \"" +
                                base64Png(maxPromoPictureSide * 2, 8, Qt::red) +
                                "\"}, \"imageSize\": {\"width\": 40, \"height\": 20}")));
    TestScene effects(bench.view.get(), QStringLiteral("Effects"));
    auto* fade = new CollectionItemBase(bench.view.get());
    fade->setNameTag("Promo_Fade");
    effects.addCollectionItem(fade, {});
    Translator::registerTranslation("Promo_Known", Types::String(QStringLiteral("Known text")));
    bench.scene = std::make_unique<TestScene>(bench.view.get(), QStringLiteral("Imports"));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return tiles(*bench.scene).size() == 6; }));
    EXPECT_EQ(tile("Promo_Fade"), nullptr);
    EXPECT_EQ(tile("Promo_Known"), nullptr);
    EXPECT_EQ(fade->name(), QStringLiteral("Promo_Fade"));
    EXPECT_EQ(QString(Translator::translate("Promo_Known")), QStringLiteral("Known text"));
    EXPECT_TRUE(tile("Promo_Huge")->preview().isNull());

    arrange();
    LinkCatcher links({QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")});
    ClickReports reports;
    bench.view->ensureVisible(tile("Promo_File"));
    click(tile("Promo_File"));
    EXPECT_TRUE(links.opened.isEmpty());
    EXPECT_TRUE(reports.keys.empty());
    bench.scene.reset();
}

TEST_F(PromoTilesTest, ARebuiltSceneGetsFreshTilesAndAGoneStateHearsNoMore) {
    auto effects = std::make_unique<TestScene>(bench.view.get(), QStringLiteral("Effects"));
    bench.scene = std::make_unique<TestScene>(bench.view.get(), QStringLiteral("Imports"));
    EXPECT_EQ(tiles(*bench.scene).size(), 4u);
    bench.scene = std::make_unique<TestScene>(bench.view.get(), QStringLiteral("Imports"));
    EXPECT_EQ(tiles(*bench.scene).size(), 4u);
    switchLocale("de_DE");
    EXPECT_TRUE(tile("Music_TryMore")->isEnabled());
    EXPECT_TRUE(tiles(*effects).empty());
    bench.scene.reset();
    effects.reset();
    // The shared state is gone with the last scene: it must no longer listen.
    switchLocale("en_US");
}
