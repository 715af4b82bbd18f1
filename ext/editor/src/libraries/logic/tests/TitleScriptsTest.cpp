#include "TitleSceneSupport.h"

#include <logic/Overlay/ScriptDescription.h>
#include <logic/Overlay/TitleHelper.h>
#include <logic/Overlay/TitleOverlayProvider.h>

#include <interface/Overlay/Preset.h>

#include <qtaids/TimeUpdater.h>
#include <titlelayer/TimerItem.h>

#include <QtCore/QPointer>
#include <QtGui/QTextDocument>
#include <QtWidgets/QGraphicsTextItem>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <vector>
#include <string>

namespace {

using TitleTest::TitleScene;
using TitleTest::lightPixels;
using TitleTest::textElement;

Overlay::Item shapeElement(double x, double y) {
    Overlay::Item element;
    element.type = Overlay::Item::Svg;
    element.text =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"120\">"
        "<rect x=\"0\" y=\"0\" width=\"200\" height=\"120\" fill=\"#ffffff\"/></svg>";
    element.transform.m31 = x;
    element.transform.m32 = y;
    return element;
}

Overlay::Item timerElement(double x, double y) {
    Overlay::Item element = textElement("00:00:00:000", x, y);
    element.type = Overlay::Item::Timer;
    TimerItem::Settings settings;
    settings.backgroundColor = QColor(0, 0, 0, 0);
    element.text += settings.toString().toStdString();
    return element;
}

// Three texts, two shapes and a timer spread over the reference frame.
Overlay::Preset fullPreset(const std::string& script) {
    Overlay::Preset preset;
    preset.scriptId = script;
    preset.items = {textElement("First", 80, 60),   shapeElement(760, 80),  textElement("Second", 80, 260),
                    shapeElement(760, 420),         textElement("Third", 80, 460), timerElement(600, 600)};
    return preset;
}

const int kFrom = 2000;
const int kTo = 8000;

class EveryScript : public testing::TestWithParam<std::string> {
protected:
    void build(const Overlay::Preset& preset) {
        const auto& scripts = TitleHelper::scriptMap;
        const auto script = scripts.find(QString::fromStdString(GetParam()));
        ASSERT_NE(script, scripts.end());
        script->second.script(preset, title.timing(kFrom, kTo), &title.scene);
    }

    int lightAt(int ms) {
        title.showTime(ms);
        return lightPixels(title.render(), QRectF()).outside;
    }

    TitleScene title{QSizeF(640, 360)};
};

// All titles of a stream share one scene: what a title draws must be gone
// outside its window, and something of it shows inside.
TEST_P(EveryScript, ShowsItsTitleOnlyInItsTime) {
    title.showTime(0);
    build(fullPreset(GetParam()));
    for (int ms : {kFrom - 1000, kFrom - 1, kTo, kTo + 1000})
        EXPECT_EQ(lightAt(ms), 0) << "at " << ms << " ms";
    for (int ms : {kFrom, kTo - 1})
        lightAt(ms);
    if (GetParam() != "Something scrolling") {
        EXPECT_GT(lightAt((kFrom + kTo) / 2), 0);
    }
}

// Scenes built while the clock stands at the middle of the window, then
// moved outside it.
TEST_P(EveryScript, HidesItsTitleWhenBuiltInsideItsTime) {
    title.showTime((kFrom + kTo) / 2);
    build(fullPreset(GetParam()));
    EXPECT_EQ(lightAt(kTo + 500), 0);
    EXPECT_EQ(lightAt(kFrom - 500), 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryScript, testing::ValuesIn([] {
                             std::vector<std::string> all;
                             for (const QString& id : TitleOverlayProvider::instance()->scripts())
                                 all.push_back(id.toStdString());
                             return all;
                         }()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

struct Window {
    int from;
    int to;
};

struct WindowCase {
    const char* script;
    int span;  // the title's window is [0, span]
    double speed;
    int texts;
    std::vector<Window> shown;  // per text item made, in order
};

std::ostream& operator<<(std::ostream& out, const WindowCase& c) {
    return out << c.script << " over " << c.span << " ms at speed " << c.speed << " with " << c.texts << " texts";
}

class ScriptWindows : public testing::TestWithParam<WindowCase> {};

// Each text item is shown from the first to the last millisecond its script
// gives it, and texts a script leaves out are not made.
TEST_P(ScriptWindows, ShowEachTextInItsOwnWindow) {
    const WindowCase& c = GetParam();
    TitleOverlayProvider::instance();
    TitleScene title;
    title.showTime(0);
    Overlay::Preset preset;
    for (int i = 0; i < c.texts; ++i)
        preset.items.push_back(textElement("Line " + std::to_string(i), 100, 100 + 150 * i));
    TitleHelper::scriptMap.at(c.script).script(preset, title.timing(0, c.span, c.speed), &title.scene);
    const QList<QGraphicsItem*> items = title.scene.items(Qt::AscendingOrder);
    ASSERT_EQ(items.size(), int(c.shown.size()));
    for (int i = 0; i < items.size(); ++i) {
        const Window w = c.shown[i];
        auto visibleAt = [&](int ms) {
            title.showTime(ms);
            return items[i]->isVisible();
        };
        if (w.from > 0) {
            EXPECT_FALSE(visibleAt(w.from - 1)) << "text " << i;
        }
        EXPECT_TRUE(visibleAt(w.from)) << "text " << i;
        EXPECT_TRUE(visibleAt(w.to - 1)) << "text " << i;
        EXPECT_FALSE(visibleAt(w.to)) << "text " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Timings, ScriptWindows,
    testing::Values(WindowCase{"Text With Line", 1000, 1.0, 2, {{125, 1000}, {125, 1000}}},
                    WindowCase{"Simple3", 8000, 1.0, 2, {{1000, 7000}, {1500, 7500}}},
                    WindowCase{"Simple4", 8000, 2.0, 2, {{500, 7375}, {725, 7500}}},
                    WindowCase{"Studio Information", 2000, 1.0, 1, {{500, 1500}}},
                    WindowCase{"Glitch", 10000, 1.0, 1, {{1000, 9750}}},
                    WindowCase{"OneByOne", 8000, 1.0, 3, {{0, 8000}, {1000, 7000}, {2000, 6000}}},
                    WindowCase{"Line", 8000, 2.0, 2, {{750, 8000}, {1500, 8000}}},
                    WindowCase{"Frame", 3000, 1.0, 1, {}},
                    WindowCase{"DiamondLabel", 8000, 1.0, 2, {{2100, 8000}, {4400, 8000}}},
                    WindowCase{"HeartLabel", 3000, 1.0, 1, {}},
                    WindowCase{"ModernRibbon", 3000, 2.0, 2, {{0, 3000}, {1000, 3000}}},
                    WindowCase{"Credits", 5000, 1.0, 1, {{0, 5000}}},
                    WindowCase{"Hipster Intro 1", 5000, 1.0, 3, {{0, 5000}, {20, 5000}, {40, 5000}}}));

class TimerScript : public testing::Test {
protected:
    TimerScript() { TitleOverlayProvider::instance(); }

    void build(const Overlay::Preset& preset, int from, int to) {
        TitleHelper::scriptMap.at("Timer").script(preset, title.timing(from, to), &title.scene);
    }

    TitleScene title;
};

TEST_F(TimerScript, MakesOnlyTheTimersItemAndRunsItsClock) {
    Overlay::Preset preset;
    preset.items = {textElement("Text", 0, 0), timerElement(100, 100)};
    build(preset, 1000, 5000);
    ASSERT_EQ(title.scene.items().size(), 1);
    auto* timer = dynamic_cast<QGraphicsTextItem*>(title.scene.items().first());
    ASSERT_NE(timer, nullptr);
    title.showTime(3500);
    EXPECT_EQ(timer->document()->toPlainText(), "00:00:02:500");
}

TEST_F(TimerScript, MakesNothingForAnEmptyWindow) {
    Overlay::Preset preset;
    preset.items = {timerElement(100, 100)};
    build(preset, 3000, 3000);
    EXPECT_TRUE(title.scene.items().isEmpty());
}

// Rebuilding a scene deletes the old one: its clock updaters go with it.
TEST_F(TimerScript, LeavesNothingBehindWhenTheSceneGoes) {
    Overlay::Preset preset;
    preset.items = {timerElement(100, 100)};
    auto scene = std::make_unique<QGraphicsScene>(0, 0, 1280, 720);
    TitleHelper::scriptMap.at("Timer").script(preset, title.timing(0, 5000), scene.get());
    ASSERT_EQ(scene->items().size(), 1);
    auto* item = dynamic_cast<QGraphicsObject*>(scene->items().first());
    auto* updater = item->findChild<Korvel::Util::TimeUpdater*>();
    ASSERT_NE(updater, nullptr);
    QPointer<Korvel::Util::TimeUpdater> watched(updater);
    scene.reset();
    EXPECT_TRUE(watched.isNull());
}

}  // namespace
