// The window's actions get their shortcuts from the application's hotkey
// handler, the editor's table joined to the framework's: each tagged action
// holds its tag's sequences, application-wide where tagged so, and a key
// press runs the action; the Keyboard Shortcuts entry shows the bindings.
#include "MainWindowFixture.h"

#include <dialogs/HotkeyDialog.h>
#include <view/Player/PlayerControlPanel.h>
#include <view/Player/PlayerView.h>
#include <view/Timeline/Items/ClipItem.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>
#include <view/Timeline/tests/ContextMenuReader.h>
#include <util/ReelmontHotkeys.h>

#include <appaids/ActionParser.h>
#include <appaids/HotkeyActionHandler.h>
#include <appshell/Application.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Device/Output.h>
#include <interface/Playback/Object.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>
#include <MediaFixtures.h>
#include <VideoWindowCounter.h>

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QShortcut>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace MainWindowTests {
namespace {

class HotkeysTest : public ParsedMainWindowFixture {
protected:
    void SetUp() override {
        parser.AddHandler(new Korvel::App::PlatformActionHandler());
        handler = ReelmontHotkeys::createHandler();
        parser.AddHandler(handler);
        ParsedMainWindowFixture::SetUp();
    }

    QAction* action(const char* name) const { return child<QAction>(name); }

    // Two clips on the main track at least, the first chosen alone with a
    // click in its middle, where the playhead goes.
    void chooseFirstOfTwo() {
        while (timeline()->trackTiming(TrackTypes::MainVideo).size() < 2)
            addClip(clip());
        const Timeline::Clip* first = timeline()->trackTiming(TrackTypes::MainVideo).begin()->second;
        clickClip(first);
        ASSERT_TRUE(TestSupport::pumpUntil([&] {
            const std::set<const Timeline::Clip*>& chosen = timeline()->selection->items;
            return chosen.count(first) == 1 && chosen.size() < timeline()->clips.size();
        }));
        child<TimelineWidget>("timeline")->setFocus();
    }

    Korvel::App::HotkeyActionHandler* handler = nullptr;
};

TEST_F(HotkeysTest, EveryTaggedActionOfTheFormHoldsTheSequencesOfItsTag) {
    const Korvel::App::HotkeyTable& table = handler->GetHotkeys();
    int tagged = 0;
    QList<QAction*> menuActions;
    for (const QMenu* menu : child<QMenuBar>("menubar")->findChildren<QMenu*>())
        menuActions += menu->actions();
    for (QAction* action : menuActions) {
        const QString tag = action->property("hotkeyTag").toString();
        if (tag.isEmpty())
            continue;
        ++tagged;
        ASSERT_TRUE(table.contains(tag)) << tag.toStdString();
        EXPECT_EQ(action->shortcuts(), table.value(tag)) << tag.toStdString();
        const bool applicationWide = action->property("hotkeyContextTag").toString() == QLatin1String("application");
        EXPECT_EQ(action->shortcutContext(), applicationWide ? Qt::ApplicationShortcut : Qt::WindowShortcut)
            << tag.toStdString();
    }
    EXPECT_GE(tagged, 20);
    EXPECT_EQ(action("actionSplit")->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    EXPECT_EQ(action("actionGoForward")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Right")));
    EXPECT_EQ(action("actionGoForward")->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_EQ(action("actionSaveProjectAs")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    EXPECT_TRUE(action("actionKeyboardShortcuts")->shortcut().isEmpty()) << "an untagged action keeps none";
    // The timeline's commands show their keys in its context menu too, but
    // for the keys its widget owns itself (Del, Ctrl+T).
    const QSet<QString> whole = {"split", "copy", "cut", "paste", "freeze"};
    int held = 0;
    for (QAction* command : child<TimelineWidget>("timeline")->menuActions()) {
        const QString tag = command->property("hotkeyTag").toString();
        if (tag.isEmpty())
            continue;
        for (const QKeySequence& key : command->shortcuts())
            EXPECT_TRUE(table.value(tag).contains(key)) << tag.toStdString();
        if (whole.contains(tag)) {
            EXPECT_EQ(command->shortcuts(), table.value(tag)) << tag.toStdString();
            ++held;
        }
    }
    EXPECT_EQ(held, whole.size());
}

TEST_F(HotkeysTest, AShortcutKeyPressOnTheWindowRunsItsAction) {
    // A frame step needs a clip to step in, the playhead at its start.
    addClip(clip());
    ASSERT_TRUE(lengthBecomes(3000));
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return QApplication::activeWindow() == window.get(); }));
    const struct {
        const char* action;
        QKeySequence keys;
    } rows[] = {
        {"actionOpenProject", QKeySequence(QStringLiteral("Ctrl+F"))},
        {"actionSaveProjectAs", QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
        {"actionNextFrame", QKeySequence(QStringLiteral("Ctrl+Right"))},
    };
    for (const auto& row : rows) {
        QSignalSpy triggered(action(row.action), &QAction::triggered);
        // The file dialogs of open and save-as are cancelled.
        answerFiles({QString()});
        fileDialog = Shown();
        const int key = row.keys[0];
        QTest::keyClick(window.get(), Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
        TestSupport::settle();
        EXPECT_EQ(triggered.count(), 1) << row.action;
    }
    EXPECT_TRUE(provider().projectPath().isEmpty());
}

// What a key of the table does: runs the window's action of that name,
// zooms the timeline, or one of the timeline's own commands; on this
// platform some tags name no command of the program.
enum class Does { Action, ZoomIn, ZoomOut, SelectAll, Remove, TimelineKey, FullScreen, Nothing };

struct TableRow {
    const char* tag;
    Does does;
    const char* action;
};

// In an order in which each command finds what it needs: a selected clip,
// the playhead inside it, something to undo, then to redo, and a copy to paste.
const TableRow tableRows[] = {
    {"open", Does::Action, "actionAddMediaFile"},
    {"openProject", Does::Action, "actionOpenProject"},
    {"save", Does::Action, "actionSaveProject"},
    {"saveAs", Does::Action, "actionSaveProjectAs"},
    {"new", Does::Action, "actionNewProject"},
    {"playpause", Does::Action, "actionPlayPause"},
    {"nextFrame", Does::Action, "actionNextFrame"},
    {"prevFrame", Does::Action, "actionPrevFrame"},
    {"forward", Does::Action, "actionGoForward"},
    {"backward", Does::Action, "actionGoBackward"},
    {"zoomIn", Does::ZoomIn, nullptr},
    {"zoomOut", Does::ZoomOut, nullptr},
    {"selectAll", Does::SelectAll, nullptr},
    {"copy", Does::Action, "actionCopy"},
    {"paste", Does::Action, "actionPaste"},
    {"undo", Does::Action, "actionUndo"},
    {"redo", Does::Action, "actionRedo"},
    {"split", Does::Action, "actionSplit"},
    {"freeze", Does::Action, "actionFreeze_frame"},
    {"cut", Does::Action, "actionCut"},
    {"delete", Does::Remove, nullptr},
    {"addKeyFrame", Does::TimelineKey, nullptr},
    {"help", Does::Action, "actionHelpTopics"},
    {"preferences", Does::Action, "actionPreferences"},
    {"fullscreen", Does::FullScreen, "actionToggleFullScreen"},
    {"hide", Does::Nothing, nullptr},
    {"hideOther", Does::Nothing, nullptr},
    {"print", Does::Nothing, nullptr},
    {"quit", Does::Action, "action_Quit"},
};

TEST_F(HotkeysTest, EveryKeyOfTheTableDoesItsCommandThroughTheWindow) {
    const Korvel::App::HotkeyTable table = handler->GetHotkeys();
    QSet<QString> covered;
    for (const TableRow& row : tableRows)
        covered.insert(QString::fromLatin1(row.tag));
    ASSERT_EQ(covered, QSet<QString>(table.keyBegin(), table.keyEnd())) << "a row for each tag of the table";

    window->setTestMode(true);
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return QApplication::activeWindow() == window.get(); }));
    // Every dialog a command opens is cancelled.
    QTimer dismisser;
    QObject::connect(&dismisser, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    dismisser.start(5);
    const QList<QAction*> everyAction = window->findChildren<QAction*>();
    auto* timelineWidget = child<TimelineWidget>("timeline");
    auto* player = child<PlayerControlPanel>("playerControlPanel");

    for (const TableRow& row : tableRows) {
        for (const QKeySequence& keys : table.value(QString::fromLatin1(row.tag))) {
            const std::string name = std::string(row.tag) + " " + keys.toString().toStdString();
            chooseFirstOfTwo();
            if (HasFatalFailure())
                return;
            // Redo finds a step undone.
            if (row.does == Does::Action && QLatin1String(row.action) == QLatin1String("actionRedo") &&
                !child<QAction>("actionRedo")->isEnabled())
                child<QAction>("actionUndo")->trigger();

            std::vector<std::unique_ptr<QSignalSpy>> spies;
            for (QAction* action : everyAction)
                spies.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));
            std::vector<std::unique_ptr<QSignalSpy>> owned;
            for (QShortcut* shortcut : timelineWidget->findChildren<QShortcut*>())
                if (shortcut->key() == keys)
                    owned.push_back(std::make_unique<QSignalSpy>(shortcut, &QShortcut::activated));
            const int scale = child<QSlider>("scaleSlider")->value();
            const int clips = clipCount();

            pressKeys(keys);

            QStringList triggered;
            for (std::size_t i = 0; i < spies.size(); ++i)
                if (!spies[i]->isEmpty())
                    triggered << everyAction[static_cast<int>(i)]->objectName();
            switch (row.does) {
            case Does::Action:
            case Does::FullScreen:
                EXPECT_EQ(triggered, QStringList{QString::fromLatin1(row.action)}) << name;
                break;
            case Does::ZoomIn:
            case Does::ZoomOut:
                EXPECT_EQ(child<QSlider>("scaleSlider")->value(), scale + (row.does == Does::ZoomIn ? 1 : -1)) << name;
                break;
            case Does::SelectAll:
                EXPECT_EQ(timeline()->selection->items.size(), timeline()->clips.size()) << name;
                break;
            case Does::Remove:
                EXPECT_TRUE(TestSupport::pumpUntil([&] { return clipCount() < clips; })) << name;
                break;
            case Does::TimelineKey:
                ASSERT_FALSE(owned.empty()) << name;
                EXPECT_EQ(owned.front()->count(), 1) << name;
                break;
            case Does::Nothing:
                EXPECT_TRUE(triggered.isEmpty()) << name << ": " << triggered.join(", ").toStdString();
                break;
            }
            if (row.does == Does::FullScreen) {
                EXPECT_TRUE(TestSupport::pumpUntil([&] { return child<PlayerView>("playerView")->videoDevice()->fullScreen; }));
                player->exitFullScreen();
                EXPECT_TRUE(TestSupport::pumpUntil([&] { return !child<PlayerView>("playerView")->videoDevice()->fullScreen; }));
                QApplication::setActiveWindow(window.get());
            }
            if (player->playback() && player->playback()->state == Playback::Object::Playing)
                player->stop();
            if (QString::fromLatin1(row.tag) == QLatin1String("quit")) {
                EXPECT_TRUE(TestSupport::pumpUntil([&] { return !window->isVisible(); })) << name;
            }
        }
    }
}

// The player's keys where the picture is watched away from the main
// window: in full screen and in the free player.
struct PlayerKeyRow {
    const char* tag;
    // The playhead's move from 1 s; 0 for a start of the playback.
    int move;
};

const PlayerKeyRow playerKeyRows[] = {
    {"playpause", 0}, {"nextFrame", 1}, {"prevFrame", -1}, {"forward", 1}, {"backward", -1},
};

TEST_F(HotkeysTest, ThePlayersKeysWorkInFullScreenAndInTheFreePlayer) {
    addClip(clip(4));
    ASSERT_TRUE(lengthBecomes(4000));
    auto* player = child<PlayerControlPanel>("playerControlPanel");
    auto* view = child<PlayerView>("playerView");
    const auto playhead = [&] { return timeline()->composition->marker->position; };
    const auto playing = [&] { return player->playback() && player->playback()->state == Playback::Object::Playing; };
    const struct {
        const char* name;
        // Takes the picture there; the window it is shown in.
        std::function<QWidget*()> enter;
        std::function<void()> leave;
    } places[] = {
        {"full screen",
         [&]() -> QWidget* {
             pressKeys(QKeySequence(QStringLiteral("Ctrl+Shift+F")));
             TestSupport::pumpUntil([&] { return view->videoDevice()->fullScreen; });
             for (QWidget* top : QApplication::topLevelWidgets())
                 if (top->isVisible() && top->isFullScreen())
                     return top;
             return nullptr;
         },
         [&] { player->exitFullScreen(); }},
        {"the free player",
         [&]() -> QWidget* {
             QTest::mouseClick(player->findChild<QToolButton*>(QStringLiteral("freestandingButton")), Qt::LeftButton);
             TestSupport::settle();
             return child<QWidget>("freeStandingPlayer");
         },
         [&] {
             if (QWidget* free = child<QWidget>("freeStandingPlayer"))
                 free->close();
         }},
    };
    const Korvel::App::HotkeyTable table = handler->GetHotkeys();
    for (const auto& place : places)
        for (const PlayerKeyRow& row : playerKeyRows) {
            const QKeySequence keys = table.value(QString::fromLatin1(row.tag)).value(0);
            const std::string name = std::string(row.tag) + " " + keys.toString().toStdString() + " in " + place.name;
            QWidget* shownIn = place.enter();
            ASSERT_NE(shownIn, nullptr) << name;
            seek(1000);
            // The picture shows the frame of 1 s (numbered from 0) where it went.
            ASSERT_TRUE(TestSupport::pumpUntil([] {
                const int drawn = Korvel::Test::CounterDrawn(Korvel::Test::FindVideoWindow());
                return drawn == 29 || drawn == 30;
            })) << name;
            QApplication::setActiveWindow(shownIn);
            ASSERT_TRUE(TestSupport::pumpUntil([&] { return QApplication::activeWindow() == shownIn; })) << name;
            const int key = keys[0];
            QTest::keyClick(shownIn->windowHandle(), Qt::Key(key & ~Qt::KeyboardModifierMask),
                            Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
            if (row.move == 0) {
                EXPECT_TRUE(TestSupport::pumpUntil([&] { return playing(); })) << name << ": the playback starts";
                QTest::keyClick(shownIn->windowHandle(), Qt::Key(key & ~Qt::KeyboardModifierMask),
                                Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
                EXPECT_TRUE(TestSupport::pumpUntil([&] { return !playing(); })) << name << ": and pauses again";
            } else {
                EXPECT_TRUE(TestSupport::waitUntil(
                    [&] { return row.move > 0 ? playhead() > 1000 : playhead() < 1000; }, std::chrono::seconds(5)))
                    << name << ": the playhead moves, at " << playhead();
            }
            if (playing())
                player->stop();
            place.leave();
            TestSupport::settle();
            QApplication::setActiveWindow(window.get());
        }
}

// The entries of a menu and its sub-menus that show a key.
QList<QAction*> entriesWithKeys(const QMenu* menu) {
    QList<QAction*> entries;
    for (QAction* entry : menu->actions()) {
        if (!entry->isVisible() || entry->isSeparator())
            continue;
        if (entry->menu())
            entries += entriesWithKeys(entry->menu());
        else if (!entry->shortcut().isEmpty())
            entries << entry;
    }
    return entries;
}

TEST_F(HotkeysTest, EveryKeyTheTimelinesMenuShowsDoesItsEntryThere) {
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return QApplication::activeWindow() == window.get(); }));
    TimelineScene* scene = child<TimelineWidget>("timeline")->timelineScene();
    QGraphicsView* view = scene->views().front();
    chooseFirstOfTwo();
    if (HasFatalFailure())
        return;
    const Timeline::Clip* first = timeline()->trackTiming(TrackTypes::MainVideo).begin()->second;

    // The user opens the menu on the chosen clip and reads it.
    QList<QAction*> shown;
    QStringList texts;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = entriesWithKeys(menu);
            for (QAction* entry : shown)
                texts << entry->text() + " " + entry->shortcut().toString();
            menu->close();
        }
    });
    const QPoint at = view->mapFromScene(scene->clipItem(first)->sceneBoundingRect().center());
    QContextMenuEvent open(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &open);
    TestSupport::settle();
    ASSERT_GE(shown.size(), 4) << texts.join(", ").toStdString();

    const QList<QAction*> everyAction = window->findChildren<QAction*>();
    QList<QKeySequence> timelinesOwn;
    for (const QShortcut* shortcut :
         child<TimelineWidget>("timeline")->findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly))
        timelinesOwn << shortcut->key();
    for (QAction* entry : shown) {
        const QString tag = entry->property("hotkeyTag").toString();
        for (const QKeySequence& keys : entry->shortcuts()) {
            const std::string name = (entry->text() + " " + keys.toString()).toStdString();
            chooseFirstOfTwo();
            if (HasFatalFailure())
                return;
            const Timeline::Clip* chosen = timeline()->trackTiming(TrackTypes::MainVideo).begin()->second;
            std::vector<std::unique_ptr<QSignalSpy>> spies;
            for (QAction* action : everyAction)
                spies.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));
            pressKeys(keys);
            QStringList ran;
            for (std::size_t i = 0; i < spies.size(); ++i)
                if (!spies[i]->isEmpty() && everyAction[static_cast<int>(i)]->property("hotkeyTag").toString() == tag)
                    ran << everyAction[static_cast<int>(i)]->objectName();
            if (timelinesOwn.contains(keys)) {
                // The timeline's own key does the command through its shortcut.
                EXPECT_TRUE(ran.isEmpty()) << name << ": " << ran.join(", ").toStdString() << " ran besides";
                if (tag == QLatin1String("delete")) {
                    EXPECT_EQ(timeline()->clips.count(chosen), 0u) << name << ": the chosen clip is deleted";
                }
            } else {
                EXPECT_EQ(ran.size(), 1) << name << ": the key runs the command of the tag \"" << tag.toStdString()
                                         << "\"";
            }
        }
    }

    // A tool named with an "&" shows it in the Edit Item menus.
    for (const QMenu* tools : {child<QMenu>("menuEditItem"), child<TimelineWidget>("timeline")->toolMenu()}) {
        QStringList named;
        for (const QAction* entry : tools->actions())
            if (entry->text().contains(QLatin1String("Put accent")))
                named << entry->text();
        EXPECT_EQ(named, QStringList{QStringLiteral("Censor && Put accent")}) << tools->objectName().toStdString();
    }
}

// The menus of a video clip and of a sound on the timeline show the key of
// each edit entry, Delete's too, as the running handler binds it.
TEST_F(HotkeysTest, TheClipAndSoundMenusShowTheKeyOfEachEditEntry) {
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return QApplication::activeWindow() == window.get(); }));
    addClip(clip());
    addClip(QString::fromStdString(Korvel::Test::Fixture("tone.wav")));
    TimelineScene* scene = child<TimelineWidget>("timeline")->timelineScene();
    QGraphicsView* view = scene->views().front();
    const Korvel::App::HotkeyTable& table = handler->GetHotkeys();
    const struct {
        const char* entry;
        const char* tag;
    } entries[] = {{"Copy", "copy"}, {"Cut", "cut"}, {"Paste", "paste"}, {"Split", "split"}, {"Delete", "delete"}};
    for (const TrackTypes::TrackType track : {TrackTypes::MainVideo, TrackTypes::MainAudio}) {
        const auto placed = timeline()->trackTiming(track);
        ASSERT_FALSE(placed.empty()) << track;
        TimelineScene::ClipItem* item = scene->clipItem(placed.begin()->second);
        ASSERT_NE(item, nullptr) << track;
        view->ensureVisible(item, 0, 0);
        TestSupport::settle();
        QMap<QString, QKeySequence> keys;
        ASSERT_TRUE(TimelineViewTests::withContextMenu(*view, item->sceneBoundingRect().center(),
                                                       [&keys](QMenu& menu) { keys = TimelineViewTests::shownKeys(menu); }))
            << track;
        for (const auto& entry : entries) {
            ASSERT_TRUE(keys.contains(entry.entry)) << track << ": " << entry.entry;
            EXPECT_FALSE(keys.value(entry.entry).isEmpty()) << track << ": " << entry.entry;
            EXPECT_EQ(keys.value(entry.entry), table.value(entry.tag).value(0)) << track << ": " << entry.entry;
        }
    }
}

TEST_F(HotkeysTest, KeyboardShortcutsShowsWhatTheRunningHandlerBinds) {
    Korvel::App::HotkeyTable table = handler->GetHotkeys();
    table.insert(QStringLiteral("split"), {QKeySequence(QStringLiteral("F5")), QKeySequence(QStringLiteral("F6"))});
    handler->SetDefaultHotkeys(table);
    bool shown = false;
    whenModal<HotkeyDialog>([&](HotkeyDialog& dialog) {
        shown = true;
        const auto text = [&dialog](const char* edit) {
            return dialog.findChild<QLineEdit*>(QString::fromLatin1(edit))->text();
        };
        EXPECT_EQ(text("splitLineEdit"), QStringLiteral("F5"));
        EXPECT_EQ(text("fullscreenLineEdit"), QKeySequence(QStringLiteral("Ctrl+Shift+F")).toString(QKeySequence::NativeText));
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    action("actionKeyboardShortcuts")->trigger();
    TestSupport::settle();
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace MainWindowTests
