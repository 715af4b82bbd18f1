#pragma once

#include <interface/Stream/ObjectViewBase.h>

namespace Stream {

// The view of processing-stream objects, base of their consumers and
// providers: turns each change of a followed or owned stream object into
// named callbacks, in this order: sourceChanged, implChanged,
// versionChanged, isUsing(new value), isAvailable(new value). Changes of
// preview, previewTime, from and to call none. Since an addition reports a
// change from an empty object and a removal one to an empty object, the
// callbacks also fire for the first and the last values. Each callback with
// an object calls its form without it; all do nothing by default. The
// most-derived class names the agent.
template <class M, class I>
class View : public ObjectViewBase<Object<M, I>> {
public:
    using StreamObject = Object<M, I>;

    void changed(const StreamObject* object, const StreamObject* before, const StreamObject* after) override {
        ObjectViewBase<StreamObject>::changed(object, before, after);
        if (before->source != after->source)
            sourceChanged(object);
        if (before->impl != after->impl)
            implChanged(object);
        if (before->version != after->version)
            versionChanged(object);
        if (before->isUsing != after->isUsing)
            isUsing(object, after->isUsing);
        if (before->isAvailable != after->isAvailable)
            isAvailable(object, after->isAvailable);
    }
    using ObjectViewBase<StreamObject>::changed;

    virtual void sourceChanged(const StreamObject* object) { sourceChanged(); }
    virtual void implChanged(const StreamObject* object) { implChanged(); }
    virtual void versionChanged(const StreamObject* object) { versionChanged(); }
    virtual void isUsing(const StreamObject* object, bool value) { isUsing(value); }
    virtual void isAvailable(const StreamObject* object, bool value) { isAvailable(value); }
    virtual void sourceChanged() {}
    virtual void implChanged() {}
    virtual void versionChanged() {}
    virtual void isUsing(bool value) {}
    virtual void isAvailable(bool value) {}
};

}  // namespace Stream
