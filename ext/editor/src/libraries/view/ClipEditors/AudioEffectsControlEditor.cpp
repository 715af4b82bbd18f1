#include "view/ClipEditors/AudioEffectsControlEditor.h"

#include <interface/EditorCollection/CollectionID.h>
#include <interface/Effect/Id.h>
#include <interface/Serialize/Cloner.h>

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// The catalogue's audio effects share one group, and so one place on a clip.
bool isCatalogueAudio(const Effect::Object& effect) { return effect.uniqueId == Effect::Group::GroupAudio; }

}  // namespace

AudioEffectsControlEditor::AudioEffectsControlEditor(QWidget* parent)
    : PubSub::Agent("AudioEffectsControlEditor"),
      ClipEditor(parent, Timeline::Clip::Audio, "AudioEffectsControlEditor"),
      list_(new QListWidget(this)),
      container_(new EditorCollection::Container<Effect::Object>) {
    list_->setObjectName("presets");
    list_->addItem(QString());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    connect(list_, &QListWidget::currentRowChanged, this, [this] { requestApply(); });
    retranslate();
    container_->collectionId = EditorCollection::CollectionID::EFFECTS_AUDIO;
    doAdd(container_, false);
}

AudioEffectsControlEditor::~AudioEffectsControlEditor() {
    // The collection's owner takes the container over and frees it on
    // removal; one that nobody took stays the panel's own.
    if (collectionIsObserved(container_)) {
        doRemove(container_);
    } else {
        delete container_;
    }
}

void AudioEffectsControlEditor::retranslate() {
    setHeaderText(tr("Audio effects"));
    list_->item(0)->setText(tr("None"));
    for (std::size_t i = 0; i < presets_.size(); ++i)
        list_->item(static_cast<int>(i) + 1)->setText(tr(presets_[i]->tag.c_str()));
}

bool AudioEffectsControlEditor::isApplied() const { return anyEffect(isCatalogueAudio); }

void AudioEffectsControlEditor::itemsChanged(const EditorCollection::Container<Effect::Object>* container) {
    const QSignalBlocker quiet(list_);
    const int row = list_->currentRow();
    presets_.assign(container->items.begin(), container->items.end());
    while (list_->count() > 1)
        delete list_->takeItem(list_->count() - 1);
    for (const Effect::Object* preset : presets_)
        list_->addItem(tr(preset->tag.c_str()));
    list_->setCurrentRow(std::min(row, list_->count() - 1));
}

void AudioEffectsControlEditor::clear() {
    edits().removeEffects(clips(), isCatalogueAudio);
    select(0);
}

void AudioEffectsControlEditor::load() {
    const Effect::Object* effect = shownEffect(isCatalogueAudio);
    const auto found = std::find_if(presets_.begin(), presets_.end(),
                                    [&](const Effect::Object* preset) { return effect && preset->tag == effect->tag; });
    select(found == presets_.end() ? 0 : static_cast<int>(found - presets_.begin()) + 1);
}

void AudioEffectsControlEditor::apply() {
    const int row = list_->currentRow();
    if (row <= 0 || row > static_cast<int>(presets_.size())) {
        edits().removeEffects(clips(), isCatalogueAudio);
        return;
    }
    const Effect::Object* preset = presets_[row - 1];
    Serialize::Cloner cloner;
    bool applied = false;
    edits().replaceEffects(clips(), isCatalogueAudio, [&]() -> const Effect::Object* {
        applied = true;
        return cloner.clone(preset);
    });
    if (applied)
        PubSub::publish(Statistics::AudioEffectAppliedNotification(preset->tag));
}

void AudioEffectsControlEditor::reset() { select(0); }

void AudioEffectsControlEditor::select(int row) {
    const QSignalBlocker quiet(list_);
    list_->setCurrentRow(row);
}
