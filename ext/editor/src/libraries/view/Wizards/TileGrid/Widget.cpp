#include "view/Wizards/TileGrid/Widget.h"

#include "view/Wizards/TileGrid/Scene.h"

#include <QtGui/QKeySequence>
#include <QtWidgets/QShortcut>
#include <QtWidgets/QVBoxLayout>

namespace TileGrid {

QVBoxLayout* layOutForm(QFrame* frame, const char* frameName, QWidget* view, const char* viewName) {
    if (frame->objectName().isEmpty())
        frame->setObjectName(QString::fromLatin1(frameName));
    frame->resize(963, 402);
    frame->setWindowTitle(QString());
    frame->setLineWidth(0);
    auto* layout = new QVBoxLayout(frame);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    view->setObjectName(QString::fromLatin1(viewName));
    layout->addWidget(view);
    return layout;
}

Widget::Widget(QWidget* parent) : QFrame(parent) {}

Widget::~Widget() {
    // The scene goes with the frame's children, after this part of the
    // frame; its last selection change must not reach it.
    if (scene_)
        disconnect(scene_, nullptr, this, nullptr);
}

void Widget::attach(Scene* scene) {
    scene_ = scene;
    connect(scene, &QGraphicsScene::selectionChanged, this, &Widget::selectionChanged);
    connect(addShortcut(QKeySequence::SelectAll), &QShortcut::activated, this, &Widget::selectAll);
    connect(addShortcut(QKeySequence::Delete), &QShortcut::activated, this, &Widget::removeSelected);
    connect(addShortcut(QKeySequence(Qt::Key_Backspace)), &QShortcut::activated, this, &Widget::removeSelected);
    connect(addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Backspace)), &QShortcut::activated, this,
            &Widget::removeSelected);
}

QShortcut* Widget::addShortcut(const QKeySequence& keys) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    return shortcut;
}

void Widget::setSupportedFileExtensions(const QSet<QString>& patterns) {
    scene_->setSupportedFileExtensions(patterns);
}

void Widget::addFiles(const QStringList& paths) {
    scene_->addFiles(paths, -1);
}

bool Widget::hasSelection() const {
    return scene_->hasSelection();
}

void Widget::selectAll() {
    scene_->selectAll();
}

void Widget::removeSelected() {
    scene_->removeSelected();
}

}  // namespace TileGrid
