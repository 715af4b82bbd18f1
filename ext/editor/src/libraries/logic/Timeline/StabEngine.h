#pragma once

#include <logic/Timeline/Controller.h>

#include <interface/Stabilization/Object.h>
#include <interface/Timeline/Messages.h>

#include <QtCore/QString>

#include <deque>
#include <map>
#include <vector>

namespace Timeline {

// Puts clips onto stabilized copies of their media, and back onto the
// unstabilized files: each request opens its file, and once files have
// opened every waiting clip (and its linked audio) is replaced by a clip on
// the new file in the same place, its source timing and envelopes mapped
// between the two files. Each timeline gets one change for the files of its
// requests, whichever timeline's file opened first.
class Controller::StabEngine {
public:
    // One clip waiting for its file: the request's settings, with the paths
    // held as texts.
    struct StabSourceDesc {
        StabSourceDesc(const Timeline::Clip* clip, const Stabilization::Object* settings);

        const Timeline::Clip* clip;
        Stabilization::Object stabilization;
        QString pathOriginal;
        QString pathStabilized;
    };

    explicit StabEngine(Controller& controller);

    void request(const ChangeStabilizationRequest& request);
    // Whether clips wait for the file.
    bool awaits(const Media::File* file) const;
    // The file failed to open: its clips stay as they are.
    void drop(const Media::File* file);
    // The timeline goes: the clips waiting for its files are forgotten.
    void forget(const Timeline::Object* timeline);
    // Replaces the clips of every opened file, one change per timeline.
    void update();

private:
    void update(const Timeline::Object* timeline, const std::vector<const Media::File*>& files);
    // The clip on `file` that takes the place of the described clip in
    // `wanted`; null when the clip is no longer there.
    const Timeline::Clip* replace(Timeline::Object& wanted, const Media::File* file, const StabSourceDesc& desc);
    const Types::String* keep(const QString& text);

    Controller& controller_;
    std::map<const Media::File*, std::vector<StabSourceDesc>> stabSources_;
    // Path objects that the new files and stabilizations point to.
    std::deque<Types::String> texts_;
};

}  // namespace Timeline
