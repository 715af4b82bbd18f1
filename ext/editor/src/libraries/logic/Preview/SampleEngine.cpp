#include "logic/Preview/SampleEngine.h"

#include "logic/Preview/Controller.inl"
#include "logic/Preview/OverlayConnector.h"
#include "logic/Preview/TransitionConnector.h"

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Effect/Object.h>
#include <interface/Envelope/Transformation.h>
#include <interface/Media/File.h>
#include <interface/Overlay/Preset.h>
#include <interface/Transition/Object.h>

#include <algorithm>
#include <memory>

namespace Preview {

namespace {

// How far the second picture of a transition preview starts after the
// first, and the first ends before the preview.
constexpr long long TransitionOverlap = 40;

}  // namespace

template <class T>
SampleEngine<T>::SampleEngine(Controller<T>& controller)
    : PubSub::Agent("PreviewController"), controller_(controller) {}

template <class T>
SampleEngine<T>::~SampleEngine() {
    if (preview_ && this->previewIsOwned(preview_))
        Preview::View<T>::doRemove(preview_);
}

template <class T>
void SampleEngine<T>::init(Object<T>* preview) {
    preview_ = preview;
    MediaProvider::init(preview->files);
    preview->composition = nullptr;
    Preview::View<T>::doAdd(preview, true);
}

template <class T>
bool SampleEngine<T>::isCompositionValid() const {
    if (!preview_ || preview_->files.empty())
        return false;
    const bool opened = std::all_of(preview_->files.begin(), preview_->files.end(),
                                    [](const Media::File* file) { return file && file->isOpened; });
    const Composition::Object* own = composition();
    return opened && own && compositionIsObserved(own) && own->ranges.size() >= preview_->files.size() + 1;
}

template <class T>
void SampleEngine<T>::changeRequested(Object<T>* current, Object<T>* edited) {
    if (edited->target && isCompositionValid()) {
        edited->composition = composition();
        processChanges(edited);
    } else {
        edited->composition = nullptr;
    }
    Preview::View<T>::changeRequested(current, edited);
}

template <class T>
void SampleEngine<T>::removeRequested(Object<T>* preview) {
    controller_.release(preview);
    delete this;
}

template <class T>
long long SampleEngine<T>::duration() const {
    return preview_ ? preview_->duration : 0;
}

template <class T>
void SampleEngine<T>::mapSourceRange(const Media::File* file, long long& from, long long& to) const {
    from = 0;
    to = duration();
}

template <class T>
void SampleEngine<T>::mapDestRange(const Media::File* file, long long& from, long long& to) const {
    from = 0;
    to = duration();
}

template <class T>
const Composition::Range* SampleEngine<T>::firstRange(const Object<T>* preview, bool last) const {
    const std::vector<const Composition::Range*>& ranges =
        fileRanges(last ? preview->files.back() : preview->files.front());
    return ranges.empty() ? nullptr : ranges.front();
}

// The first picture plays before the overlap's end, the others from its
// start.
template <>
void SampleEngine<Transition::Object>::mapSourceRange(const Media::File* file, long long& from,
                                                      long long& to) const {
    from = 0;
    to = duration() - TransitionOverlap;
}

template <>
void SampleEngine<Transition::Object>::mapDestRange(const Media::File* file, long long& from, long long& to) const {
    const bool first = preview_ && !preview_->files.empty() && preview_->files.front() == file;
    from = first ? 0 : TransitionOverlap;
    to = first ? duration() - TransitionOverlap : duration();
}

template <>
void SampleEngine<Transition::Object>::processChanges(const Object<Transition::Object>* edited) {
    if (edited->files.empty())
        return;
    const Composition::Range* first = firstRange(edited);
    const Composition::Range* second = firstRange(edited, true);
    if (first)
        RangeView::change(first)->zValue = 0;
    if (second)
        RangeView::change(second)->zValue = 1;
    replaceConnector(std::make_unique<TransitionConnector>(first, second, edited->target));
}

template <>
void SampleEngine<Overlay::Preset>::processChanges(const Object<Overlay::Preset>* edited) {
    if (edited->files.empty())
        return;
    replaceConnector(std::make_unique<OverlayConnector>(firstRange(edited), edited->target));
}

template <>
void SampleEngine<Effect::Object>::processChanges(const Object<Effect::Object>* edited) {
    if (edited->files.empty())
        return;
    Media::Source<Media::Video>* source = videoSource(firstRange(edited));
    if (!source)
        return;
    source->effects.clear();
    if (edited->target)
        source->effects.push_back(edited->target);
    reconnect();
}

template <>
void SampleEngine<Envelope::Transformation>::processChanges(const Object<Envelope::Transformation>* edited) {
    if (edited->files.empty())
        return;
    Media::Source<Media::Video>* source = videoSource(firstRange(edited));
    if (!source)
        return;
    source->cropEnvelope = edited->target;
    reconnect();
}

template class SampleEngine<Transition::Object>;
template class SampleEngine<Overlay::Preset>;
template class SampleEngine<Effect::Object>;
template class SampleEngine<Envelope::Transformation>;

template class Controller<Transition::Object>;
template class Controller<Overlay::Preset>;
template class Controller<Effect::Object>;
template class Controller<Envelope::Transformation>;

}  // namespace Preview
