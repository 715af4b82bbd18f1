// The zoom levels of the timeline widget: the table, the labels, clamping,
// the fit to a first clip's duration, Ctrl with the wheel, and the label
// after a language change.
#include "TimelineViewFixture.h"

#include "view/Timeline/Format.h"

#include <QtCore/QTranslator>
#include <QtTest/QSignalSpy>

namespace TimelineViewTests {
namespace {

struct Level {
    int level;
    qint64 interval;
    double msPerPixel;
    const char* label;
};

const Level levels[] = {
    {0, 3600000, 36000.0, "1h"},     {1, 1800000, 18000.0, "30m"},  {2, 1200000, 12000.0, "20m"},
    {3, 900000, 9000.0, "15m"},      {4, 600000, 6000.0, "10m"},    {5, 420000, 4200.0, "7m"},
    {6, 300000, 3000.0, "5m"},       {7, 240000, 2400.0, "4m"},     {8, 180000, 1800.0, "3m"},
    {9, 120000, 1200.0, "2m"},       {10, 90000, 900.0, "1m 30s"},  {11, 60000, 600.0, "1m"},
    {12, 30000, 300.0, "30s"},       {13, 20000, 200.0, "20s"},     {14, 15000, 150.0, "15s"},
    {15, 10000, 100.0, "10s"},       {16, 7000, 70.0, "7s"},        {17, 5000, 50.0, "5s"},
    {18, 4000, 40.0, "4s"},          {19, 3000, 30.0, "3s"},        {20, 2000, 20.0, "2s"},
    {21, 1500, 15.0, "1s 500ms"},    {22, 1000, 10.0, "1s"},        {23, 750, 7.5, "750ms"},
    {24, 500, 5.0, "500ms"},         {25, 250, 2.5, "250ms"},       {26, 100, 1.0, "100ms"},
    {27, 40, 0.4, "40ms"},
};

class ZoomTest : public TimelineViewTest {
protected:
    ZoomTest() : levelSpy(&widget, qOverload<int>(&TimelineWidget::scaleChanged)),
                 labelSpy(&widget, qOverload<const QString&>(&TimelineWidget::scaleChanged)) {}

    int lastLevel() const { return levelSpy.last().at(0).toInt(); }
    QString lastLabel() const { return labelSpy.last().at(0).toString(); }

    void wheel(int delta, Qt::KeyboardModifiers modifiers) { turnWheel(view(), delta, modifiers); }

    QSignalSpy levelSpy;
    QSignalSpy labelSpy;
};

TEST_F(ZoomTest, EachLevelHasItsIntervalScaleAndLabel) {
    EXPECT_EQ(widget.scalesCount(), 28);
    EXPECT_EQ(widget.defaultScale(), 17);
    for (const Level& row : levels) {
        widget.setScale(row.level);
        EXPECT_EQ(widget.currentScale().first, row.interval) << row.level;
        EXPECT_DOUBLE_EQ(widget.currentScale().second, row.msPerPixel) << row.level;
        EXPECT_DOUBLE_EQ(scene().scaleFactor(), row.msPerPixel) << row.level;
        EXPECT_EQ(lastLevel(), row.level);
        EXPECT_EQ(lastLabel(), QString::fromLatin1(row.label)) << row.level;
        EXPECT_DOUBLE_EQ(view().transform().m11(), 1.0 / row.msPerPixel) << row.level;
        EXPECT_DOUBLE_EQ(view().transform().m22(), 1.0) << row.level;
    }
}

TEST_F(ZoomTest, LevelsAreClampedAndStillApplied) {
    const struct {
        std::function<void()> request;
        int level;
    } rows[] = {
        {[this] { widget.setScale(-5); }, 0},  {[this] { widget.setScale(99); }, 27},
        {[this] { widget.zoomIn(); }, 27},     {[this] { widget.setScale(0); }, 0},
        {[this] { widget.zoomOut(); }, 0},     {[this] { widget.zoomIn(); }, 1},
    };
    for (const auto& row : rows) {
        const int levels = levelSpy.count();
        const int labels = labelSpy.count();
        row.request();
        EXPECT_EQ(levelSpy.count(), levels + 1);
        EXPECT_EQ(labelSpy.count(), labels + 1);
        EXPECT_EQ(lastLevel(), row.level);
    }
}

TEST_F(ZoomTest, AFirstLongClipFitsTheViewAShortOneTakesTheDefault) {
    const struct {
        long long duration;
        int level;
    } rows[] = {
        {120000, 14},  // 12000 < 15000
        {36000000, 0}, {60001, 16}, {60000, 17}, {10000, 17},
    };
    for (const auto& row : rows) {
        follow();
        widget.setScale(3);
        edit([&](Timeline::Object& w) { newVideoWithAudio(w, 0, row.duration); });
        EXPECT_EQ(lastLevel(), row.level) << row.duration;
        // A second clip leaves the zoom alone.
        widget.setScale(3);
        edit([&](Timeline::Object& w) { newClip(w, TrackTypes::MainAudio, 0, 1000); });
        EXPECT_EQ(lastLevel(), 3) << row.duration;
    }
}

TEST_F(ZoomTest, TheFitRuleChoosesTheClosestViewUnderTenIntervals) {
    const struct {
        qint64 duration;
        int level;
    } rows[] = {{0, 27}, {399, 27}, {400, 26}, {120000, 14}, {149999, 14}, {150000, 13},
                {17999999, 1}, {35999999, 0}, {36000000, 0}, {99999999, 0}};
    for (const auto& row : rows) {
        emit scene().scaleToFit(row.duration);
        EXPECT_EQ(lastLevel(), row.level) << row.duration;
    }
}

TEST_F(ZoomTest, CtrlWithTheWheelStepsOneLevelPerTurnWhateverItsSize) {
    widget.setScale(20);
    const struct {
        int delta;
        int level;
    } rows[] = {{360, 21}, {120, 22}, {-120, 21}, {-1, 20}, {0, 20}};
    for (const auto& row : rows) {
        wheel(row.delta, Qt::ControlModifier);
        EXPECT_EQ(lastLevel(), row.level) << row.delta;
    }
    // With another modifier the wheel does not zoom.
    const int levels = levelSpy.count();
    wheel(-120, Qt::ControlModifier | Qt::ShiftModifier);
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(levelSpy.count(), levels);
}

class UnitsInGerman : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (QByteArray(context) == "QTranslator" && QByteArray(source) == "%1s")
            return QStringLiteral("%1 Sek.");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

TEST_F(ZoomTest, ALanguageChangeSaysTheLabelAgainInTheNewLanguage) {
    widget.setScale(21);
    EXPECT_EQ(lastLabel(), "1s 500ms");
    UnitsInGerman german;
    const int labels = labelSpy.count();
    QApplication::installTranslator(&german);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(labelSpy.count(), labels + 1);
    EXPECT_EQ(lastLabel(), "1 Sek. 500ms");
    QApplication::removeTranslator(&german);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(lastLabel(), "1s 500ms");
}

TEST(FormatTest, TheLabelNamesTheNonZeroParts) {
    const struct {
        qint64 ms;
        const char* text;
    } rows[] = {{90000, "1m 30s"}, {1500, "1s 500ms"}, {3600000, "1h"}, {0, ""}, {3723004, "1h 2m 3s 4ms"},
                {7200000, "2h"}, {999, "999ms"}};
    for (const auto& row : rows)
        EXPECT_EQ(Format::formatSignificant(row.ms), QString::fromLatin1(row.text)) << row.ms;
}

}  // namespace
}  // namespace TimelineViewTests
