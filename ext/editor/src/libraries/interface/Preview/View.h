#pragma once

#include <interface/Preview/Details/ObjectViewBase.h>

namespace Composition {
class Object;
}

namespace Preview {

// The view of the previews of items of kind X, base of the preview
// controllers, their engines and every previewing view. The most-derived
// class names the agent.
template <class X>
class View : protected Details::ObjectViewBase<Object<X>> {
protected:
    // Runs targetChanged, then compositionChanged, for what a change (or
    // the start of following) made differ; not at the end of following.
    void previewChanged(const Object<X>* preview, const Object<X>* before, const Object<X>* after) override {
        if (after != preview)
            return;
        if (before->target != after->target)
            targetChanged(preview, before->target);
        if (before->composition != after->composition)
            compositionChanged(preview, before->composition);
    }
    virtual void targetChanged(const Object<X>* preview, const X* previousTarget) {}
    virtual void compositionChanged(const Object<X>* preview, const Composition::Object* previousComposition) {}
};

}  // namespace Preview
