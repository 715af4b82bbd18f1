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

#include <view/Wizards/FilmMaker/AudioThemeHeader.h>
#include <view/Wizards/FilmMaker/SimpleAudioListModel.h>
#include <widgets/KLabel.h>

#include <appshell/LookAndFeelManager.h>
#include <appshell/StyleSheets.h>
#include <basekit/ScopedFunctionCall.h>
#include <basekit/ioPath.h>
#include <imports/Registrator.h>
#include <imports/StockImports.h>
#include <interface/Import/Object.h>
#include <logic/PersistentCollection/PersistentItemController.h>
#include <settings/Folders.h>
#include <settings/Settings.h>

#include <EventLoop.h>
#include <LookCheck.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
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

// After every click on a header, the list is as tall as its rows: every
// header, and the open category's tracks, stay in view without scrolling.
TEST_F(ThemeMusicTest, EveryHeaderStaysInViewAfterEachClick) {
    const Korvel::Core::ScopedFunctionCall look([] { qApp->setStyleSheet(Korvel::App::OwnStyleSheet()); },
                                                [] { qApp->setStyleSheet(QString()); });
    for (const char* name : {"T1", "T2", "T3"})
        sample(name, "CATEGORY_TRAVEL", true);
    sample("F1", "CATEGORY_FAMILY", true);
    sample("A1", "CATEGORY_ACTION", true);
    sample("R1", "CATEGORY_ROMANCE", true);
    sample("R2", "CATEGORY_ROMANCE", true);
    makePage();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    ASSERT_TRUE(bench.waitFor([&] { return ready("CATEGORY_TRAVEL", "T3") && ready("CATEGORY_ROMANCE", "R2"); }));
    TestSupport::settle();
    QListView* categories = page->form().themeListView;
    QAbstractItemModel* model = categories->model();
    const auto header = [&](int r) { return categories->indexWidget(model->index(r, 0)); };
    struct Click {
        const char* name;
        int row;
        int open;  // the category open after it; -1 for none
    };
    const Click clicks[] = {{"Romance", 3, 3}, {"Travel", 0, 0}, {"Action", 2, 2}, {"Action again", 2, -1},
                            {"Romance", 3, 3}, {"Family", 1, 1}};
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.name);
        // Where the user sees the header's bar.
        const QPoint bar = header(click.row)->mapTo(categories->viewport(), QPoint(5, 5));
        QTest::mouseClick(categories->viewport(), Qt::LeftButton, {}, bar);
        TestSupport::settle();
        for (int r = 0; r < model->rowCount(); ++r)
            EXPECT_EQ(model->index(r, 0).data(SimpleAudioListModel::ExpandedRole).toBool(), r == click.open) << r;
        EXPECT_EQ(categories->verticalScrollBar()->value(), 0) << "the list scrolled";
        int below = 0;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QRect place(header(r)->mapTo(categories->viewport(), QPoint()), header(r)->size());
            EXPECT_EQ(place.top(), below) << "header " << r << " is not under the one before";
            EXPECT_TRUE(categories->viewport()->rect().contains(place)) << "header " << r << " is out of view";
            below = place.bottom() + 1;
        }
    }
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

// The rows of the arrow's picture that it covers, and how far apart its
// outermost pixels lie in its top and its bottom row.
struct Arrow {
    QRect area;
    int top;
    int bottom;
};

Arrow arrowOf(QWidget* label) {
    const QImage shown = label->grab().toImage();
    const QImage bare = TestSupport::withoutPicture(label);
    const QRect area = TestSupport::differingArea(shown, bare);
    const auto spread = [&](int y) {
        int left = area.right();
        int right = area.left();
        for (int x = area.left(); x <= area.right(); ++x)
            if (shown.pixel(x, y) != bare.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        return right - left;
    };
    return {area, area.isEmpty() ? 0 : spread(area.top()), area.isEmpty() ? 0 : spread(area.bottom())};
}

// The categories are headers as the program's sheet dresses them: each name
// with room around it on a bar of its own, and an arrow that points up
// while the category is open and down while it is closed; the open one's
// tracks lie below its bar, on a panel of their own, and above the next
// header.
TEST_F(ThemeMusicTest, CategoriesAreHeadersWithAnArrowUpWhileOpenAndDownWhileClosed) {
    const Korvel::Core::ScopedFunctionCall look([] { qApp->setStyleSheet(Korvel::App::OwnStyleSheet()); },
                                                [] { qApp->setStyleSheet(QString()); });
    sample("T1", "CATEGORY_TRAVEL", true);
    sample("T2", "CATEGORY_TRAVEL", true);
    sample("F1", "CATEGORY_FAMILY", true);
    makePage();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    ASSERT_TRUE(bench.waitFor([&] {
        return ready("CATEGORY_TRAVEL", "T1") && ready("CATEGORY_TRAVEL", "T2") && ready("CATEGORY_FAMILY", "F1");
    }));
    TestSupport::settle();
    QListView* categories = page->form().themeListView;
    const auto header = [&](int r) {
        return qobject_cast<FilmMaker::AudioThemeHeader*>(categories->indexWidget(categories->model()->index(r, 0)));
    };
    FilmMaker::AudioThemeHeader* open = header(0);
    FilmMaker::AudioThemeHeader* closed = header(1);
    ASSERT_TRUE(open && closed);
    ASSERT_TRUE(open->isExpanded());
    ASSERT_FALSE(closed->isExpanded());

    for (FilmMaker::AudioThemeHeader* shown : {open, closed}) {
        const bool up = shown == open;
        SCOPED_TRACE(up ? "open" : "closed");
        KLabel* name = shown->form().name;
        const QImage bar = name->grab().toImage();
        const QColor barColour = TestSupport::mostPainted(bar, bar.rect());
        // The name's text and the room around it.
        QRect text;
        for (int y = 0; y < bar.height(); ++y)
            for (int x = 0; x < bar.width(); ++x)
                if (TestSupport::contrast(QColor::fromRgb(bar.pixel(x, y)), barColour) > 2)
                    text |= QRect(x, y, 1, 1);
        ASSERT_FALSE(text.isEmpty()) << "no name to read";
        EXPECT_GE(text.left(), 8) << "the name touches the bar's edge";
        EXPECT_GE(text.top(), 6);
        EXPECT_GE(bar.height() - 1 - text.bottom(), 6);

        const Arrow arrow = arrowOf(shown->form().indicator);
        ASSERT_TRUE(shown->form().indicator->isVisible());
        ASSERT_GE(arrow.area.width(), 6) << "no arrow";
        ASSERT_GE(arrow.area.height(), 3) << "no arrow";
        if (up)
            EXPECT_LT(arrow.top, arrow.bottom) << "the arrow of an open category points up";
        else
            EXPECT_GT(arrow.top, arrow.bottom) << "the arrow of a closed category points down";
    }

    // The open category's tracks: on a panel that the bar stands out from,
    // between its bar and the next header.
    QListView* tracks = open->form().listView;
    const QImage panel = tracks->grab().toImage();
    const QImage bar = open->form().name->grab().toImage();
    EXPECT_GT(TestSupport::contrast(TestSupport::mostPainted(panel, panel.rect()), TestSupport::mostPainted(bar, bar.rect())),
              1.1)
        << "the header bar does not stand out from its tracks";
    const int barBottom = open->form().name->mapTo(categories, QPoint(0, open->form().name->height())).y();
    const int tracksTop = tracks->mapTo(categories, QPoint()).y();
    EXPECT_GE(tracksTop, barBottom);
    EXPECT_LE(tracksTop + tracks->height(), closed->mapTo(categories, QPoint()).y()) << "tracks under the next header";
    for (int r = 0; r < tracks->model()->rowCount(); ++r) {
        QWidget* item = tracks->indexWidget(tracks->model()->index(r, 0));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(tracks->viewport()->rect().contains(QRect(item->mapTo(tracks->viewport(), QPoint()), item->size())))
            << "track " << r << " is cut";
    }
}

}  // namespace
