#include "util/KUndoStack.h"

KUndoStack::TransactionCommand::~TransactionCommand() {
    for (QUndoCommand* command : commands_)
        delete command;
}

void KUndoStack::TransactionCommand::undo() {
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it)
        (*it)->undo();
}

void KUndoStack::TransactionCommand::redo() {
    for (QUndoCommand* command : commands_)
        command->redo();
}

void KUndoStack::TransactionCommand::append(QUndoCommand* command) {
    commands_.push_back(command);
}

KUndoStack::KUndoStack(QObject* parent) : QObject(parent) {}

KUndoStack::~KUndoStack() {
    deleteAll(undoList_);
    deleteAll(redoList_);
    // Open transactions are children and go with this object, each deleting
    // its commands without undoing them.
}

void KUndoStack::deleteAll(QStack<QUndoCommand*>& commands) {
    while (!commands.isEmpty())
        delete commands.pop();
}

KUndoStack* KUndoStack::currentStack() {
    return transactions_.isEmpty() ? this : transactions_.top();
}

const KUndoStack* KUndoStack::currentLevel() const {
    return transactions_.isEmpty() ? this : transactions_.top();
}

void KUndoStack::push(QUndoCommand* command) {
    KUndoStack* level = currentStack();
    level->undoList_.push(command);
    deleteAll(level->redoList_);
}

void KUndoStack::undo() {
    KUndoStack* level = currentStack();
    if (level->undoList_.isEmpty())
        return;
    QUndoCommand* command = level->undoList_.pop();
    level->redoList_.push(command);
    command->undo();
}

void KUndoStack::redo() {
    KUndoStack* level = currentStack();
    if (level->redoList_.isEmpty())
        return;
    QUndoCommand* command = level->redoList_.pop();
    level->undoList_.push(command);
    command->redo();
}

bool KUndoStack::canUndo() const {
    return !currentLevel()->undoList_.isEmpty();
}

bool KUndoStack::canRedo() const {
    return !currentLevel()->redoList_.isEmpty();
}

void KUndoStack::startTransaction() {
    transactions_.push(new KUndoStack(this));
}

void KUndoStack::commitTransaction() {
    if (transactions_.isEmpty())
        return;
    KUndoStack* closed = transactions_.pop();
    auto* grouped = new TransactionCommand;
    for (QUndoCommand* command : closed->undoList_)
        grouped->append(command);
    closed->undoList_.clear();
    if (grouped->isEmpty())
        delete grouped;
    else
        push(grouped);
    delete closed;
}

void KUndoStack::rollbackTransaction() {
    if (transactions_.isEmpty())
        return;
    KUndoStack* closed = transactions_.pop();
    while (closed->canUndo())
        closed->undo();
    delete closed;
}

void KUndoStack::clear() {
    deleteAll(undoList_);
    deleteAll(redoList_);
}

int KUndoStack::count() const {
    return undoList_.size();
}

QUndoCommand* KUndoStack::command(int index) {
    return index >= 0 && index < undoList_.size() ? undoList_.at(index) : nullptr;
}

void KUndoStack::removeUndoCommands() {
    deleteAll(undoList_);
}

void KUndoStack::removeRedoCommands() {
    deleteAll(redoList_);
}
