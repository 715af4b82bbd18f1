#include "MainWindowFixture.h"

#include <MainWindow/MainWindowForm.h>

#include <appshell/StyleSheets.h>
#include <appshell/UrlKeys.h>
#include <view/Timeline/TimelineWidget.h>

#include <EventLoop.h>

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <map>

namespace MainWindowTests {
namespace {

using FormTest = MainWindowFixture;

// The object names of a menu's entries, "-" for a separator.
QStringList entries(const QMenu* menu) {
    QStringList names;
    for (const QAction* action : menu->actions())
        names << (action->isSeparator() ? QStringLiteral("-")
                  : action->menu()      ? action->menu()->objectName()
                                        : action->objectName());
    return names;
}

TEST_F(FormTest, TheMenusHoldTheirEntriesInOrder) {
    const std::map<QString, QStringList> menus = {
        {"menuFile",
         {"actionAddMediaFile", "-", "actionSaveMovieToMediaFile", "-", "actionNewProject", "actionFilmMaker",
          "actionOpenProject", "menuRecentProjects", "-", "actionSaveProject", "actionSaveProjectAs", "-",
          "actionExit"}},
        {"menuEdit",
         {"actionUndo", "actionRedo", "-", "actionDelete", "actionCopy", "actionCut", "actionPaste", "-",
          "menuEditItem", "-", "actionSplit", "actionFreeze_frame", "-"}},
        {"menuPlayback",
         {"actionPlayPause", "-", "actionToggleFullScreen", "actionGoForward", "actionGoBackward", "-",
          "actionNextFrame", "actionPrevFrame"}},
        {"menuSettings", {"menuLanguage", "actionPreferences"}},
        {"menuExport", {"actionExportVideo", "actionExportAudio", "-", "actionShareToYoutube"}},
        {"menuHelp",
         {"actionHelpTopics", "actionFAQ", "actionKeyboardShortcuts", "-", "actionKorvelOnVKontakte",
          "actionKorvelOnOdnoklassniki", "actionKorvelOnFacebook", "actionKorvelOnInstagram",
          "actionKorvelOnYoutube", "-", "actionGetMoreKorvelPrograms", "-", "actionVisitHomepage",
          "actionCheckForUpdates", "-", "actionAbout"}},
        {"menuMacOSMenu",
         {"action_About", "-", "action_CheckForUpdates", "-", "menuLanguage_mac", "action_Preferences", "-",
          "action_Hide", "action_Hide_Others", "-", "action_Quit"}},
    };
    for (const auto& [name, expected] : menus) {
        auto* menu = child<QMenu>(name.toLatin1().constData());
        ASSERT_NE(menu, nullptr) << name.toStdString();
        EXPECT_EQ(entries(menu), expected) << name.toStdString();
    }
    QStringList bar;
    for (const QAction* action : child<QMenuBar>("menubar")->actions())
        bar << action->menu()->objectName();
    EXPECT_EQ(bar, (QStringList{"menuMacOSMenu", "menuFile", "menuEdit", "menuPlayback", "menuSettings", "menuExport",
                                "menuHelp"}));
}

TEST_F(FormTest, LinuxShowsTheWindowsItemsAndHidesTheApplicationMenu) {
    EXPECT_FALSE(child<QMenu>("menuMacOSMenu")->menuAction()->isVisible());
    EXPECT_TRUE(child<QMenu>("menuSettings")->menuAction()->isVisible());
    for (const char* name : {"actionExit", "actionCheckForUpdates", "actionAbout"})
        EXPECT_TRUE(child<QAction>(name)->isVisible()) << name;
    EXPECT_EQ(child<QMenu>("menuMacOSMenu")->property("platformTag").toString(), "mac");
    EXPECT_EQ(child<QMenu>("menuSettings")->property("platformTag").toString(), "win");
}

// The links handler turns a tag without a source part into the key of the
// menu's links; each must be a key of the table.
TEST_F(FormTest, EveryLinkTagNamesAMenuLink) {
    std::set<std::string> keys;
    for (const auto& entry : Korvel::g_UrlKeysMap)
        keys.insert(entry.second);
    int links = 0;
    for (const QAction* action : window->findChildren<QAction*>()) {
        const QString tag = action->property("linkTag").toString();
        if (tag.isEmpty())
            continue;
        ++links;
        EXPECT_EQ(keys.count(tag.toStdString() + "_menu"), 1u) << action->objectName().toStdString();
        EXPECT_TRUE(action->shortcut().isEmpty());
    }
    EXPECT_EQ(links, 9);
}

TEST_F(FormTest, RetranslatingKeepsEveryObjectAndItsTags) {
    Ui_MainWindow form;
    QMainWindow bare;
    bare.setObjectName(QStringLiteral("Named"));
    form.setupUi(&bare);
    EXPECT_EQ(bare.objectName(), "Named");
    const int objects = bare.findChildren<QObject*>().size();
    form.retranslateUi(&bare);
    form.retranslateUi(&bare);
    EXPECT_EQ(bare.findChildren<QObject*>().size(), objects);
    EXPECT_EQ(form.actionFreeze_frame->property("condition").toString(), "freeze");
    EXPECT_EQ(form.actionSaveProject->property("hotkeyTag").toString(), "save");
    EXPECT_EQ(form.menuRecentProjects->property("condition").toString(), "projectActions");
    EXPECT_EQ(form.exportButton->text(), "Export");
    EXPECT_EQ(form.stackedSaveState->currentWidget(), form.pageSaveStateEmpty);
    EXPECT_EQ(window->objectName(), "MainWindow");
}

TEST_F(FormTest, TheScaleSliderAndTheTimelineZoomFollowEachOther) {
    auto* slider = child<QSlider>("scaleSlider");
    auto* timeline = child<TimelineWidget>("timeline");
    EXPECT_EQ(slider->maximum(), timeline->scalesCount() - 1);
    EXPECT_EQ(slider->value(), timeline->defaultScale());
    const int start = slider->value();
    QTest::mouseClick(child<QToolButton>("zoomIn"), Qt::LeftButton);
    EXPECT_NE(slider->value(), start);
    const int zoomed = slider->value();
    QTest::mouseClick(child<QToolButton>("zoomOut"), Qt::LeftButton);
    EXPECT_EQ(slider->value(), start);
    slider->setValue(zoomed);
    EXPECT_FALSE(slider->toolTip().isEmpty());
    QTest::mouseClick(child<QToolButton>("zoomOut"), Qt::LeftButton);
    EXPECT_EQ(slider->value(), start) << "the slider moved the timeline's zoom";
}

// The status strip's picture buttons have no text: the program's style
// sheet draws their pictures, dark strokes on the light strip.
TEST_F(FormTest, TheStripsPictureButtonsShowTheirPictures) {
    Korvel::App::ApplyStyleSheet();
    for (const char* name : {"zoomOut", "zoomIn", "projectSettingsButton"}) {
        auto* button = child<QToolButton>(name);
        ASSERT_TRUE(button->text().isEmpty()) << name;
        const QImage shot = button->grab().toImage();
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                dark += qGray(shot.pixel(x, y)) < 110;
        EXPECT_GT(dark, 8) << name << " shows no picture";
    }
    qApp->setStyleSheet(QString());
}

// The pixels of `area` in `shot` whose grey level `test` accepts.
template <typename Test>
int count(const QImage& shot, const QRect& area, Test test) {
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            found += test(qGray(shot.pixel(x, y)));
    return found;
}

// The player's time shows in light text on the bar's dark background, and
// the strip's project settings stand apart from their label.
TEST_F(FormTest, TheTimeAndTheProjectSettingsReadClearly) {
    Korvel::App::ApplyStyleSheet();
    auto* panel = child<QWidget>("playerControlPanel");
    auto* time = panel->findChild<QLabel*>(QStringLiteral("timeDisplay"));
    ASSERT_FALSE(time->text().isEmpty());
    const QImage bar = panel->grab().toImage();
    const QRect area = time->geometry();
    EXPECT_GT(count(bar, area, [](int grey) { return grey > 200; }), 20) << "the time's text shows";
    EXPECT_GT(count(bar, area, [](int grey) { return grey < 80; }), area.width() * area.height() / 2)
        << "on a dark bar";

    auto* label = child<QLabel>("labelProjectSettings");
    auto* value = child<QLabel>("projectSettings");
    ASSERT_FALSE(value->text().isEmpty());
    QWidget* strip = label->parentWidget();
    const QImage shot = strip->grab().toImage();
    const int labelEnd = label->x() + label->fontMetrics().horizontalAdvance(label->text());
    int firstInk = labelEnd;
    const QRect row(0, label->y(), 1, label->height());
    while (firstInk < shot.width() &&
           count(shot, row.translated(firstInk, 0), [](int grey) { return grey < 128; }) == 0)
        ++firstInk;
    EXPECT_GE(firstInk - labelEnd, label->fontMetrics().horizontalAdvance(QLatin1Char(' ')))
        << "the value starts a space after the label";
    qApp->setStyleSheet(QString());
}

}  // namespace
}  // namespace MainWindowTests
