#pragma once

#include "logic/Preview/Controller.h"
#include "logic/Preview/MediaProvider.h"

#include <interface/Envelope/Transformation.h>

namespace Effect {
class Object;
}
namespace Overlay {
class Preset;
}
namespace Transition {
class Object;
}

namespace Preview {

// The engine of one preview on sample media: owns the preview, builds the
// sample files into its composition and applies each new target by the
// rule of T (a transition between the first and the last picture, a preset
// drawn over the first, an effect on it, or a pan-and-zoom as its crop).
// The composition is published while a target is set and every sample
// file has its ranges.
template <class T>
class SampleEngine : public Preview::View<T>, public MediaProvider {
public:
    explicit SampleEngine(Controller<T>& controller);
    // Removes the preview, then the rest (see MediaProvider).
    ~SampleEngine() override;

    void init(Object<T>* preview);
    bool isCompositionValid() const;

protected:
    void addRequested(Object<T>* preview) override {}
    void changeRequested(Object<T>* current, Object<T>* edited) override;
    void removeRequested(Object<T>* preview) override;

    void mapSourceRange(const Media::File* file, long long& from, long long& to) const override;
    void mapDestRange(const Media::File* file, long long& from, long long& to) const override;
    long long duration() const override;

private:
    void processChanges(const Object<T>* edited);
    // The first range made for the first (last) sample file, or null.
    const Composition::Range* firstRange(const Object<T>* preview, bool last = false) const;

    Controller<T>& controller_;
    Object<T>* preview_ = nullptr;
};

template <>
struct EngineOf<Transition::Object> {
    using Type = SampleEngine<Transition::Object>;
};
template <>
struct EngineOf<Overlay::Preset> {
    using Type = SampleEngine<Overlay::Preset>;
};
template <>
struct EngineOf<Effect::Object> {
    using Type = SampleEngine<Effect::Object>;
};
template <>
struct EngineOf<Envelope::Transformation> {
    using Type = SampleEngine<Envelope::Transformation>;
};

}  // namespace Preview
