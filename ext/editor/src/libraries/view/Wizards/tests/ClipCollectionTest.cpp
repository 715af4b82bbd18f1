// The film maker's clip collection over the real import stage, media
// controller and film strips: drops become video add requests where the
// placeholder stood, dragged tiles write their order into the import
// timeline in one change, keys and tile buttons remove clips, tiles paint
// their previews, marks and footers, and a hovered tile steps through its
// clip's film strip.
#include "FilmChainSupport.h"
#include "FilmTestSupport.h"
#include "GridInput.h"

#include "view/Wizards/FilmMaker/ButtonItem.h"
#include "view/Wizards/FilmMaker/ClipCollectionScene.h"
#include "view/Wizards/FilmMaker/ClipCollectionView.h"
#include "view/Wizards/FilmMaker/ClipCollectionWidget.h"
#include "view/Wizards/FilmMaker/ClipItem.h"
#include "view/Wizards/FilmMaker/PreviewController.h"

#include <logic/Film/Controller.h>
#include <logic/Film/FilmImport.h>

#include <interface/Connection/View.h>
#include <interface/Film/Object.h>
#include <interface/FilmStrip/Object.h>
#include <interface/Media/File.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Statistics/Messages.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/Image.h>

#include <appshell/StyleSheets.h>

#include <EventLoop.h>
#include <LookCheck.h>
#include <MediaFixtures.h>

#include <algorithm>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace GridTests;
using FilmMaker::ClipCollectionScene;
using TestSupport::pumpUntil;
using Clip = Timeline::Clip;

// The video add requests and usage events of the import timeline, and its
// Changed notifications.
class Recorder : public Timeline::View,
                 public PubSub::Subscriber<Film::VideoAddRequest, Statistics::FileAddedInFilmMakerNotification> {
public:
    explicit Recorder(const Timeline::Object* timeline) : PubSub::Agent("Recorder") {
        PubSub::Subscriber<Film::VideoAddRequest, Statistics::FileAddedInFilmMakerNotification>::subscribe(timeline);
        PubSub::Subscriber<Film::VideoAddRequest, Statistics::FileAddedInFilmMakerNotification>::subscribe(
            Statistics::globalObject());
        timelineObserve(timeline);
    }
    void notify(const Film::VideoAddRequest& request) override {
        added.emplace_back(QFileInfo(request.file).fileName(), request.position);
    }
    void notify(const Statistics::FileAddedInFilmMakerNotification& event) override {
        statistics.emplace_back(static_cast<int>(event.fileType), static_cast<int>(event.method));
    }
    using Timeline::View::timelineChanged;
    void timelineChanged(const Timeline::Object*, const Timeline::Object*) override { ++changes; }

    std::vector<std::pair<QString, int>> added;
    std::vector<std::pair<int, int>> statistics;
    int changes = 0;
};

QPixmap filled(int width, int height, const QColor& colour) {
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

QString makeFile(const QTemporaryDir& dir, const QString& relative) {
    const QString path = dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

class ClipCollectionTest : public testing::Test {
protected:
    void SetUp() override {
        widget.resize(600, 400);
        widget.setSupportedFileExtensions({QStringLiteral("*.mp4"), QStringLiteral("*.png")});
        FilmMaker::ClipCollectionView* look = view();
        look->setClipItemHeight(110);
        look->setClipItemWidth(160);
        look->setClipBackgroundColor(Qt::gray);
        look->setBrokenStatusPixmap(filled(10, 10, Qt::blue));
        look->setRemoveWidth(16);
        look->setRemoveHeight(16);
        look->setRemovePixmapNormal(filled(16, 16, Qt::darkCyan));
        look->setRemovePixmapHover(filled(16, 16, Qt::darkCyan));
        widget.show();
        QApplication::setActiveWindow(&widget);
        view()->setFocus();
        widget.setTimeline(import.timeline());
    }

    // Adds the files and waits until their tiles stand in timeline order
    // and every file has opened or failed.
    void addClips(const std::vector<std::string>& paths) {
        const std::size_t count = clips().size() + paths.size();
        for (const std::string& path : paths)
            adder.video(path);
        ASSERT_TRUE(pumpUntil([&] {
            if (clips().size() != count || static_cast<std::size_t>(scene()->tiles().size()) != count)
                return false;
            for (const Clip* clip : clips())
                if (!clip->broken && !(clip->file && clip->file->isOpened && clip->preview))
                    return false;
            return true;
        }));
        TestSupport::settle();
        recorder.added.clear();
        recorder.statistics.clear();
        recorder.changes = 0;
    }

    ClipCollectionScene* scene() const { return widget.scene(); }
    FilmMaker::ClipCollectionView* view() const { return widget.view(); }
    ClipCollectionScene::ClipItem* tile(int index) const {
        return static_cast<ClipCollectionScene::ClipItem*>(scene()->tiles().at(index));
    }
    std::vector<const Clip*> clips() const { return FilmTests::track(import.timeline(), TrackTypes::MainVideo); }
    std::vector<const Clip*> shown() const {
        std::vector<const Clip*> order;
        for (QGraphicsItem* item : scene()->tiles())
            order.push_back(static_cast<ClipCollectionScene::ClipItem*>(item)->clip());
        return order;
    }
    QRect shownRect(const QGraphicsItem* item) const {
        return view()->mapFromScene(item->sceneBoundingRect()).boundingRect();
    }
    static std::vector<std::string> videos(int count) {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i)
            paths.push_back(FilmTests::colourCuts(1000 + 500 * i, {}));
        return paths;
    }

    FilmTests::Controllers controllers;
    Film::Controller controller;
    FilmImport import{controller.film()};
    FilmTests::Adder adder{import.timeline()};
    Recorder recorder{import.timeline()};
    FilmMaker::ClipCollectionWidget widget;
    QTemporaryDir dir;
};

TEST_F(ClipCollectionTest, DropsPublishTheSupportedFilesFromThePlaceholderOn) {
    const QString folder = dir.filePath(QStringLiteral("tree"));
    makeFile(dir, QStringLiteral("tree/a.mp4"));
    makeFile(dir, QStringLiteral("tree/notes.txt"));
    makeFile(dir, QStringLiteral("tree/sub/b.PNG"));
    const QString x = makeFile(dir, QStringLiteral("x.mp4"));
    const QString y = makeFile(dir, QStringLiteral("y.txt"));
    struct Row {
        const char* name;
        int dropOnTile;  // -1: an empty spot near the origin
        QStringList urls;
        bool accepted;
        std::vector<std::pair<QString, int>> published;
    };
    // Each row on the tiles that the rows before it left.
    const Row rows[] = {
        {"an unsupported file is refused", -1, {y}, false, {}},
        {"a folder tree on an empty collection", -1, {folder}, true, {{"a.mp4", 0}, {"b.PNG", 1}}},
        {"a mix dropped on the second tile", 1, {y, x}, true, {{"x.mp4", 1}}},
    };
    for (const Row& row : rows) {
        if (row.dropOnTile >= 0)
            addClips(videos(3));
        const std::vector<const Clip*> before = shown();
        const QPoint at = row.dropOnTile < 0 ? QPoint(2, 2) : centreOf(view(), tile(row.dropOnTile));
        EXPECT_EQ(dragFiles(view(), row.urls, at), row.accepted) << row.name;
        EXPECT_EQ(recorder.added, row.published) << row.name;
        EXPECT_EQ(recorder.statistics, (row.accepted ? std::vector<std::pair<int, int>>{{1, 0}}
                                                     : std::vector<std::pair<int, int>>{}))
            << row.name;
        EXPECT_EQ(shown(), before) << row.name << ": the placeholder leaves the grid";
        ASSERT_TRUE(pumpUntil([&] { return scene()->tiles().size() == static_cast<int>(clips().size()) &&
                                           clips().size() == before.size() + row.published.size(); }));
        TestSupport::settle();
        recorder.added.clear();
        recorder.statistics.clear();
    }
}

TEST_F(ClipCollectionTest, DraggingATileWritesTheDisplayOrderInOneChange) {
    addClips(videos(3));
    const std::vector<const Clip*> before = clips();
    dragMouse(view(), centreOf(view(), tile(0)), centreOf(view(), tile(2)) + QPoint(60, 0));
    TestSupport::settle();
    EXPECT_GE(recorder.changes, 1);
    EXPECT_NE(clips(), before);
    EXPECT_EQ(clips(), shown()) << "the timestamps follow the display";
}

TEST_F(ClipCollectionTest, KeysAndTileButtonsRemoveClips) {
    addClips(videos(3));
    const Clip* second = tile(1)->clip();
    hover(view(), centreOf(view(), tile(0)));
    ASSERT_TRUE(tile(0)->removeButton()->isVisible());
    EXPECT_EQ(tile(0)->removeButton()->pos(), QPointF(160 - 16, 0)) << "in the top-right corner";
    click(view(), centreOf(view(), tile(0)->removeButton()));
    ASSERT_TRUE(pumpUntil([&] { return clips().size() == 2 && scene()->tiles().size() == 2; }));
    EXPECT_EQ(clips().front(), second);
    recorder.changes = 0;
    QTest::keyClick(view()->viewport(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(widget.hasSelection());
    QTest::keyClick(view()->viewport(), Qt::Key_Backspace);
    ASSERT_TRUE(pumpUntil([&] { return clips().empty() && scene()->tiles().isEmpty(); }));
}

TEST_F(ClipCollectionTest, TilesPaintPreviewMarkAndFooters) {
    view()->setClipFooterColor(Qt::yellow);
    const QString broken = dir.filePath(QStringLiteral("broken.mp4"));
    QFile::copy(QString::fromStdString(Korvel::Test::Fixture("text.mp4")), broken);
    addClips({FilmTests::colourCuts(2000, {}), FilmTests::still(), broken.toStdString()});
    const QImage image = grab(view());
    const QRect video = shownRect(tile(0));
    const QRect picture = shownRect(tile(1));
    const QRect failed = shownRect(tile(2));
    EXPECT_TRUE(regionIs(image, QRect(video.left() + 20, video.top() + 20, 100, 40),
                         QColor::fromRgb(FilmTests::colourOf(0)), 24))
        << "the video's preview";
    EXPECT_TRUE(regionIs(image, QRect(picture.left() + 20, picture.top() + 20, 100, 40),
                         QColor::fromRgb(FilmTests::STILL_COLOUR), 24))
        << "the picture's preview";
    EXPECT_TRUE(regionIs(image, QRect(failed.topLeft() + QPoint(1, 1), QSize(8, 8)), Qt::blue)) << "the broken mark";
    EXPECT_TRUE(regionIs(image, QRect(failed.left() + 20, failed.top() + 20, 100, 40), Qt::gray))
        << "the background of a tile without preview";
    const auto footer = [&image](const QRect& tileRect) { return QRect(tileRect.left() + 60, tileRect.top() + 92, 98, 16); };
    EXPECT_FALSE(regionIs(image, footer(video), Qt::yellow)) << "a video's footer shows its length";
    EXPECT_TRUE(regionIs(image, footer(picture), Qt::yellow)) << "a picture's footer shows none";
    EXPECT_TRUE(regionIs(image, footer(failed), Qt::yellow)) << "a broken clip's footer shows none";
    EXPECT_EQ(tile(2)->toolTip(), QStringLiteral("broken.mp4"));
}

// Links clips to film strips as the import stage does.
class StripLinker : public Connection::View<Timeline::Clip, FilmStrip::Object> {
public:
    StripLinker() : PubSub::Agent("StripLinker") {}
};

// A strip of three frames of the colours at 0, 100 and 200 ms.
struct ThreeFrames {
    ThreeFrames() {
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        for (int k = 0; k < 3; ++k) {
            QImage image(32, 18, QImage::Format_RGB32);
            image.fill(colours[k]);
            images[k] = Types::Image(image);
            strip.frames[k * 100] = &images[k];
        }
    }
    Types::Image images[3];
    FilmStrip::Object strip;
};

TEST_F(ClipCollectionTest, AHoveredTileStepsThroughItsStripOnePerTick) {
    const QString broken = dir.filePath(QStringLiteral("broken.mp4"));
    QFile::copy(QString::fromStdString(Korvel::Test::Fixture("text.mp4")), broken);
    addClips({FilmTests::colourCuts(5000, {2000}), broken.toStdString()});
    const FilmStrip::Object* strip = controller.film()->clip2strip.at(tile(0)->clip());
    ASSERT_TRUE(pumpUntil([&] {
        int ready = 0;
        for (const auto& frame : strip->frames)
            ready += frame.second != nullptr;
        return ready >= 10;
    }));
    ClipCollectionScene::PreviewController* preview = scene()->previewController();
    const auto shownColour = [](const ClipCollectionScene::ClipItem* item) {
        const QImage frame = item->cutawayPixmap().toImage();
        return frame.isNull() ? QColor() : frame.pixelColor(frame.width() / 2, frame.height() / 2);
    };
    const auto near = [](const QColor& colour, const QColor& expected) {
        return colour.isValid() && std::abs(colour.red() - expected.red()) < 24 &&
               std::abs(colour.green() - expected.green()) < 24 && std::abs(colour.blue() - expected.blue()) < 24;
    };
    hover(view(), centreOf(view(), tile(0)));
    ASSERT_EQ(preview->current(), tile(0));
    EXPECT_TRUE(tile(0)->cutawayPixmap().isNull()) << "the first frame comes with the first tick";
    std::vector<bool> afterCut;
    for (int tick = 0; tick < 10; ++tick) {
        preview->tick();
        const QColor colour = shownColour(tile(0));
        afterCut.push_back(near(colour, QColor::fromRgb(FilmTests::colourOf(1))));
        EXPECT_TRUE(afterCut.back() || near(colour, QColor::fromRgb(FilmTests::colourOf(0)))) << "tick " << tick;
    }
    EXPECT_EQ(afterCut, (std::vector<bool>{false, false, false, false, true, true, true, true, true, true}))
        << "the frames at 0 to 4500 ms in order, the cut at 2000 ms";

    hover(view(), QPoint(590, 390));
    EXPECT_TRUE(tile(0)->cutawayPixmap().isNull()) << "leaving restores the tile's own preview";
    hover(view(), centreOf(view(), tile(0)));
    preview->tick();
    EXPECT_FALSE(tile(0)->cutawayPixmap().isNull());
    QTest::mousePress(view()->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(view(), tile(0)));
    EXPECT_TRUE(tile(0)->cutawayPixmap().isNull()) << "a press stops the preview";
    EXPECT_EQ(preview->current(), nullptr);
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(view(), tile(0)));

    hover(view(), centreOf(view(), tile(1)));
    preview->tick();
    EXPECT_TRUE(tile(1)->cutawayPixmap().isNull()) << "a clip without a strip keeps its own look";

    ThreeFrames frames;
    StripLinker linker;
    linker.addConnection(tile(1)->clip(), &frames.strip);
    std::vector<QColor> seen;
    for (int tick = 0; tick < 4; ++tick) {
        preview->tick();
        seen.push_back(shownColour(tile(1)));
    }
    EXPECT_TRUE(near(seen[0], Qt::red) && near(seen[1], Qt::green) && near(seen[2], Qt::blue) && near(seen[3], Qt::red))
        << "the last frame is followed by the first";
}

// With the program's style sheet a collection of tiles shows each preview
// inside its own tile, none over another, and a hovered tile's remove button
// at its size.
TEST_F(ClipCollectionTest, WithTheProgramsLookTilesStandApartAndShowTheirButton) {
    Korvel::App::ApplyStyleSheet();
    addClips(videos(5));
    EXPECT_GE(view()->clipItemWidth(), view()->clipPreviewWidth()) << "the preview fits its tile";
    EXPECT_GE(view()->clipItemHeight(), view()->clipPreviewHeight() + view()->clipFooterHeight() - view()->clipBorderWidth());
    hover(view(), centreOf(view(), tile(1)));
    ASSERT_TRUE(tile(1)->removeButton()->isVisible());
    EXPECT_FALSE(tile(1)->removeButton()->boundingRect().isEmpty());
    EXPECT_LT(tile(0)->sceneBoundingRect().right(), tile(1)->sceneBoundingRect().left()) << "a gap between tiles";
    const QStringList faults = TestSupport::lookFaults(&widget);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    qApp->setStyleSheet(QString());
}

// With the program's style sheet a clip's length reads clearly on its
// footer: its text stands at least 3:1 against the footer's colour.
TEST_F(ClipCollectionTest, WithTheProgramsLookTheLengthsReadOnTheirFooters) {
    Korvel::App::ApplyStyleSheet();
    FilmTests::Material material(controller.film());
    Media::File file;
    file.isOpened = true;
    material.video(&file, 3723000, {}, false);
    widget.setTimeline(material.root());
    ASSERT_EQ(scene()->tiles().size(), 1);
    const QImage image = grab(view());
    const QRect shown = shownRect(scene()->tiles().front());
    // The right half of the footer, where the length stands.
    const QRect footer(shown.center().x(), shown.top() + view()->clipPreviewHeight() - view()->clipBorderWidth(),
                       shown.width() / 2 - 2, view()->clipFooterHeight() - 2);
    const QColor ground = TestSupport::mostPainted(image, footer);
    double strongest = 1;
    for (int y = footer.top(); y <= footer.bottom(); ++y)
        for (int x = footer.left(); x <= footer.right(); ++x)
            strongest = std::max(strongest, TestSupport::contrast(image.pixelColor(x, y), ground));
    EXPECT_GE(strongest, 3.0) << "the length on " << ground.name().toStdString();
    widget.setTimeline(nullptr);
    qApp->setStyleSheet(QString());
}

TEST_F(ClipCollectionTest, AClosingCollectionSendsNoSelectionChangeOfItsOwn) {
    addClips(videos(2));
    auto* closing = new FilmMaker::ClipCollectionWidget;
    closing->setTimeline(import.timeline());
    ASSERT_TRUE(pumpUntil([&] { return closing->scene()->tiles().size() == 2; }));
    closing->selectAll();
    ASSERT_TRUE(closing->hasSelection());
    QSignalSpy changes(closing, &TileGrid::Widget::selectionChanged);
    delete closing;
    EXPECT_EQ(changes.count(), 0) << "the tiles went after the collection's own part";
}

TEST_F(ClipCollectionTest, WithoutATimelineEditsDoNothing) {
    addClips(videos(2));
    widget.setTimeline(nullptr);
    EXPECT_TRUE(scene()->tiles().isEmpty());
    widget.removeSelected();
    scene()->sortSlides();
    EXPECT_EQ(recorder.changes, 0);
    EXPECT_EQ(clips().size(), 2u);
    widget.addFiles({QStringLiteral("/a.mp4"), QStringLiteral("/b.doc")});
    EXPECT_TRUE(recorder.added.empty()) << "requests without a timeline reach no import stage";
}

}  // namespace

namespace {

TEST_F(ClipCollectionTest, TheInvitationComesFromItsPathTemplate) {
    const QPoint centre = view()->mapFromScene(scene()->viewportRect().center());
    const QRect middle(centre - QPoint(18, 18), QSize(36, 36));
    scene()->arrange();
    EXPECT_FALSE(regionIs(grab(view()), middle, Qt::magenta)) << "no path, no picture";
    const QString path = dir.filePath(QStringLiteral("invitation.png"));
    filled(40, 40, Qt::magenta).save(path);
    view()->setInvitationPixmapPath(path);
    scene()->retranslate();
    EXPECT_TRUE(regionIs(grab(view()), middle, Qt::magenta));
}

}  // namespace

namespace {

TEST_F(ClipCollectionTest, FootersShowTheLengthOfOpenedVideosOnly) {
    view()->setClipFooterColor(Qt::yellow);
    FilmTests::Material material(controller.film());
    struct Row {
        const char* name;
        bool opened;
        bool still;
        bool shows;
    };
    const Row rows[] = {
        {"an opened video", true, false, true},
        {"a video still opening", false, false, false},
        {"an opened picture", true, true, false},
    };
    std::vector<std::unique_ptr<Media::File>> files;
    std::map<const Media::File*, const Row*> rowOf;
    for (const Row& row : rows) {
        files.push_back(std::make_unique<Media::File>());
        files.back()->isOpened = row.opened;
        rowOf[files.back().get()] = &row;
        material.video(files.back().get(), 3723000, {}, row.still);
    }
    widget.setTimeline(material.root());
    ASSERT_EQ(scene()->tiles().size(), 3);
    const QImage image = grab(view());
    for (QGraphicsItem* tile : scene()->tiles()) {
        const Row& row = *rowOf.at(static_cast<ClipCollectionScene::ClipItem*>(tile)->clip()->file);
        const QRect tileRect = shownRect(tile);
        const QRect footer(tileRect.left() + 60, tileRect.top() + 92, 98, 16);
        EXPECT_EQ(!regionIs(image, footer, Qt::yellow), row.shows) << row.name;
    }
    widget.setTimeline(nullptr);
}

}  // namespace
