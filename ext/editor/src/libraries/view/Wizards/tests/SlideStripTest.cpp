// The slideshow's slide strip over the real slideshow controller: file
// drops become add requests where the placeholder stood, dragged tiles
// reorder the slide list in one change, the rubber band, keys and tile
// buttons select, rotate and remove slides, and the tiles paint their
// previews, stubs, marks and name footers.
#include "GridInput.h"
#include "SlideshowTestSupport.h"

#include "view/Wizards/Slideshow/ButtonItem.h"
#include "view/Wizards/Slideshow/SlideCollectionScene.h"
#include "view/Wizards/Slideshow/SlideCollectionView.h"
#include "view/Wizards/Slideshow/SlideCollectionWidget.h"
#include "view/Wizards/Slideshow/SlideItem.h"

#include <interface/PubSub/Subscriber.h>

#include <appshell/StyleSheets.h>

#include <EventLoop.h>
#include <LookCheck.h>
#include <MediaFixtures.h>

#include <algorithm>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace GridTests;
using TestSupport::pumpUntil;
using Slide = Slideshow::Slide;

// The add requests and Changed notifications of one slideshow.
class Recorder : public Slideshow::View, public PubSub::Subscriber<Slideshow::SlideAddRequest> {
public:
    explicit Recorder(const Slideshow::Object* slideshow) : PubSub::Agent("Recorder") {
        PubSub::Subscriber<Slideshow::SlideAddRequest>::subscribe(slideshow);
        slideshowObserve(slideshow);
    }
    void notify(const Slideshow::SlideAddRequest& request) override {
        added.emplace_back(QFileInfo(request.file).fileName(), request.position);
    }
    using Slideshow::View::slideshowChanged;
    void slideshowChanged(const Slideshow::Object*, const Slideshow::Object*) override { ++changes; }
    using Slideshow::Details::SlideViewBase::slideChanged;
    void slideChanged(const Slide*, const Slide*) override { ++slideChanges; }

    std::vector<std::pair<QString, int>> added;
    int changes = 0;
    int slideChanges = 0;
};

QPixmap filled(int width, int height, const QColor& colour) {
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

// Three frames side by side, 20 x 20 each.
QPixmap buttonPicture() {
    return filled(60, 20, Qt::darkCyan);
}

class SlideStripTest : public testing::Test {
protected:
    void SetUp() override { open(); }

    void open() {
        client = std::make_unique<SlideshowTests::Client>();
        recorder = std::make_unique<Recorder>(client->object());
        widget = std::make_unique<SlideCollectionWidget>();
        widget->resize(600, 400);
        widget->setSupportedFileExtensions({QStringLiteral("*.png"), QStringLiteral("*.jpg")});
        widget->view()->setRotatePixmap(buttonPicture());
        widget->view()->setRemovePixmap(buttonPicture());
        widget->show();
        QApplication::setActiveWindow(widget.get());
        widget->view()->setFocus();
        widget->setSlideshow(client->object());
    }

    // Adds the files as slides and waits for their tiles in slide order.
    void addSlides(const std::vector<std::string>& paths) {
        const std::size_t count = client->object()->slides.size() + paths.size();
        client->addSlides(paths);
        ASSERT_TRUE(pumpUntil([&] {
            return client->object()->slides.size() == count && client->settled() &&
                   static_cast<std::size_t>(scene()->tiles().size()) == count;
        }));
        TestSupport::settle();
        recorder->added.clear();
        recorder->changes = 0;
        recorder->slideChanges = 0;
    }

    SlideCollectionScene* scene() const { return widget->scene(); }
    SlideCollectionView* view() const { return widget->view(); }
    SlideCollectionScene::SlideItem* tile(int index) const {
        return static_cast<SlideCollectionScene::SlideItem*>(scene()->tiles().at(index));
    }
    std::vector<const Slide*> slides() const {
        return {client->object()->slides.begin(), client->object()->slides.end()};
    }
    std::vector<const Slide*> shown() const {
        std::vector<const Slide*> order;
        for (QGraphicsItem* item : scene()->tiles())
            order.push_back(static_cast<SlideCollectionScene::SlideItem*>(item)->slide());
        return order;
    }
    // Where the item shows in the viewport.
    QRect shownRect(const QGraphicsItem* item) const {
        return view()->mapFromScene(item->sceneBoundingRect()).boundingRect();
    }
    // Adds one slide of a file that does not open.
    void addBroken(const QString& name) {
        const QString path = dir.filePath(name);
        QFile::copy(QString::fromStdString(Korvel::Test::Fixture("text.mp4")), path);
        const std::size_t count = client->object()->slides.size() + 1;
        client->addSlides({path.toStdString()});
        ASSERT_TRUE(pumpUntil([&] {
            return client->object()->slides.size() == count && client->object()->slides.back()->isBroken &&
                   static_cast<std::size_t>(scene()->tiles().size()) == count;
        }));
        TestSupport::settle();
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(view()->viewport(), static_cast<Qt::Key>(key), modifiers);
    }

    static std::vector<std::string> photos(int count) {
        static const char* const colours[] = {"red", "green", "blue", "yellow", "white", "black"};
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i)
            paths.push_back(SlideshowTests::photo(160 + i, 90, colours[i % 6]));
        return paths;
    }

    SlideshowTests::Stack stack;
    std::unique_ptr<SlideshowTests::Client> client;
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<SlideCollectionWidget> widget;
    QTemporaryDir dir;
};

QString makeFile(const QTemporaryDir& dir, const QString& relative) {
    const QString path = dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

TEST_F(SlideStripTest, DropsPublishTheSupportedFilesFromThePlaceholderOn) {
    const QString folder = dir.filePath(QStringLiteral("tree"));
    makeFile(dir, QStringLiteral("tree/a.png"));
    makeFile(dir, QStringLiteral("tree/notes.txt"));
    makeFile(dir, QStringLiteral("tree/sub/b.JPG"));
    const QString x = makeFile(dir, QStringLiteral("x.png"));
    const QString y = makeFile(dir, QStringLiteral("y.txt"));
    const QString z = makeFile(dir, QStringLiteral("z.jpg"));
    struct Row {
        const char* name;
        int tiles;
        int dropOnTile;  // -1: an empty spot near the origin
        QStringList urls;
        bool accepted;
        std::vector<std::pair<QString, int>> published;
    };
    const Row rows[] = {
        {"a folder tree on an empty strip", 0, -1, {folder}, true, {{"a.png", 0}, {"b.JPG", 1}}},
        {"a mix dropped on the second of three tiles", 3, 1, {x, y, z}, true, {{"x.png", 1}, {"z.jpg", 2}}},
        {"an unsupported file is refused", 2, 1, {y}, false, {}},
    };
    for (const Row& row : rows) {
        open();
        addSlides(photos(row.tiles));
        const std::vector<const Slide*> before = shown();
        const QPoint at = row.dropOnTile < 0 ? QPoint(12, 12) : centreOf(view(), tile(row.dropOnTile));
        EXPECT_EQ(dragFiles(view(), row.urls, at), row.accepted) << row.name;
        EXPECT_EQ(recorder->added, row.published) << row.name;
        EXPECT_EQ(shown(), before) << row.name << ": the placeholder leaves the grid";
    }
}

TEST_F(SlideStripTest, AFileDragThatLeavesTakesItsPlaceholderAlong) {
    addSlides(photos(2));
    const QPointF first = tile(0)->pos();
    EXPECT_TRUE(dragFiles(view(), {makeFile(dir, QStringLiteral("x.png"))}, QPoint(12, 12), false));
    EXPECT_EQ(scene()->tiles().size(), 2);
    EXPECT_EQ(tile(0)->pos(), first);
    EXPECT_TRUE(recorder->added.empty());
}

TEST_F(SlideStripTest, AddFilesPublishesEveryPathAtTheEnd) {
    widget->addFiles({QStringLiteral("/a.png"), QStringLiteral("/b.doc")});
    EXPECT_EQ(recorder->added, (std::vector<std::pair<QString, int>>{{"a.png", -1}, {"b.doc", -1}}));
}

TEST_F(SlideStripTest, DraggingTilesWritesTheDisplayOrderInOneChange) {
    struct Row {
        const char* name;
        std::vector<int> selected;
        int grabbed;
        int onto;
    };
    const Row rows[] = {
        {"one tile onto the last slot", {}, 0, 2},
        {"two selected tiles onto the last slot", {0, 1}, 0, 2},
    };
    for (const Row& row : rows) {
        open();
        addSlides(photos(3));
        const std::vector<const Slide*> before = slides();
        for (int index : row.selected)
            tile(index)->setSelected(true);
        const QPoint from = centreOf(view(), tile(row.grabbed));
        dragMouse(view(), from, centreOf(view(), tile(row.onto)) + QPoint(60, 0));
        TestSupport::settle();
        EXPECT_EQ(recorder->changes, 1) << row.name;
        EXPECT_NE(slides(), before) << row.name;
        EXPECT_EQ(slides(), shown()) << row.name << ": the slide list follows the display";
    }
}

TEST_F(SlideStripTest, ABurstOfSlideListChangesSortsTheTilesOnce) {
    addSlides(photos(3));
    const std::vector<const Slide*> before = slides();
    client->edit([](Slideshow::Object& copy) { std::reverse(copy.slides.begin(), copy.slides.end()); });
    EXPECT_EQ(shown(), before) << "the sort waits for the event loop";
    client->edit([](Slideshow::Object& copy) { std::swap(copy.slides[0], copy.slides[1]); });
    TestSupport::settle();
    EXPECT_EQ(shown(), slides());
}

TEST_F(SlideStripTest, TheRubberBandSelectsAndScrollsNearTheEdges) {
    addSlides(photos(12));
    view()->resize(600, 250);
    TestSupport::settle();
    const QPoint empty(560, 60);
    QTest::mousePress(view()->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    moveMouse(view(), centreOf(view(), tile(1)), Qt::LeftButton);
    EXPECT_EQ(scene()->selectedSlides(), (QSet<const Slide*>{tile(1)->slide(), tile(2)->slide()}));
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(view(), tile(1)));

    QScrollBar* bar = view()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_GT(bar->value(), 20);
    const int start = bar->value();
    QTest::mousePress(view()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(560, 120));
    moveMouse(view(), QPoint(560, 2), Qt::LeftButton);
    // Speed plus margin; the view rounds the target to whole pixels.
    EXPECT_NEAR(bar->value(), start - 10, 1);
    moveMouse(view(), QPoint(561, 2), Qt::LeftButton);
    EXPECT_NEAR(bar->value(), start - 20, 2);
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(561, 2));

    bar->setValue(0);
    const int bottom = view()->viewport()->height() - 2;
    QTest::mousePress(view()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(560, 120));
    moveMouse(view(), QPoint(560, 60), Qt::LeftButton);
    EXPECT_EQ(bar->value(), 0) << "no scrolling away from the bands";
    moveMouse(view(), QPoint(560, bottom), Qt::LeftButton);
    EXPECT_NEAR(bar->value(), 10, 1) << "the bottom band scrolls down";
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(560, bottom));
}

TEST_F(SlideStripTest, ARightReleaseKeepsTheBandAndAnEmptySlideshowStartsNone) {
    QTest::mousePress(view()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    moveMouse(view(), QPoint(20, 20), Qt::LeftButton);
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    addSlides(photos(2));
    QTest::mousePress(view()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(560, 300));
    QTest::mouseRelease(view()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(560, 300));
    moveMouse(view(), QPoint(20, 20), Qt::LeftButton);
    EXPECT_EQ(scene()->selectedSlides().size(), 2) << "the band still selects after a right release";
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
}

TEST_F(SlideStripTest, KeysSelectRotateAndRemoveTheSelection) {
    addSlides(photos(3));
    client->editSlide(slides()[0], [](Slide& slide) { slide.angle = 270; });
    TestSupport::settle();
    recorder->slideChanges = 0;
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(scene()->selectedSlides().size(), 3);
    press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(recorder->slideChanges, 3) << "one change per selected slide";
    EXPECT_EQ(slides()[0]->angle, 0) << "270 wraps round to 0";
    EXPECT_EQ(slides()[1]->angle, 90);
    press(Qt::Key_Delete);
    EXPECT_EQ(recorder->changes, 1);
    EXPECT_TRUE(slides().empty());
    ASSERT_TRUE(pumpUntil([&] { return scene()->tiles().isEmpty(); }));
}

TEST_F(SlideStripTest, TileButtonsRotateAndRemoveTheirSlide) {
    addSlides(photos(2));
    const Slide* first = tile(0)->slide();
    const Slide* second = tile(1)->slide();
    hover(view(), centreOf(view(), tile(0)));
    ASSERT_TRUE(tile(0)->rotateButton()->isVisible());
    ASSERT_TRUE(tile(0)->removeButton()->isVisible());
    EXPECT_LT(tile(0)->rotateButton()->scenePos().x(), tile(0)->removeButton()->scenePos().x());
    click(view(), centreOf(view(), tile(0)->rotateButton()));
    EXPECT_EQ(first->angle, 90);
    click(view(), centreOf(view(), tile(0)->removeButton()));
    EXPECT_EQ(slides(), (std::vector<const Slide*>{second}));
    ASSERT_TRUE(pumpUntil([&] { return scene()->tiles().size() == 1; }));
}

TEST_F(SlideStripTest, ABrokenSlideShowsOnlyACentredRemoveButton) {
    addBroken(QStringLiteral("broken.mp4"));
    hover(view(), centreOf(view(), tile(0)));
    EXPECT_FALSE(tile(0)->rotateButton()->isVisible());
    ASSERT_TRUE(tile(0)->removeButton()->isVisible());
    const QPointF centre = tile(0)->removeButton()->mapToParent(tile(0)->removeButton()->boundingRect().center());
    EXPECT_EQ(centre, QPointF(80, 35));
}

TEST_F(SlideStripTest, TilesPaintPreviewStubMarkAndNameFooter) {
    view()->setBrokenStatusPixmap(filled(10, 10, Qt::blue));
    const QString broken = QStringLiteral("a_rather_long_name_of_a_broken_video_file.mp4");
    addSlides({SlideshowTests::photo(160, 90, "red")});
    addBroken(broken);
    QImage image = grab(view());

    const QRect first = shownRect(tile(0));
    const QRect second = shownRect(tile(1));
    EXPECT_TRUE(regionIs(image, first.adjusted(4, 12, -4, -12), Qt::red)) << "the preview";
    EXPECT_TRUE(regionIs(image, QRect(second.topLeft() + QPoint(1, 1), QSize(8, 8)), Qt::blue)) << "the broken mark";
    EXPECT_TRUE(regionIs(image, QRect(second.topLeft() + QPoint(20, 20), QSize(100, 40)), Qt::gray)) << "the stub";

    hover(view(), centreOf(view(), tile(1)));
    image = grab(view());
    EXPECT_TRUE(regionIs(image, QRect(second.left() + 2, second.top() + 71, 150, 1), QColor(255, 255, 0)))
        << "the footer of the hovered tile";
    EXPECT_EQ(tile(1)->toolTip(), broken) << "an elided name becomes the tool tip";
    EXPECT_TRUE(regionIs(image, QRect(first.left() + 4, first.bottom() - 24, 4, 8), Qt::red))
        << "no footer on the other tile";
}

// With the program's style sheet a photo shows in its own proportions in
// its tile: the tile has the proportions of the slide's preview.
TEST_F(SlideStripTest, WithTheProgramsLookASquarePhotoShowsSquareInTheMiddleOfItsTile) {
    Korvel::App::ApplyStyleSheet();
    addSlides({SlideshowTests::photo(64, 64, "red")});
    const QImage image = grab(view());
    qApp->setStyleSheet(QString());
    const QRect shown = shownRect(tile(0));
    const auto red = [&image](int x, int y) {
        const QColor colour = image.pixelColor(x, y);
        return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
    };
    int left = shown.right(), right = shown.left(), top = shown.bottom(), bottom = shown.top();
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x)
            if (red(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_LT(left, right) << "no photo shown";
    EXPECT_NEAR(right - left, bottom - top, 2) << "the photo is stretched";
    EXPECT_NEAR(left - shown.left(), shown.right() - right, 2) << "the photo is not centred";
}

// With the program's style sheet a strip of tiles shows each at its size,
// none over another, and a hovered tile's buttons at the size of their
// pictures.
TEST_F(SlideStripTest, WithTheProgramsLookTilesStandApartAndShowTheirButtons) {
    Korvel::App::ApplyStyleSheet();
    addSlides(photos(7));
    hover(view(), centreOf(view(), tile(1)));
    ASSERT_TRUE(tile(1)->removeButton()->isVisible());
    ASSERT_TRUE(tile(1)->rotateButton()->isVisible());
    EXPECT_FALSE(tile(1)->removeButton()->boundingRect().isEmpty());
    EXPECT_FALSE(tile(1)->rotateButton()->boundingRect().isEmpty());
    EXPECT_FALSE(tile(1)->rotateButton()->sceneBoundingRect().intersects(tile(1)->removeButton()->sceneBoundingRect()));
    EXPECT_LT(tile(0)->sceneBoundingRect().right(), tile(1)->sceneBoundingRect().left()) << "a gap between tiles";
    const QStringList faults = TestSupport::lookFaults(widget.get());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    qApp->setStyleSheet(QString());
}

TEST_F(SlideStripTest, WithoutASlideshowEditsDoNothing) {
    addSlides(photos(2));
    widget->setSlideshow(nullptr);
    EXPECT_TRUE(scene()->tiles().isEmpty());
    widget->removeSelected();
    widget->rotateSelected();
    scene()->sortSlides();
    EXPECT_EQ(recorder->changes, 0);
    EXPECT_EQ(recorder->slideChanges, 0);
    EXPECT_EQ(slides().size(), 2u);
}

}  // namespace

namespace {

TEST_F(SlideStripTest, AnEmptyStripShowsTheInvitationCentred) {
    view()->setInvitationPixmap(filled(40, 40, Qt::magenta));
    scene()->arrange();
    const QImage image = grab(view());
    const QPoint centre = view()->mapFromScene(scene()->viewportRect().center());
    EXPECT_TRUE(regionIs(image, QRect(centre - QPoint(18, 18), QSize(36, 36)), Qt::magenta));
    addSlides(photos(1));
    EXPECT_FALSE(regionIs(grab(view()), QRect(centre - QPoint(18, 18), QSize(36, 36)), Qt::magenta))
        << "the invitation goes with the first slide";
}

}  // namespace
