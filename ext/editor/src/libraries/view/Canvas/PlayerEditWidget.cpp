#include "PlayerEditWidget.h"

#include "OverlayPresetEditor.h"
#include "PictureInPictureEditor.h"

#include <qtaids/ExclusiveClient.h>
#include <qtaids/ExclusiveService.h>

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <vector>

struct PlayerEditWidget::Impl {
    explicit Impl(PlayerEditWidget* owner) : stack(new QStackedWidget(owner)) {}

    std::vector<CanvasEditor*> editors() { return {&overlay, &pip}; }

    ExclusiveService service;
    QStackedWidget* stack;
    // The bar of each registered client; the stack owns the bars.
    QMap<ExclusiveClient*, QPointer<QWidget>> widgets;
    OverlayPresetEditor overlay;
    PictureInPictureEditor pip;
};

PlayerEditWidget::PlayerEditWidget(QWidget* parent) : QWidget(parent), impl_(std::make_unique<Impl>(this)) {
    setObjectName(QStringLiteral("playerEditWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(impl_->stack);
    connect(&impl_->service, &ExclusiveService::holderChanged, this, &PlayerEditWidget::showHolder);
    for (CanvasEditor* editor : impl_->editors()) {
        editor->setPlayerService(&impl_->service);
        connect(editor, &CanvasEditor::editStarted, this, &PlayerEditWidget::editStarted);
        connect(editor, &CanvasEditor::editRestarted, this, &PlayerEditWidget::editRestarted);
        connect(editor, &CanvasEditor::editFinished, this, &PlayerEditWidget::editFinished);
        connect(editor, &CanvasEditor::undoRequested, this, &PlayerEditWidget::undoRequested);
    }
    setVisible(false);
}

PlayerEditWidget::~PlayerEditWidget() {
    // The editors, going after this, give the edit area back: the widget
    // is no longer there to hear it.
    disconnect(&impl_->service, nullptr, this, nullptr);
    for (CanvasEditor* editor : impl_->editors())
        disconnect(editor, nullptr, this, nullptr);
}

void PlayerEditWidget::setTimeline(const Timeline::Object* timeline) {
    for (CanvasEditor* editor : impl_->editors())
        editor->setTimeline(timeline);
}

void PlayerEditWidget::setPlayback(const Playback::Object* playback) {
    for (CanvasEditor* editor : impl_->editors())
        editor->setPlayback(playback);
}

void PlayerEditWidget::setSceneHelper(SceneHelper* scene) {
    for (CanvasEditor* editor : impl_->editors())
        editor->setSceneHelper(scene);
}

void PlayerEditWidget::registerClient(ExclusiveClient* client, QWidget* widget) {
    if (!client)
        return;
    client->setService(&impl_->service);
    if (widget)
        impl_->stack->addWidget(widget);
    impl_->widgets[client] = widget;
    connect(client, &QObject::destroyed, this, [this, client] { impl_->widgets.remove(client); });
    if (client->isInUse())
        showHolder(client);
}

ExclusiveService* PlayerEditWidget::editArea() const { return &impl_->service; }

CanvasEditor* PlayerEditWidget::currentEditor() const {
    for (CanvasEditor* editor : impl_->editors())
        if (editor->clip())
            return editor;
    return nullptr;
}

CanvasEditor* PlayerEditWidget::overlayEditor() const { return &impl_->overlay; }
CanvasEditor* PlayerEditWidget::pipEditor() const { return &impl_->pip; }

void PlayerEditWidget::edit(const Timeline::Clip* clip) {
    for (CanvasEditor* editor : impl_->editors())
        if (editor->accepts(clip)) {
            editor->edit(clip);
            return;
        }
}

void PlayerEditWidget::showHolder(ExclusiveClient* holder) {
    // Nobody holding the area leaves nothing to show either.
    QWidget* widget = holder ? impl_->widgets.value(holder).data() : nullptr;
    if (widget)
        impl_->stack->setCurrentWidget(widget);
    setVisible(widget != nullptr);
}
