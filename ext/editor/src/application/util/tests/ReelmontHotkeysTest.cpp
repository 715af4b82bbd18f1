#include "util/ReelmontHotkeys.h"

#include <appaids/HotkeyActionHandler.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Korvel::App::HotkeyTable;

TEST(ReelmontHotkeys, EditorTableBindsTheEditingAndPlaybackCommands) {
    const std::pair<const char*, const char*> cases[] = {
        {"split", "Ctrl+B"},          {"openProject", "Ctrl+F"},       {"nextFrame", "Ctrl+Right"},
        {"prevFrame", "Ctrl+Left"},   {"fullscreen", "Ctrl+Shift+F"},  {"forward", "Ctrl+Shift+Right"},
        {"backward", "Ctrl+Shift+Left"}, {"freeze", "Ctrl+E"},         {"addKeyFrame", "Ctrl+T"},
    };
    HotkeyTable table = ReelmontHotkeys::hotkeys();
    EXPECT_EQ(table.size(), int(std::size(cases)));
    for (const auto& [tag, keys] : cases)
        EXPECT_EQ(table.value(QString::fromLatin1(tag)), QList<QKeySequence>{QKeySequence(QString::fromLatin1(keys))})
            << tag;
    // Each call gives a table of its own.
    table.remove(QStringLiteral("split"));
    EXPECT_EQ(ReelmontHotkeys::hotkeys().size(), int(std::size(cases)));
}

TEST(ReelmontHotkeys, HandlerHoldsTheBuiltInAndTheEditorTablesTogether) {
    const std::unique_ptr<Korvel::App::HotkeyActionHandler> handler(ReelmontHotkeys::createHandler());
    EXPECT_EQ(handler->parent(), nullptr);
    const HotkeyTable& united = handler->GetHotkeys();
    const HotkeyTable builtIn = handler->GetDefaultHotkeys();
    const HotkeyTable editor = ReelmontHotkeys::hotkeys();
    EXPECT_EQ(united.size(), 29);
    EXPECT_EQ(united.size(), builtIn.size() + editor.size()) << "the tables share no tag";
    for (const HotkeyTable* part : {&builtIn, &editor})
        for (auto it = part->begin(); it != part->end(); ++it)
            EXPECT_EQ(united.value(it.key()), it.value()) << it.key().toStdString();
}

}  // namespace
