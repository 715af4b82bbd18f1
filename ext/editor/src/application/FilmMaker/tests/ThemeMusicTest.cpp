// The theme music of the audio page against a local server: samples missing
// on disk are fetched one request at a time, one of each category first;
// a sample whose download fails, stalls or is refused gets a disabled row
// and the queue goes on; categories expand one at a time, and a click on
// one stops a playing sample but not the user's music.
#include "DownloadTestBench.h"
#include "FilmChainSupport.h"
#include "FilmTestSupport.h"
#include "SampleMusic.h"

#include "FilmMaker/AudioPage.h"
#include "FilmMaker/PlaybackController.h"
#include "FilmMaker/SamplesDownloadView.h"
#include "FilmMaker/ThemeAudioImpl.h"

#include <view/Wizards/FilmMaker/SimpleAudioListModel.h>

#include <appshell/LookAndFeelManager.h>
#include <basekit/ioPath.h>
#include <imports/Registrator.h>
#include <imports/StockImports.h>
#include <interface/Import/Object.h>
#include <logic/PersistentCollection/PersistentItemController.h>
#include <settings/Folders.h>
#include <settings/Settings.h>

#include <EventLoop.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using FilmMaker::SimpleAudioListModel;
using Row = SimpleAudioListModel::Description;

class ThemeMusicTest : public testing::Test {
protected:
    ThemeMusicTest() {
        QFile music(QString::fromStdString(FilmTests::clickTrack(3000, 500, 4)));
        EXPECT_TRUE(music.open(QIODevice::ReadOnly));
        track = music.readAll();
    }

    // A sample of the category, on the server under its name; on disk too when `present`.
    const Import::Object* sample(const char* name, const std::string& category, bool present = false) {
        const QString file = QString::fromLatin1(name);
        const Import::Object* made = samples.add(name, category, bench.path(file).toStdString(),
                                                 bench.server.url(QStringLiteral("/") + file).toString().toStdString());
        TestHttpServer::Answer answer;
        answer.body = track;
        bench.serve(QString::fromLatin1(name), answer);
        if (present) {
            QFile file(bench.path(QString::fromLatin1(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(track);
        }
        return made;
    }
    void makePage() {
        page = std::make_unique<FilmMaker::AudioPage>();
        page->resize(900, 600);
    }
    SimpleAudioListModel* list(const std::string& category) const { return page->theme().categoryModel(category); }
    // The row of the sample named `name` in the category's list.
    Row row(const std::string& category, const char* name) const {
        SimpleAudioListModel* model = list(category);
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->item(r).name == QLatin1String(name))
                return model->item(r);
        ADD_FAILURE() << name << " is not listed";
        return Row();
    }
    bool ready(const std::string& category, const char* name) const {
        const Row shown = row(category, name);
        return !shown.loading && shown.enabled && shown.clip && shown.duration > 0;
    }
    bool disabled(const std::string& category, const char* name) const {
        const Row shown = row(category, name);
        return !shown.loading && !shown.enabled;
    }

    DownloadTestBench bench;
    FilmMakerTests::SampleMusic samples;
    FilmTests::Controllers controllers;
    QByteArray track;
    std::unique_ptr<FilmMaker::AudioPage> page;
};

TEST_F(ThemeMusicTest, OneSampleOfEachCategoryComesFirstAndEachIsRequestedOnce) {
    sample("A1", "CATEGORY_TRAVEL");
    sample("A2", "CATEGORY_TRAVEL");
    sample("F1", "CATEGORY_FAMILY");
    sample("R1", "CATEGORY_ROMANCE", true);
    sample("U1", "");
    makePage();

    EXPECT_EQ(list("CATEGORY_TRAVEL")->rowCount(), 2);
    EXPECT_EQ(list("CATEGORY_FAMILY")->rowCount(), 1);
    EXPECT_EQ(list("CATEGORY_ACTION")->rowCount(), 0);
    EXPECT_EQ(list("CATEGORY_ROMANCE")->rowCount(), 1) << "a sample without a category is not listed";
    EXPECT_TRUE(row("CATEGORY_TRAVEL", "A1").loading);
    EXPECT_FALSE(row("CATEGORY_TRAVEL", "A1").enabled);
    EXPECT_EQ(page->theme().downloads().object()->entries.size(), 1u) << "one request at a time";

    ASSERT_TRUE(bench.waitFor([&] {
        return ready("CATEGORY_TRAVEL", "A1") && ready("CATEGORY_TRAVEL", "A2") && ready("CATEGORY_FAMILY", "F1") &&
               ready("CATEGORY_ROMANCE", "R1");
    }));
    EXPECT_EQ(bench.server.requests(), (QStringList{"/F1", "/A2", "/A1"}));
}

TEST_F(ThemeMusicTest, AFailedStalledOrRefusedDownloadDisablesItsRowAndTheQueueGoesOn) {
    sample("good", "CATEGORY_ACTION");
    sample("missing", "CATEGORY_TRAVEL");
    TestHttpServer::Answer notFound;
    notFound.status = 404;
    bench.serve(QStringLiteral("missing"), notFound);
    sample("stalled", "CATEGORY_FAMILY");
    TestHttpServer::Answer held;
    held.body = track;
    held.holdAt = 10;
    bench.serve(QStringLiteral("stalled"), held);
    samples.add("refused", "CATEGORY_ROMANCE", bench.path(QStringLiteral("refused")).toStdString(),
                "http://127.0.0.1:1/refused");
    makePage();
    page->theme().downloads().setStallLimit(500);

    ASSERT_TRUE(bench.waitFor([&] {
        return disabled("CATEGORY_TRAVEL", "missing") && disabled("CATEGORY_FAMILY", "stalled") &&
               disabled("CATEGORY_ROMANCE", "refused") && ready("CATEGORY_ACTION", "good");
    }));
    EXPECT_TRUE(page->theme().downloads().queue().empty());
    for (const QString& path : {QStringLiteral("/missing"), QStringLiteral("/stalled"), QStringLiteral("/good")})
        EXPECT_EQ(bench.server.requests().count(path), 1) << path.toStdString();
}

TEST_F(ThemeMusicTest, CategoriesExpandOneAtATimeAndAClickStopsOnlyASample) {
    sample("T1", "CATEGORY_TRAVEL", true);
    sample("F1", "CATEGORY_FAMILY", true);
    makePage();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    ASSERT_TRUE(bench.waitFor([&] { return ready("CATEGORY_TRAVEL", "T1") && ready("CATEGORY_FAMILY", "F1"); }));
    QListView* categories = page->form().themeListView;
    const auto expanded = [&](int r) { return categories->model()->index(r, 0).data(SimpleAudioListModel::ExpandedRole).toBool(); };
    const auto click = [&](int r) {
        const QRect place = categories->visualRect(categories->model()->index(r, 0));
        QTest::mouseClick(categories->viewport(), Qt::LeftButton, {}, place.topLeft() + QPoint(5, 5));
    };
    EXPECT_TRUE(expanded(0)) << "the first category opens expanded";
    const int collapsedHeight = categories->height();
    click(1);
    EXPECT_FALSE(expanded(0));
    EXPECT_TRUE(expanded(1));
    click(1);
    EXPECT_FALSE(expanded(1));
    EXPECT_LT(categories->height(), collapsedHeight) << "the list shrinks to its headers";

    // A playing sample stops on a click.
    std::vector<const Timeline::Clip*> stops;
    QObject::connect(&page->player(), &FilmMaker::PlaybackController::stopped,
                     [&stops](const Timeline::Clip* clip) { stops.push_back(clip); });
    SimpleAudioListModel* travel = list("CATEGORY_TRAVEL");
    travel->setData(travel->index(0, 0), static_cast<int>(Row::PlayRequested), SimpleAudioListModel::PlayingStateRole);
    ASSERT_EQ(page->player().playingClip(), travel->item(0).clip);
    stops.clear();
    click(2);
    ASSERT_EQ(stops.size(), 1);
    EXPECT_EQ(stops.front(), travel->item(0).clip);
    EXPECT_EQ(travel->item(0).state, Row::Stopped);

    // The user's music goes on.
    SimpleAudioListModel* own = page->addedModel();
    Row mine = travel->item(0);
    own->addItem(mine);
    own->setData(own->index(0, 0), static_cast<int>(Row::PlayRequested), SimpleAudioListModel::PlayingStateRole);
    stops.clear();
    click(2);
    EXPECT_TRUE(stops.empty());
    EXPECT_EQ(page->player().playingClip(), mine.clip);
}

// The program's own tracks: fetched from its stock folder into the music
// library, each listed under its theme in words, and played when asked.
TEST_F(ThemeMusicTest, TheProgramsOwnTracksArriveInTheMusicLibraryUnderTheirThemes) {
    EditorCollection::PersistentItemController<Import::Object> saved{Settings::userOverlaysPath(),
                                                                     Settings::downloadableResourcesPath()};
    Korvel::App::LookAndFeelManager look(Korvel::ioPath(KORVEL_RESOURCES), "ThemeName", {"ProductResources"}, {});
    look.Load("en_US", "Default");
    ASSERT_TRUE(Import::Stock::write());
    Import::Register();
    makePage();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    QStringList headers;
    QAbstractItemModel* categories = page->form().themeListView->model();
    for (int r = 0; r < categories->rowCount(); ++r)
        headers << categories->index(r, 0).data().toString();
    EXPECT_EQ(headers, (QStringList{"Travel", "Family", "Action", "Romance"}));

    const std::pair<std::string, const char*> tracks[] = {{"CATEGORY_TRAVEL", "Open Road"},
                                                          {"CATEGORY_FAMILY", "Gentle Loop"},
                                                          {"CATEGORY_ACTION", "Fast Lane"},
                                                          {"CATEGORY_ROMANCE", "Moonlit Waltz"}};
    ASSERT_TRUE(bench.waitFor([&] {
        for (const auto& [theme, name] : tracks)
            if (!ready(theme, name))
                return false;
        return true;
    }));
    const QString library = Settings::downloadableResourcesPath() + Settings::stockMusicPath();
    for (const auto& [theme, name] : tracks) {
        EXPECT_EQ(row(theme, name).path, library + QString::fromLatin1(name) + QStringLiteral(".wav"));
        EXPECT_TRUE(QFileInfo(row(theme, name).path).isFile()) << name;
    }

    // A click on its play button plays it.
    SimpleAudioListModel* family = list("CATEGORY_FAMILY");
    family->setData(family->index(0, 0), static_cast<int>(Row::PlayRequested), SimpleAudioListModel::PlayingStateRole);
    EXPECT_EQ(page->player().playingClip(), family->item(0).clip);
}

}  // namespace
