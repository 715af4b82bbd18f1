// The window's actions get their shortcuts from the application's hotkey
// handler, the editor's table joined to the framework's: each tagged action
// holds its tag's sequences, application-wide where tagged so, and a key
// press runs the action; the Keyboard Shortcuts entry shows the bindings.
#include "MainWindowFixture.h"

#include <dialogs/HotkeyDialog.h>
#include <view/Timeline/TimelineWidget.h>
#include <util/ReelmontHotkeys.h>

#include <appaids/ActionParser.h>
#include <appaids/HotkeyActionHandler.h>
#include <appshell/Application.h>

#include <EventLoop.h>

#include <QtCore/QSet>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>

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
