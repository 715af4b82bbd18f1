#pragma once

#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtWidgets/QFrame>

class QShortcut;
class QKeySequence;
class QVBoxLayout;

namespace TileGrid {

class Scene;

// Lays out a grid widget's form: the frame, named `frameName`, holds only
// `view`, named `viewName`, edge to edge. The frame's layout.
QVBoxLayout* layOutForm(QFrame* frame, const char* frameName, QWidget* view, const char* viewName);

// The frame of a tile grid: forwards to its scene and carries the keyboard
// shortcuts of the grid (select all; Delete, Backspace and Ctrl+Backspace
// remove the selection).
class Widget : public QFrame {
    Q_OBJECT

public:
    explicit Widget(QWidget* parent);
    ~Widget() override;

    void setSupportedFileExtensions(const QSet<QString>& patterns);
    // Publishes every path at the end.
    void addFiles(const QStringList& paths);
    bool hasSelection() const;

public slots:
    void selectAll();
    void removeSelected();

signals:
    void selectionChanged();

protected:
    // Takes the scene that the subclass made for its form's view.
    void attach(Scene* scene);
    // A shortcut on this frame for its children too.
    QShortcut* addShortcut(const QKeySequence& keys);

private:
    Scene* scene_ = nullptr;
};

}  // namespace TileGrid
