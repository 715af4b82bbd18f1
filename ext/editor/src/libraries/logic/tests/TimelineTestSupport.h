#pragma once

// A timeline controller with a participant that asks it for timelines and
// edits, a journal of what it publishes, and a stand-in for the effects
// catalogue's picture-in-picture answers.

#include <logic/Timeline/Controller.h>

#include <interface/Connection/View.h>
#include <interface/Effect/Messages.h>
#include <interface/Effect/Object.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>
#include <interface/Transition/Object.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Composition {
class Object;
class Range;
}  // namespace Composition

namespace TimelineTests {

using TrackTypes::TrackType;

// What a test says of one clip: where it stands and what it follows.
struct ClipShape {
    char id = 0;
    TrackType track = TrackTypes::None;
    long long start = 0;
    long long duration = 0;
    long long half = 0;
    char master = 0;  // the id of the link's master; 0: no link
    long long offset = 0;
    int level = -1;  // -1: not checked
    long long source = 60000;  // the timing's source length; 0: unlimited clip
};

ClipShape mainClip(char id, long long start, long long duration, long long half = 0);

// An effect of a given kind that notes its deletion.
class KindEffect : public Effect::Object {
public:
    KindEffect(const std::string& id, const std::string& uniqueId, int kind)
        : Effect::Object(id, uniqueId), kind(kind) {
        gone().erase(this);
    }
    ~KindEffect() override { gone().insert(this); }
    int type() const override { return kind; }
    int kind;
    // The addresses of deleted effects that no effect took again.
    static std::set<const void*>& gone() {
        static std::set<const void*> deleted;
        return deleted;
    }
};

// Linked audio mirrors its master: same start, duration and half.
ClipShape linkedAudio(char id, char master, long long start, long long duration, long long half = 0);
ClipShape onTrack(TrackType track, char id, long long start, long long duration, char master = 0,
                 long long offset = 0, int level = -1);

// A new clip of the type that suits the shape's track, with an unlimited
// duration when the shape's source is 0.
Timeline::Clip* makeClip(const ClipShape& shape);
Timeline::ClipTiming timingOf(const ClipShape& shape);

// Clips of a timeline by test id.
using Clips = std::map<char, const Timeline::Clip*>;

// Puts the shapes onto `timeline` as new clips, linking them by id.
Clips place(Timeline::Object& timeline, const std::vector<ClipShape>& shapes);
// Checks that the timeline holds exactly the listed clips of `clips` as
// the shapes say (start, duration, half, link; level when given); the ids
// not listed must be off the timeline. Failures name the row.
void expectClips(const Timeline::Object& timeline, const Clips& clips, const std::vector<ClipShape>& expected,
                 const std::string& row);

// The pass of the editing rules one handler after another, outside any
// pass of the controller, so that every layout and leveling takes the whole
// track: what the controller's own pass must end on. `current` is the
// state of the clips' own timeline before the change; the request must
// close no link cycle and move no video clip onto or off the overlay track.
void applyWholeRules(Timeline::Controller& controller, const Timeline::Object& current, Timeline::Object& wanted);

// Asks for timelines and edits them as any view would.
class Requester : public Timeline::View {
public:
    Requester() : PubSub::Agent("Requester") {}
    // Hands the timeline to its owner.
    void add(Timeline::Object* timeline) { ObjectViewBase::doAdd(timeline, false); }
    void remove(const Timeline::Object* timeline) { ObjectViewBase::doRemove(timeline); }
    // One change request built by `edit` on a copy of the timeline.
    void edit(const Timeline::Object* timeline, const std::function<void(Timeline::Object&)>& edit) {
        auto chain = timelineChange(timeline);
        edit(*chain);
    }
    void select(const Selection::Set<Timeline::Clip>* set, const std::set<const Timeline::Clip*>& clips) {
        Message::View<Selection::Set<Timeline::Clip>>::change(set)->items = clips;
    }
    void changeClip(const Timeline::Clip* clip, const std::function<void(Timeline::Clip&)>& edit) {
        auto chain = Message::View<Timeline::Clip>::change(clip);
        edit(*chain);
    }
    void removeClip(const Timeline::Clip* clip) { Message::View<Timeline::Clip>::doRemove(clip); }
};

// Every timeline, clip and selection notification, in publishing order.
class Journal : public PubSub::Subscriber<
                    Message::Types::Added<Timeline::Object>, Message::Types::Changed<Timeline::Object>,
                    Message::Types::Removed<Timeline::Object>, Message::Types::Added<Timeline::Clip>,
                    Message::Types::Changed<Timeline::Clip>, Message::Types::Removed<Timeline::Clip>,
                    Message::Types::Added<Selection::Set<Timeline::Clip>>,
                    Message::Types::Changed<Selection::Set<Timeline::Clip>>,
                    Message::Types::Removed<Selection::Set<Timeline::Clip>>> {
public:
    Journal();
    void notify(const Message::Types::Added<Timeline::Object>& m) override { note("Added<Timeline>", m.object); }
    void notify(const Message::Types::Changed<Timeline::Object>& m) override {
        note("Changed<Timeline>", m.object);
    }
    void notify(const Message::Types::Removed<Timeline::Object>& m) override {
        note("Removed<Timeline>", m.object);
    }
    void notify(const Message::Types::Added<Timeline::Clip>& m) override { note("Added<Clip>", m.object); }
    void notify(const Message::Types::Changed<Timeline::Clip>& m) override { note("Changed<Clip>", m.object); }
    void notify(const Message::Types::Removed<Timeline::Clip>& m) override { note("Removed<Clip>", m.object); }
    void notify(const Message::Types::Added<Selection::Set<Timeline::Clip>>& m) override {
        note("Added<Selection>", m.object);
    }
    void notify(const Message::Types::Changed<Selection::Set<Timeline::Clip>>& m) override {
        note("Changed<Selection>", m.object);
    }
    void notify(const Message::Types::Removed<Selection::Set<Timeline::Clip>>& m) override {
        note("Removed<Selection>", m.object);
    }

    int count(const std::string& what) const;
    int count(const std::string& what, const void* object) const;
    std::vector<std::string> kinds() const;
    void clear() { entries.clear(); }

    struct Entry {
        std::string what;
        const void* object;
    };
    std::vector<Entry> entries;

private:
    void note(const char* what, const void* object) { entries.push_back({what, object}); }
};

// Answers the picture-in-picture requests as the effects catalogue does,
// with plain effects whose id names their kind; the effects it adds belong
// to the list's owner. Counts the effects it made that are still alive.
class PipCatalogue : public PubSub::Subscriber<Effect::Details::AddBlankPiPEffectRequest,
                                               Effect::Details::AddDefaultPiPEffectRequest,
                                               Effect::Details::RemoveAllPiPEffectsRequest> {
public:
    PipCatalogue();
    void notify(const Effect::Details::AddBlankPiPEffectRequest& request) override;
    void notify(const Effect::Details::AddDefaultPiPEffectRequest& request) override;
    void notify(const Effect::Details::RemoveAllPiPEffectsRequest& request) override;

    int alive = 0;
};

// The ids of a clip's effects, in order.
std::vector<std::string> effectIds(const Timeline::Clip* clip);

// The transitions linked to the ranges of a composition as a stream
// provider of it sees them: it registers the ranges and takes the links
// that the timeline made for them.
class TransitionLinks : public Connection::View<Composition::Range, Transition::Object> {
public:
    TransitionLinks();
    // Registers the composition's ranges as they are now.
    void follow(const Composition::Object* composition);
    // The transitions linked to the followed ranges, one entry per link.
    std::multiset<const Transition::Object*> linked() const;

private:
    std::set<const Composition::Range*> followed_;
};

}  // namespace TimelineTests
