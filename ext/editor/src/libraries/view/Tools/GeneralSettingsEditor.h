#pragma once

#include "AbstractTimelineTool.h"

#include <memory>

// The general properties of one clip: its duration, fades, speed and
// reversed play, with the opacity of a video clip (mode 1) or the volume
// and loudness normalization of an audio clip (mode 2). Each change of a
// control is one undoable change of the timeline or of the clip. The
// reverse and normalize boxes carry their usage events.
class GeneralSettingsEditor : public AbstractTimelineTool {
    Q_OBJECT
public:
    enum Mode { Video = 1, Audio = 2 };

    GeneralSettingsEditor(int mode, QWidget* parent = nullptr);
    ~GeneralSettingsEditor() override;

    void retranslate() override;
    // Whether the clip differs from a new clip in any of the panel's fields.
    bool isApplied() const override;
    // One clip of the panel's kind.
    bool canAccept(const std::set<const Timeline::Clip*>& clips) const override;

public slots:
    // Gives the clip the values of a new clip, in one change of each kind.
    void clear() override;
    void load() override;
    void apply() override;
    void reset() override;

private:
    // The fields of a new clip, while no clip of the panel's kind is edited,
    // with `duration` as the length; none for 0.
    void showNoClip(long long duration);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
