#pragma once

#include "CanvasEditor.h"

#include <vector>

class QGraphicsObject;

// Edits a title, callout or sticker clip on the canvas: each element of its
// preset becomes the provider's edit item (text, timer, shape or video
// picture) over the composition's frame, a timer showing its clock at the
// playhead; the user moves them, and types into texts in place. An apply stores the changed items back into a copy
// of the preset, which replaces the clip's.
class OverlayPresetEditor : public CanvasEditor {
    Q_OBJECT
public:
    explicit OverlayPresetEditor(QObject* parent = nullptr);
    ~OverlayPresetEditor() override;

    // A clip with an overlay preset.
    bool accepts(const Timeline::Clip* clip) const override;

    // The edit item of the preset's element at `index`; null when none.
    QGraphicsObject* itemOf(int index) const;

protected:
    void loadItems(const Timeline::Clip* clip) override;
    void unloadItems() override;
    std::function<void(Timeline::Clip&)> storedChange(const Timeline::Clip* clip) const override;
    bool gestureOngoing() const override;
    void playheadMoved() override;

private:
    struct Loaded {
        int index;
        int type;
        QGraphicsObject* item;
        bool changed;
    };
    void changedItem(QGraphicsObject* item);
    // Writes the clock at the playhead into the timers, which is no edit.
    void showClocks(const Timeline::Clip* clip);

    std::vector<Loaded> items_;
    bool showingClocks_ = false;
};
