#include "view/ClipEditors/StabilizeControlEditor.h"

#include <interface/Media/File.h>
#include <interface/Types/String.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

StabilizeControlEditor::StabilizeControlEditor(QWidget* parent)
    : PubSub::Agent("StabilizeControlEditor"),
      ClipEditor(parent, Timeline::Clip::Video, "StabilizeControlEditor"),
      stabilize_(new QPushButton(this)),
      state_(new QLabel(this)) {
    stabilize_->setObjectName("stabilize");
    state_->setObjectName("state");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(state_);
    layout->addWidget(stabilize_);
    connect(stabilize_, &QPushButton::clicked, this, [this] { requestApply(); });
    retranslate();
}

StabilizeControlEditor::~StabilizeControlEditor() = default;

void StabilizeControlEditor::retranslate() {
    setHeaderText(tr("Stabilization"));
    stabilize_->setText(tr("Stabilize"));
    showState();
}

bool StabilizeControlEditor::isApplied() const {
    const Timeline::Clip* clip = currentClip();
    return clip && clip->stabilization;
}

bool StabilizeControlEditor::canAccept(const Clips& clips) const {
    return clips.size() == 1 && (*clips.begin())->file->path && !(*clips.begin())->file->path->isEmpty();
}

void StabilizeControlEditor::clear() {
    if (isApplied())
        request(false);
}

void StabilizeControlEditor::load() { showState(); }

void StabilizeControlEditor::apply() { request(true); }

void StabilizeControlEditor::reset() { showState(); }

void StabilizeControlEditor::request(bool stabilize) {
    const Timeline::Clip* clip = currentClip();
    if (!clip)
        return;
    Timeline::ClipStabilizeRequest message(clip);
    message.stabilize = stabilize;
    PubSub::publish(message);
}

void StabilizeControlEditor::showState() {
    state_->setText(isApplied() ? tr("The clip is stabilized.") : tr("The clip is not stabilized."));
}
