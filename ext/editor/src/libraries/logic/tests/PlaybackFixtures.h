#pragma once

// Stand-ins for the stream providers and the composition's playhead, for
// tests of the playback controller.
#include <interface/Composition/Marker.h>
#include <interface/Composition/MarkerView.h>
#include <interface/Composition/Range.h>
#include <interface/Composition/RangeView.h>
#include <interface/Stream/View.h>

#include <functional>
#include <utility>
#include <vector>

namespace PlaybackTest {

// Serves every request of its medium with a fresh stream at once, grants
// the in-use mark and notes the requests it saw.
template <class M, class I>
class Provider : public Stream::View<M, I> {
public:
    using S = Stream::Object<M, I>;

    explicit Provider(std::function<boost::intrusive_ptr<I>()> make)
        : PubSub::Agent("Provider"), make(std::move(make)) {
        this->owner.adder.subscribeAll(this->typeName());
    }

    void addRequested(S* object) override {
        object->impl = make();
        object->isAvailable = available;
        Stream::View<M, I>::addRequested(object);
    }
    void changeRequested(S* object, S* wanted) override {
        if (wanted->isUsing && !grantUse)
            wanted->isUsing = false;
        Stream::View<M, I>::changeRequested(object, wanted);
    }
    void removeRequested(S* object) override {
        ++removals;
        Stream::View<M, I>::removeRequested(object);
    }
    std::vector<const S*> owned() const {
        std::vector<const S*> all;
        for (const auto& entry : this->objects)
            all.push_back(entry.first);
        return all;
    }

    std::function<boost::intrusive_ptr<I>()> make;
    bool available = true;
    bool grantUse = true;
    int removals = 0;
};

// Owns the markers and ranges that the playbacks name.
class Timeline : public Composition::MarkerView, public Composition::RangeView {
public:
    Timeline() : PubSub::Agent("Timeline") {
        MarkerView::doAdd(&marker, true);
        RangeView::doAdd(&range, true);
    }
    ~Timeline() override {
        MarkerView::doRemove(&marker);
        RangeView::doRemove(&range);
    }
    void moveMarker(long long position) {
        auto chain = MarkerView::change(&marker);
        chain->position = position;
        chain->user = true;
    }
    void setRange(long long from, long long to) {
        auto chain = RangeView::change(&range);
        chain->from = from;
        chain->to = to;
    }

    Composition::Marker marker;
    Composition::Range range;
};

}  // namespace PlaybackTest
