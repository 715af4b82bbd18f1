#pragma once

#include <QtCore/QObject>
#include <QtCore/QStack>
#include <QtWidgets/QUndoCommand>

#include <vector>

// Undo history whose commands have already been applied when pushed. Later
// commands can be grouped into transactions, nested to any depth: a commit
// makes the innermost one a single command of the level around it, a
// rollback undoes and forgets it. While a transaction is open, undo, redo
// and their queries concern that transaction alone. GUI thread only.
//
// The stack owns every command pushed on it.
class KUndoStack : public QObject {
    Q_OBJECT

public:
    // The commands of one committed transaction, undone and redone as one.
    // Owns the commands it holds.
    class TransactionCommand : public QUndoCommand {
    public:
        TransactionCommand() = default;
        ~TransactionCommand() override;

        void undo() override;
        void redo() override;

        // Takes ownership; commands run in the order they were appended.
        void append(QUndoCommand* command);
        bool isEmpty() const { return commands_.empty(); }

    private:
        std::vector<QUndoCommand*> commands_;
    };

    explicit KUndoStack(QObject* parent = nullptr);
    ~KUndoStack() override;

    // Takes ownership of an applied command without running it; drops the
    // current level's redo history.
    void push(QUndoCommand* command);

    bool canUndo() const;
    bool canRedo() const;

    // Commands of the outer stack's undo list, 0 the oldest; null outside.
    int count() const;
    QUndoCommand* command(int index);

    void removeUndoCommands();
    void removeRedoCommands();

    // The innermost open transaction, or this stack when none is open.
    KUndoStack* currentStack();

public slots:
    void undo();
    void redo();
    void startTransaction();
    void commitTransaction();
    void rollbackTransaction();
    // Empties the outer stack's lists; open transactions stay as they are.
    void clear();

private:
    const KUndoStack* currentLevel() const;
    // Deletes the commands of a list, top first.
    static void deleteAll(QStack<QUndoCommand*>& commands);

    QStack<QUndoCommand*> undoList_;
    QStack<QUndoCommand*> redoList_;
    // One level per open transaction, the innermost on top; children of this
    // stack.
    QStack<KUndoStack*> transactions_;
};
