#include <appaids/ActionParser.h>
#include <appaids/HotkeyActionHandler.h>

#include <QtWidgets/QAction>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

using Korvel::App::ActionParser;
using Korvel::App::HotkeyActionHandler;
using Korvel::App::HotkeyTable;
using Keys = QList<QKeySequence>;

Keys standard(QKeySequence::StandardKey key) { return QKeySequence::keyBindings(key); }
Keys one(int key) { return {QKeySequence(key)}; }

TEST(HotkeyActionHandler, BuiltInTableHoldsTheGeneralCommandsWithThePlatformsStandardKeys) {
    const std::pair<const char*, Keys> cases[] = {
        {"open", standard(QKeySequence::Open)},
        {"new", standard(QKeySequence::New)},
        {"save", standard(QKeySequence::Save)},
        {"saveAs", one(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"cut", standard(QKeySequence::Cut)},
        {"copy", standard(QKeySequence::Copy)},
        {"paste", standard(QKeySequence::Paste)},
        {"delete", standard(QKeySequence::Delete)},
        {"undo", standard(QKeySequence::Undo)},
        {"redo", standard(QKeySequence::Redo)},
        {"preferences", standard(QKeySequence::Preferences)},
        {"quit", standard(QKeySequence::Quit)},
        {"hide", one(Qt::CTRL | Qt::Key_H)},
        {"hideOther", one(Qt::CTRL | Qt::ALT | Qt::Key_H)},
        {"playpause", one(Qt::Key_Space)},
        {"help", one(Qt::Key_F1)},
        {"zoomIn", standard(QKeySequence::ZoomIn) + one(Qt::CTRL | Qt::Key_Equal)},
        {"zoomOut", standard(QKeySequence::ZoomOut)},
        {"selectAll", standard(QKeySequence::SelectAll)},
        {"print", standard(QKeySequence::Print)},
    };
    HotkeyActionHandler handler;
    const HotkeyTable& table = handler.GetDefaultHotkeys();
    EXPECT_EQ(table.size(), int(std::size(cases)));
    for (const auto& [tag, keys] : cases)
        EXPECT_EQ(table.value(QString::fromLatin1(tag)), keys) << tag;
    // Standard keys as Qt resolves them here: Ctrl+O, Ctrl+S, ...
    EXPECT_EQ(table.value(QStringLiteral("save")).value(0), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(table.value(QStringLiteral("zoomIn")).last(), QKeySequence(QStringLiteral("Ctrl+=")));
    EXPECT_EQ(handler.GetHotkeys(), table);
    EXPECT_EQ(handler.GetTags(), QStringList{QStringLiteral("hotkeyTag")});
}

TEST(HotkeyActionHandler, ParsedActionsGetTheSequencesOfTheirTagFromTheTableHandedIn) {
    QWidget window;
    const auto action = [&window](const char* tag, const char* context = nullptr) {
        auto* made = new QAction(&window);
        if (tag)
            made->setProperty("hotkeyTag", QString::fromLatin1(tag));
        if (context)
            made->setProperty("hotkeyContextTag", QString::fromLatin1(context));
        made->setShortcut(QKeySequence(QStringLiteral("F9")));
        window.addAction(made);
        return made;
    };
    QAction* split = action("split", "application");
    QAction* save = action("save");
    QAction* unknown = action("noSuchTag");
    QAction* untagged = action(nullptr);

    auto* handler = new HotkeyActionHandler();
    HotkeyTable table = handler->GetDefaultHotkeys();
    table.insert(QStringLiteral("split"), one(Qt::CTRL | Qt::Key_B) + one(Qt::Key_S));
    handler->SetDefaultHotkeys(table);
    EXPECT_EQ(handler->GetHotkeys(), table);
    ActionParser parser;
    parser.AddHandler(handler);
    parser.Parse(&window);

    EXPECT_EQ(split->shortcuts(), one(Qt::CTRL | Qt::Key_B) + one(Qt::Key_S));
    EXPECT_EQ(split->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_EQ(save->shortcuts(), standard(QKeySequence::Save));
    EXPECT_EQ(save->shortcutContext(), Qt::WindowShortcut);
    // The handler gives nothing to a tag it does not know, nor to no tag.
    EXPECT_EQ(unknown->shortcut(), QKeySequence(QStringLiteral("F9")));
    EXPECT_EQ(untagged->shortcut(), QKeySequence(QStringLiteral("F9")));
    ASSERT_EQ(parser.GetHandlers().size(), 1u);
    EXPECT_EQ(parser.GetHandlers().front(), handler);
}

}  // namespace
