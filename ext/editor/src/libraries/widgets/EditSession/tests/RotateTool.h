#pragma once

#include "../ModelEditor.h"
#include "../SceneEditor.h"
#include "../SceneSizeDelegates.h"
#include <stagetools/SceneHelper.h>

#include <interface/Effect/Id.h>
#include <interface/Effect/Transpose.h>
#include <interface/Message/View.h>
#include <interface/Timeline/Clip.h>
#include <qtaids/ExclusiveClient.h>

#include <QtWidgets/QGraphicsScene>

#include <memory>
#include <vector>

inline const Effect::Transpose* transposeOf(const Timeline::Clip* clip) {
    for (const Effect::Object* effect : clip->effects)
        if (effect->id == Effect::Id::Transpose)
            return static_cast<const Effect::Transpose*>(effect);
    return nullptr;
}

// A rotation tool: its control is an angle, which it loads from the clip's
// rotation effect and applies back to the clip; its scene shows the clip
// as it is. It keeps the rotations it makes, unless the clip's owner takes
// them over with the change (`handOver`), as the timeline controller does.
class RotateTool : public Message::View<Timeline::Clip> {
public:
    explicit RotateTool(bool handOver = false)
        : PubSub::Agent("RotateTool"),
          model([](const ModelEditor::Clips& clips, const Timeline::Object*) { return clips.size() == 1; },
                [](ModelEditor::Clips& clips, const Timeline::Object*) {
                    for (auto it = clips.begin(); it != clips.end();)
                        it = (*it)->file ? std::next(it) : clips.erase(it);
                }),
          scene(model, model.session()),
          handOver_(handOver) {
        scene.setSceneHelper(&helper);
        scene.setSceneSizeDelegate(clipSizeDelegate({}));
        QObject::connect(&scene, &AbstractEditor::load, [this] { onLoad(); });
        QObject::connect(&scene, &AbstractEditor::apply, [this] { onApply(); });
        QObject::connect(&scene, &AbstractEditor::reset, [this] { angle = 0; });
    }

    const Timeline::Clip* clip() const { return *model.session()->clips.begin(); }

    void onLoad() {
        observe(clip());
        const Effect::Transpose* transpose = transposeOf(clip());
        angle = transpose ? static_cast<int>(transpose->angle) : 0;
        scene.sceneClient()->use();
    }

    void onApply() {
        auto effect = std::make_unique<Effect::Transpose>();
        effect->angle = angle;
        auto chain = change(clip());
        const Effect::Transpose* old = transposeOf(clip());
        if (old)
            chain->removeEffect(old);
        chain->effects.push_back(effect.get());
        if (handOver_)
            effect.release();
        else
            made.push_back(std::move(effect));
    }

    SceneHelper helper{new QGraphicsScene, nullptr};
    ModelEditor model;
    SceneEditor scene;
    int angle = 0;
    std::vector<std::unique_ptr<Effect::Transpose>> made;

private:
    bool handOver_;
};
