#include <util/KUndoStack.h>

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// A command that writes every undo, redo and deletion into a shared log.
class LoggedCommand : public QUndoCommand {
public:
    LoggedCommand(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    ~LoggedCommand() override { log_.push_back("delete " + name_); }
    void undo() override { log_.push_back("undo " + name_); }
    void redo() override { log_.push_back("redo " + name_); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// Runs a script of words on a stack: a capital letter pushes a command of
// that name; the other words call the stack operation of that name.
void run(KUndoStack& stack, const std::vector<std::string>& script, std::vector<std::string>& log) {
    for (const std::string& word : script) {
        if (word == "undo")
            stack.undo();
        else if (word == "redo")
            stack.redo();
        else if (word == "start")
            stack.startTransaction();
        else if (word == "commit")
            stack.commitTransaction();
        else if (word == "rollback")
            stack.rollbackTransaction();
        else if (word == "clear")
            stack.clear();
        else if (word == "removeUndo")
            stack.removeUndoCommands();
        else if (word == "removeRedo")
            stack.removeRedoCommands();
        else if (word == "mark")
            log.push_back("--");
        else
            stack.push(new LoggedCommand(word, log));
    }
}

struct Script {
    const char* name;
    std::vector<std::string> setup;
    // Only what the script after "mark" writes into the log.
    std::vector<std::string> log;
    bool canUndo;
    bool canRedo;
    int count;
};

std::vector<std::string> afterMark(const std::vector<std::string>& log) {
    std::vector<std::string> tail;
    bool marked = false;
    for (const std::string& line : log) {
        if (marked)
            tail.push_back(line);
        marked = marked || line == "--";
    }
    return tail;
}

TEST(KUndoStackTest, ScriptsGiveTheirCallsAndState) {
    const Script scripts[] = {
        {"push runs nothing", {"mark", "A"}, {}, true, false, 1},
        {"undo then redo of one command", {"A", "mark", "undo", "redo"}, {"undo A", "redo A"}, true, false, 1},
        {"undo and redo on empty lists do nothing", {"mark", "undo", "redo"}, {}, false, false, 0},
        {"push drops the redo history", {"A", "B", "undo", "mark", "C"}, {"delete B"}, true, false, 2},
        {"committed transaction undoes newest first",
         {"start", "A", "B", "C", "commit", "mark", "undo"},
         {"undo C", "undo B", "undo A"},
         false,
         true,
         0},
        {"committed transaction redoes oldest first",
         {"start", "A", "B", "C", "commit", "undo", "mark", "redo"},
         {"redo A", "redo B", "redo C"},
         true,
         false,
         1},
        {"commit with commands empties the enclosing redo list",
         {"X", "undo", "start", "A", "mark", "commit"},
         {"delete X"},
         true,
         false,
         1},
        {"commit without commands keeps the enclosing redo list",
         {"X", "undo", "mark", "start", "commit"},
         {},
         false,
         true,
         0},
        {"rollback undoes newest first and deletes",
         {"X", "start", "A", "B", "mark", "rollback"},
         {"undo B", "undo A", "delete A", "delete B"},
         true,
         false,
         1},
        {"rollback deletes undone commands of the level as well",
         {"start", "A", "B", "undo", "mark", "rollback"},
         {"undo A", "delete A", "delete B"},
         false,
         false,
         0},
        {"rollback leaves the enclosing redo list as it was",
         {"X", "undo", "start", "A", "mark", "rollback"},
         {"undo A", "delete A"},
         false,
         true,
         0},
        {"command undone inside a transaction is deleted at commit",
         {"start", "A", "B", "undo", "mark", "commit", "undo"},
         {"delete B", "undo A"},
         false,
         true,
         0},
        {"undo inside an empty transaction leaves the outer stack alone",
         {"X", "start", "mark", "undo", "redo"},
         {},
         false,
         false,
         1},
        {"nested commit becomes one command of the enclosing transaction",
         {"start", "A", "start", "B", "C", "commit", "D", "commit", "mark", "undo", "redo"},
         {"undo D", "undo C", "undo B", "undo A", "redo A", "redo B", "redo C", "redo D"},
         true,
         false,
         1},
        {"inner commit undoes as one step inside the enclosing transaction",
         {"start", "A", "start", "B", "C", "commit", "mark", "undo"},
         {"undo C", "undo B"},
         true,
         true,
         0},
        {"rollback of the outer transaction undoes the committed inner one",
         {"start", "A", "start", "B", "commit", "mark", "rollback"},
         {"undo B", "undo A", "delete A", "delete B"},
         false,
         false,
         0},
        {"inner rollback keeps the enclosing transaction",
         {"start", "A", "start", "B", "mark", "rollback", "commit", "undo"},
         {"undo B", "delete B", "undo A"},
         false,
         true,
         0},
        {"commit and rollback without a transaction do nothing",
         {"A", "undo", "mark", "commit", "rollback"},
         {},
         false,
         true,
         0},
        {"clear empties the outer lists newest first and keeps the transaction",
         {"A", "B", "C", "undo", "start", "T", "mark", "clear", "commit"},
         {"delete B", "delete A", "delete C"},
         true,
         false,
         1},
        {"removeUndoCommands keeps the redo list",
         {"A", "B", "undo", "mark", "removeUndo"},
         {"delete A"},
         false,
         true,
         0},
        {"removeRedoCommands keeps the undo list",
         {"A", "B", "undo", "mark", "removeRedo"},
         {"delete B"},
         true,
         false,
         1},
    };
    for (const Script& script : scripts) {
        std::vector<std::string> log;
        {
            KUndoStack stack(nullptr);
            run(stack, script.setup, log);
            EXPECT_EQ(afterMark(log), script.log) << script.name;
            EXPECT_EQ(stack.canUndo(), script.canUndo) << script.name;
            EXPECT_EQ(stack.canRedo(), script.canRedo) << script.name;
            EXPECT_EQ(stack.count(), script.count) << script.name;
        }
        // Whatever the script left, the stack's end deletes every command once.
        std::vector<std::string> deletions;
        for (const std::string& line : log)
            if (line.rfind("delete ", 0) == 0)
                deletions.push_back(line);
        std::vector<std::string> pushed;
        for (const std::string& word : script.setup)
            if (!word.empty() && std::isupper(static_cast<unsigned char>(word[0])))
                pushed.push_back("delete " + word);
        std::sort(deletions.begin(), deletions.end());
        std::sort(pushed.begin(), pushed.end());
        EXPECT_EQ(deletions, pushed) << script.name;
    }
}

TEST(KUndoStackTest, DestructionDeletesWithoutUndoing) {
    std::vector<std::string> log;
    {
        KUndoStack stack(nullptr);
        run(stack, {"A", "B", "undo", "start", "C", "start", "D"}, log);
        log.clear();
    }
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 2),
              (std::vector<std::string>{"delete A", "delete B"}))
        << "outer undo list, then its redo list";
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("undo", 0) == 0; }), 0);
}

TEST(KUndoStackTest, CommandIndexesTheOuterUndoListFromTheOldest) {
    std::vector<std::string> log;
    KUndoStack stack(nullptr);
    run(stack, {"A", "B"}, log);
    QUndoCommand* oldest = stack.command(0);
    QUndoCommand* newest = stack.command(1);
    ASSERT_NE(oldest, nullptr);
    ASSERT_NE(newest, nullptr);
    const struct {
        int index;
        QUndoCommand* expected;
    } rows[] = {{-1, nullptr}, {0, oldest}, {1, newest}, {2, nullptr}};
    for (const auto& row : rows)
        EXPECT_EQ(stack.command(row.index), row.expected) << "index " << row.index;

    log.clear();
    oldest->undo();
    EXPECT_EQ(log, (std::vector<std::string>{"undo A"}));

    run(stack, {"start", "C"}, log);
    EXPECT_EQ(stack.count(), 2) << "count concerns the outer stack while a transaction is open";
}

TEST(KUndoStackTest, CurrentStackIsTheInnermostLevel) {
    KUndoStack stack(nullptr);
    EXPECT_EQ(stack.currentStack(), &stack);

    stack.startTransaction();
    KUndoStack* outer = stack.currentStack();
    ASSERT_NE(outer, &stack);
    EXPECT_EQ(outer->parent(), &stack);
    stack.startTransaction();
    KUndoStack* inner = stack.currentStack();
    EXPECT_NE(inner, outer);

    QPointer<KUndoStack> innerAlive(inner);
    stack.commitTransaction();
    EXPECT_TRUE(innerAlive.isNull()) << "a closed level is destroyed";
    EXPECT_EQ(stack.currentStack(), outer);
    stack.rollbackTransaction();
    EXPECT_EQ(stack.currentStack(), &stack);
}

TEST(KUndoStackTest, TransactionCommandRunsItsCommandsInOrder) {
    std::vector<std::string> log;
    {
        KUndoStack::TransactionCommand group;
        group.append(new LoggedCommand("A", log));
        group.append(new LoggedCommand("B", log));
        group.redo();
        group.undo();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"redo A", "redo B", "undo B", "undo A", "delete A", "delete B"}));
}

}  // namespace
