// The keyboard shortcuts dialog over the application's action parser with
// the real hotkey handlers: the first sequence of each tag, in the
// platform's notation, where the later handler decides; read only.
#include "dialogs/HotkeyDialog.h"

#include <util/ReelmontHotkeys.h>

#include <appaids/ActionParser.h>
#include <appaids/HotkeyActionHandler.h>
#include <appshell/Application.h>

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

using Korvel::App::HotkeyTable;

class HotkeyDialogTest : public testing::Test {
protected:
    void SetUp() override {
        parser.AddHandler(new Korvel::App::PlatformActionHandler());
        parser.AddHandler(ReelmontHotkeys::createHandler());
        Korvel::App::Application::instance().SetActionParser(&parser);
    }
    void TearDown() override { Korvel::App::Application::instance().SetActionParser(nullptr); }

    static QString native(const char* keys) {
        return QKeySequence(QString::fromLatin1(keys)).toString(QKeySequence::NativeText);
    }
    static QString shown(const HotkeyDialog& dialog, const char* edit) {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(edit))->text();
    }

    Korvel::App::ActionParser parser;
};

TEST_F(HotkeyDialogTest, RowsShowTheFirstSequenceThatTheApplicationBindsToTheirTag) {
    const struct {
        const char* label;
        const char* labelText;
        const char* edit;
        QString keys;
    } rows[] = {
        {"label_2", "Add Media Files...", "openLineEdit", QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText)},
        {"label_3", "New Project", "newLineEdit", QKeySequence(QKeySequence::New).toString(QKeySequence::NativeText)},
        {"label_4", "Open Project...", "openProjectLineEdit", native("Ctrl+F")},
        {"label_5", "Save Project", "saveLineEdit", QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText)},
        {"label_6", "Save Project As...", "saveAsLineEdit", native("Ctrl+Shift+S")},
        {"label_8", "Split Clip", "splitLineEdit", native("Ctrl+B")},
        {"label_9", "Insert Freeze Frame", "freezeLineEdit", native("Ctrl+E")},
        {"label", "Add Keyframe", "addKeyFrameLineEdit", native("Ctrl+T")},
        {"label_11", "Toggle Full Screen View", "fullscreenLineEdit", native("Ctrl+Shift+F")},
        {"label_12", "Skip Forward by 0.5 Seconds", "forwardLineEdit", native("Ctrl+Shift+Right")},
        {"label_13", "Skip Backward by 0.5 Seconds", "backwardLineEdit", native("Ctrl+Shift+Left")},
        {"label_14", "Next Frame", "nextFrameLineEdit", native("Ctrl+Right")},
        {"label_15", "Previous Frame", "prevFrameLineEdit", native("Ctrl+Left")},
    };
    HotkeyDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Keyboard Shortcuts"));
    for (const auto& row : rows) {
        const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(row.label));
        ASSERT_NE(label, nullptr) << row.label;
        EXPECT_EQ(label->text(), QString::fromLatin1(row.labelText));
        EXPECT_EQ(shown(dialog, row.edit), row.keys) << row.edit;
        EXPECT_FALSE(row.keys.isEmpty()) << row.edit;
    }
    EXPECT_EQ(shown(dialog, "saveLineEdit"), QStringLiteral("Ctrl+S"));
}

TEST_F(HotkeyDialogTest, ALaterHandlerDecidesAndATagWithSeveralSequencesShowsTheFirst) {
    auto* later = new Korvel::App::HotkeyActionHandler();
    HotkeyTable table;
    table.insert(QStringLiteral("split"), {QKeySequence(QStringLiteral("F5")), QKeySequence(QStringLiteral("F6"))});
    later->SetDefaultHotkeys(table);
    parser.AddHandler(later);
    HotkeyDialog dialog(nullptr);
    EXPECT_EQ(shown(dialog, "splitLineEdit"), QStringLiteral("F5"));
    EXPECT_EQ(shown(dialog, "freezeLineEdit"), native("Ctrl+E")) << "tags the later handler lacks stay";
}

TEST_F(HotkeyDialogTest, TheUserCannotChangeARowAndOkClosesTheDialogWithoutEffect) {
    HotkeyDialog dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.minimumSize(), dialog.size());
    EXPECT_EQ(dialog.maximumSize(), dialog.size());
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("splitLineEdit"));
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    const QString before = edit->text();
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, QStringLiteral("x"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), before);
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(static_cast<const Korvel::App::HotkeyActionHandler*>(parser.GetHandlers()[1])->GetHotkeys().value(
                  QStringLiteral("split")),
              QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+B"))});
}

}  // namespace
