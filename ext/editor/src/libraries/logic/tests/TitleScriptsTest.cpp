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
