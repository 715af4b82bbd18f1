#pragma once

#include "PiPEditor.h"

#include <memory>

// The canvas editor of a video on the overlay video track placed freely in
// the frame: the placement is its picture-in-picture effect's transform.
// The picture is the clip's own frame at the playhead at the project's
// frame size, taken again 100 ms after the playhead moves in the clip.
class PictureInPictureEditor : public PiPEditor {
    Q_OBJECT
public:
    explicit PictureInPictureEditor(QObject* parent = nullptr);
    ~PictureInPictureEditor() override;

    // A video clip with a free picture-in-picture effect.
    bool accepts(const Timeline::Clip* clip) const override;

    // Takes the clip's picture at the playhead again.
    virtual void updatePixmap();

protected:
    void loadItems(const Timeline::Clip* clip) override;
    void playheadMoved() override;
    QTransform placementOf(const Timeline::Clip* clip) const override;
    std::function<void(Timeline::Clip&)> placementChange(const Timeline::Clip* clip,
                                                         const QTransform& placement) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
