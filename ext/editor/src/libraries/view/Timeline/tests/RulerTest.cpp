// The time ruler above the tracks: where its ticks, labels and beat marks
// stand at each zoom and scroll position, how clicks and drags move the
// playhead and scroll the timeline, its beats menu and its cursor.
#include "EnvelopeFixture.h"
#include "PaintRecorder.h"

#include "view/Timeline/Format.h"
#include "view/Timeline/TimelineRuler.h"

#include <logic/Analysis/BeatDetectionHelper.h>
#include <logic/BeatDetection/Controller.h>
#include <logic/Task/Controller.h>

#include <interface/BeatDetection/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Composition/View.h>
#include <interface/Ruler/Object.h>
#include <interface/Types/String.h>

#include <MediaFixtures.h>

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <memory>

namespace TimelineViewTests {
namespace {

// Ticks (x of lines standing on the bottom edge) and labels of a ruler
// rendered as it is, within its width.
struct Drawn {
    std::vector<int> ticks;
    std::vector<int> bigTicks;
    std::vector<std::pair<int, QString>> labels;
    std::vector<std::pair<QPointF, qint64>> pictures;
};

Drawn render(TimelineRuler& ruler) {
    PaintRecorder recorder(ruler.size());
    ruler.render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    Drawn drawn;
    const int bottom = ruler.height() - 1;
    for (const QLineF& line : recorder.lines)
        if (line.x1() == line.x2() && static_cast<int>(line.y1()) == bottom && line.y2() < line.y1() &&
            line.x1() >= 0 && line.x1() < ruler.width()) {
            drawn.ticks.push_back(static_cast<int>(line.x1()));
            if (static_cast<int>(line.y1() - line.y2()) == ruler.bigTickSize())
                drawn.bigTicks.push_back(static_cast<int>(line.x1()));
        }
    for (const auto& text : recorder.texts)
        if (text.at.x() >= 0 && text.at.x() < ruler.width())
            drawn.labels.emplace_back(static_cast<int>(text.at.x()), text.text);
    for (const auto& picture : recorder.pictures)
        drawn.pictures.emplace_back(picture.at, picture.key);
    return drawn;
}

// How the ruler is set: its scale and what its scroll bar (if any) shows.
struct TickRow {
    const char* name;
    double msPerPixel;
    qlonglong bigInterval;
    bool scrollBar;
    int minimum, maximum, value;
    int padding, margin;
    // Where the first tick at or right of x = 0 stands, and the first label.
    int firstTick;
    int tickSpacing;
    int firstLabel;
    qint64 firstLabelTime;
};

class RulerTickTest : public testing::TestWithParam<TickRow> {};

TEST_P(RulerTickTest, TicksAndLabelsStandAtTheirTimes) {
    Korvel::App::ApplyStyleSheet();
    const TickRow& row = GetParam();
    TimelineRuler ruler(nullptr);
    ruler.resize(600, 30);
    ruler.setScaleFactor(row.msPerPixel);
    ruler.setBigIntervalTime(row.bigInterval);
    ruler.setBeginPadding(row.padding);
    ruler.setLeftMargin(row.margin);
    QScrollBar bar(Qt::Horizontal);
    if (row.scrollBar) {
        bar.setRange(row.minimum, row.maximum);
        bar.setValue(row.value);
        ruler.setScrollBar(&bar);
    }
    ruler.ensurePolished();

    const Drawn drawn = render(ruler);
    std::vector<int> ticks;
    for (int x = row.firstTick; x < ruler.width(); x += row.tickSpacing)
        ticks.push_back(x);
    EXPECT_EQ(drawn.ticks, ticks);
    std::vector<std::pair<int, QString>> labels;
    const int labelSpacing = row.tickSpacing * ruler.ticksCount();
    qint64 time = row.firstLabelTime;
    for (int x = row.firstLabel; x < ruler.width(); x += labelSpacing, time += row.bigInterval)
        labels.emplace_back(x, Format::formatFull(time, row.bigInterval < 1000));
    EXPECT_EQ(drawn.labels, labels);
    // The labelled ticks are the big ones, each 2 px left of its label.
    std::vector<int> big;
    for (const auto& label : labels)
        big.push_back(label.first - 2);
    EXPECT_EQ(drawn.bigTicks, big);
    EXPECT_NE(ruler.bigTickSize(), ruler.smallTickSize());
    qApp->setStyleSheet(QString());
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, RulerTickTest,
    testing::Values(
        // A tick every second (20 px), a label every 5 s at 2 px right of its tick.
        TickRow{"DefaultZoomWithoutScrollBar", 50, 5000, false, 0, 0, 0, 0, 0, 0, 20, 2, 0},
        TickRow{"MillisecondLabels", 7.5, 750, false, 0, 0, 0, 0, 0, 0, 20, 2, 0},
        TickRow{"HourLabels", 36000, 3600000, false, 0, 0, 0, 0, 0, 0, 20, 2, 0},
        // Scrolled to 300 beside a 62 px header: the left edge is at 18.1 s.
        TickRow{"Scrolled", 50, 5000, true, 0, 1000, 300, 10, 62, 18, 20, 40, 20000},
        TickRow{"ScrolledAtAFinerZoom", 1, 100, true, 0, 5000, 1000, 10, 62, 18, 20, 40, 1100},
        // Nothing to scroll: time 0 stands begin-padding pixels in.
        TickRow{"NothingToScroll", 50, 5000, true, 0, 0, 0, 10, 62, 10, 20, 12, 0},
        // A scroll value of minus the margin is the start of the timeline too.
        TickRow{"ScrolledToTheStart", 50, 5000, true, -62, 1000, -62, 10, 62, 10, 20, 12, 0}),
    [](const testing::TestParamInfo<TickRow>& info) { return std::string(info.param.name); });

// Asks the composition owner to drop a composition's range.
class RangeDropper : public Composition::View {
public:
    RangeDropper() : PubSub::Agent("TimelineViewTests::RangeDropper") {}
    void drop(const Composition::Object* composition) {
        compositionObserve(composition);
        Message::View<Composition::Object>::change(composition)->range = nullptr;
        compositionForget(composition);
    }
};

// Follows every ruler object.
class Rulers : public Ruler::View {
public:
    Rulers() : PubSub::Agent("TimelineViewTests::Rulers") { Message::View<Ruler::Object>::observeAll(); }
    const Ruler::Object* of(const Timeline::Object* timeline) const {
        for (const auto& entry : Message::View<Ruler::Object>::objects)
            if (entry.first->timeline == timeline)
                return entry.first;
        return nullptr;
    }
};

class RulerTest : public TimelineViewTest {
protected:
    RulerTest() {
        follow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    TimelineRuler& ruler() { return *widget.findChild<TimelineRuler*>(QStringLiteral("ruler")); }
    QScrollBar& bar() { return *view().horizontalScrollBar(); }
    qint64 playhead() { return timeline->composition->marker->position; }
    qint64 timeAt(int x) { return static_cast<qint64>((x + ruler().leftOffset()) * ruler().scaleFactor()); }
    // A main video clip from 0 that lasts `duration`.
    void clip(long long duration) {
        edit([&](Timeline::Object& w) { newClip(w, TrackTypes::MainVideo, 0, duration); });
        ASSERT_TRUE(waitForPlayhead());
        ASSERT_TRUE(TestSupport::pumpUntil([this] {
            return timeline->composition->range && timeline->composition->range->to > 0;
        }));
    }
};

TEST_F(RulerTest, AClickMovesThePlayheadWithinTheComposition) {
    clip(20000);
    widget.setScale(widget.defaultScale());
    widget.scrollToBegin();
    const qint64 end = timeline->composition->range->to;
    struct {
        const char* name;
        int x;
        qint64 expected;
    } rows[] = {
        {"left of time 0", 2, 0},
        {"on a time", 300, timeAt(300)},
        {"right of the last clip", ruler().width() - 40, end},
    };
    for (const auto& row : rows) {
        QTest::mouseClick(&ruler(), Qt::LeftButton, Qt::NoModifier, QPoint(row.x, 10));
        EXPECT_EQ(playhead(), row.expected) << row.name;
        EXPECT_TRUE(timeline->composition->marker->user) << row.name;
    }
    ASSERT_GT(timeAt(ruler().width() - 40), end) << "the clip must end before the ruler does";

    // Without a range the composition spans its clips.
    RangeDropper().drop(timeline->composition);
    ASSERT_EQ(timeline->composition->range, nullptr);
    QTest::mouseClick(&ruler(), Qt::LeftButton, Qt::NoModifier, QPoint(ruler().width() - 40, 10));
    EXPECT_EQ(playhead(), 20000);
    QTest::mouseClick(&ruler(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 10));
    EXPECT_EQ(playhead(), 0);
}

TEST_F(RulerTest, HoldingTheButtonAtAnEdgeScrollsTheTimeline) {
    clip(600000);
    widget.setScale(widget.defaultScale());
    widget.scrollToBegin();
    QSignalSpy focus(&ruler(), &TimelineRuler::focusRequested);
    const int right = ruler().width() - 5;
    const int start = bar().value();

    QTest::mousePress(&ruler(), Qt::LeftButton, Qt::NoModifier, QPoint(right, 10));
    EXPECT_EQ(bar().value(), start + 30);
    EXPECT_EQ(playhead(), timeAt(ruler().width() - 10));
    for (int step = 1; step <= 3; ++step) {
        QMouseEvent move(QEvent::MouseMove, QPointF(right - step, 10), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&ruler(), &move);
        EXPECT_EQ(bar().value(), start + 30 * (step + 1)) << step;
    }
    EXPECT_EQ(playhead(), timeAt(ruler().width() - 10));
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
    QTest::mouseRelease(&ruler(), Qt::LeftButton, Qt::NoModifier, QPoint(right, 10));
    EXPECT_EQ(focus.count(), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // At the left edge, scrolled: the playhead goes to x = 10.
    const int scrolled = bar().value();
    QTest::mousePress(&ruler(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 10));
    EXPECT_EQ(bar().value(), scrolled - 30);
    EXPECT_EQ(playhead(), timeAt(10));
    QTest::mouseRelease(&ruler(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 10));
}

TEST_F(RulerTest, ThePickerShowsTheResizeCursor) {
    clip(20000);
    widget.setScale(widget.defaultScale());
    widget.scrollToBegin();
    QTest::mouseClick(&ruler(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
    const QRect picker = ruler().pickerRect();
    ASSERT_FALSE(picker.isEmpty());
    QTest::mouseMove(&ruler(), picker.center());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
    QTest::mouseMove(&ruler(), picker.center() + QPoint(100, 0));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseMove(&ruler(), picker.center());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&ruler(), &leave);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Clicks every 0.5 s from 0.5 s on.
std::string clickTrack() {
    const std::string click = "if(gte(t\\,0.5)*lt(mod(t-0.5\\,0.5)\\,0.005)\\,0.8*sin(2*PI*2000*t)\\,0)";
    return Korvel::Test::MakeWithFfmpeg("ruler_clicks.wav", {"-f", "lavfi", "-i",
                                                             "aevalsrc=exprs=" + click + "|" + click +
                                                                 ":s=44100:d=10",
                                                             "-c:a", "pcm_s16le"});
}

class RulerBeatsTest : public RulerTest {
protected:
    // The rhythm that the beat analysis finds in the click track.
    std::unique_ptr<BeatDetection::Object> analysed() {
        BeatDetectionHelper helper(Types::String(QString::fromStdString(clickTrack())), nullptr);
        helper.start();
        EXPECT_TRUE(TestSupport::pumpUntil([&] {
            return helper.state != Progress::Running && helper.state != Progress::NotStarted;
        }));
        return std::unique_ptr<BeatDetection::Object>(helper.rhythmObject());
    }
    // Answers the menu with `choose` once it shows.
    void answerMenu(bool choose) {
        QTimer::singleShot(0, [choose] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            ASSERT_EQ(menu->actions().size(), 1);
            EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Clear beats"));
            if (choose) {
                menu->setActiveAction(menu->actions().front());
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
    }
    void openMenu() {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 10), ruler().mapToGlobal(QPoint(100, 10)));
        QApplication::sendEvent(&ruler(), &event);
    }

    Task::Controller tasks;
    BeatDetection::Controller beats{300};
};

TEST_F(RulerBeatsTest, TheBeatsOfTheClipsShowAndTheMenuClearsThemClipByClip) {
    const std::unique_ptr<BeatDetection::Object> rhythm = analysed();
    ASSERT_TRUE(rhythm);
    ASSERT_FALSE(rhythm->beats.empty());
    const Timeline::Clip* first = nullptr;
    const Timeline::Clip* second = nullptr;
    edit([&](Timeline::Object& w) {
        first = newClip(w, TrackTypes::MainVideo, 0, 10000);
        second = newClip(w, TrackTypes::MainVideo, 10000, 10000);
        newClip(w, TrackTypes::MainVideo, 20000, 5000);
    });
    for (const Timeline::Clip* clip : {first, second})
        changeClip(clip, [&](Timeline::Clip& c) { c.rhythm = new BeatDetection::Object(*rhythm); });
    widget.setScale(widget.defaultScale());
    widget.scrollToBegin();
    const Rulers followed;
    const Ruler::Object* marks = nullptr;
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        marks = followed.of(timeline);
        return marks && !marks->beats.empty();
    }));

    // Each mark centred on its time, standing on the bottom edge.
    const Drawn drawn = render(ruler());
    std::set<std::pair<int, int>> expected;
    for (const auto& [time, selected] : marks->beats) {
        const QPixmap picture = selected ? ruler().beatSelectedIndicator() : ruler().beatIndicator();
        const int x = static_cast<int>(static_cast<qint64>(time / ruler().scaleFactor() + 0.5)) -
                      ruler().leftOffset() - picture.width() / 2;
        if (x + picture.width() >= 0 && x < ruler().width())
            expected.emplace(x, ruler().height() - 1 - picture.height());
    }
    std::set<std::pair<int, int>> shown;
    for (const auto& [at, key] : drawn.pictures)
        if (key == ruler().beatIndicator().cacheKey() || key == ruler().beatSelectedIndicator().cacheKey())
            shown.emplace(static_cast<int>(at.x()), static_cast<int>(at.y()));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(shown, expected);

    ClipChanges changes;
    changes.follow(timeline);
    answerMenu(false);
    openMenu();
    EXPECT_NE(first->rhythm, nullptr) << "dismissed: nothing changes";
    EXPECT_EQ(changes.count, 0);

    answerMenu(true);
    openMenu();
    EXPECT_EQ(changes.count, 2) << "one change per clip with beats";
    changes.stop(timeline);
    EXPECT_EQ(first->rhythm, nullptr);
    EXPECT_EQ(second->rhythm, nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace TimelineViewTests
