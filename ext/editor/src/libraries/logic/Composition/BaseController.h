#pragma once

#include <interface/Composition/View.h>

#include <QtCore/QMap>
#include <QtCore/QSharedPointer>

#include <memory>

namespace Composition {

// Owns every composition of the process. Whoever wants one builds it, fills
// its ranges and outputs and asks for its add; the controller takes it,
// completes it and keeps it until its remove request:
// - a main output video and audio when the requester left them out (a
//   default video, 1920x1080 at 30000/1001, and a default audio, 44100 Hz
//   stereo 16-bit), each in a holder of its own;
// - always a new designated range (0 to 0) and a new designated marker (the
//   playhead, at 0), replacing whatever the requester set there; what the
//   requester brought stays in the sets as ordinary members.
// The nested marker controller owns every marker added by request and keeps
// each position inside the designated range of its composition and inside
// the range linked to it. When a composition's designated range changes,
// the controller asks for its playhead to be moved back inside.
//
// Ownership: the controller owns the compositions' view entries and never
// deletes a composition; its creator frees it after its remove request has
// returned. Each holder deletes its one object after announcing its removal;
// objects the requester supplied are neither removed nor deleted here.
//
// Nothing is refused. GUI thread only; every request is handled inside the
// requester's dispatch. A derived controller names the agent itself; its
// overrides of rangeChanged(composition) call this one.
class BaseController : public View {
public:
    template <class T>
    class Holder;
    class MarkerHolder;
    class MarkerController;

    BaseController();
    // Deletes the marker controller, then releases every holder, each of
    // which removes and deletes its object; compositions still owned are
    // dropped without a message.
    ~BaseController() override;

    using View::rangeChanged;
    void rangeChanged(const Composition::Object* composition) override;

protected:
    void addRequested(Composition::Object* composition) override;
    void removeRequested(Composition::Object* composition) override;

private:
    // Asks for the composition's playhead to move into the bounds of its
    // designated range when it lies outside.
    void keepPlayheadInRange(const Composition::Object* composition);

    std::unique_ptr<MarkerController> markerController;
    QMap<const Composition::Object*, QSharedPointer<Holder<Media::Video>>> videoHolders;
    QMap<const Composition::Object*, QSharedPointer<Holder<Media::Audio>>> audioHolders;
    QMap<const Composition::Object*, QSharedPointer<Holder<Composition::Range>>> rangeHolders;
    QMap<const Composition::Object*, QSharedPointer<MarkerHolder>> markerHolders;
};

}  // namespace Composition
