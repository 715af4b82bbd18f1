#pragma once

#include "view/ClipEditors/ClipEditor.h"

#include <interface/EditorCollection/View.h>
#include <interface/Effect/Object.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Statistics/Messages.h>

#include <vector>

class QListWidget;

// The audio effects panel of audio clips: the catalogue's audio presets
// (the collection "EffectsAudio", which the panel follows through a
// container of its own) in a list headed by "None". Picking a preset puts
// a copy of it on the clips in place of their catalogue audio effect and
// reports the preset to the usage statistics; "None" takes the effect off.
class AudioEffectsControlEditor : public ClipEditor,
                                  public EditorCollection::View<Effect::Object>,
                                  public PubSub::Publisher<Statistics::AudioEffectAppliedNotification> {
    Q_OBJECT
public:
    explicit AudioEffectsControlEditor(QWidget* parent);
    ~AudioEffectsControlEditor() override;

    void retranslate() override;
    bool isApplied() const override;

    // The collection's items changed: the list follows them.
    void itemsChanged(const EditorCollection::Container<Effect::Object>* container) override;

public slots:
    void load() override;
    void apply() override;
    void reset() override;
    void clear() override;

private:
    void select(int row);

    QListWidget* list_;
    EditorCollection::Container<Effect::Object>* container_;
    // The preset of each row after "None".
    std::vector<const Effect::Object*> presets_;
};
