#pragma once

#include <interface/Composition/Range.h>
#include <interface/Connection/View.h>
#include <interface/Media/PreviewGenerator.h>
#include <interface/Media/Source.h>
#include <interface/StaticPreview/Object.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/intrusive_ptr.hpp>

#include <glog/logging.h>

#include <QtCore/QSet>

#include <exception>

namespace Composition {

namespace Details {

// Tells the subscribers of range-to-preview links which range a preview
// belongs to: the constructor links the range to the preview and unlinks it
// again, each as one committed change. The preview is not owned and only
// has to live through the constructor.
class PreviewAdder : public Connection::View<Composition::Range, StaticPreview::Object> {
public:
    PreviewAdder(const Composition::Range* range, const StaticPreview::Object* preview)
        : PubSub::Agent("PreviewAdder") {
        addConnection(range, preview);
        removeConnection(range, preview);
    }
};

}  // namespace Details

// What a range preview whose answer carries no preview object counts as.
enum class MissingPreview {
    // The range is done: it is entered in the previewed ranges.
    Done,
    // The range is tried again on a later pass.
    Retry,
};

// Generates the static preview of `range`, whose clip source is `source`,
// from the clip's preview stream with `settings` (the settings type of the
// media's preview request: resize settings for video, a sample description
// for audio). A preview that comes is announced through a PreviewAdder and
// then dropped with its generator. The range is entered in `previewed` and
// the result is true, except when the range already was there (false, no
// request), when no preview came and `missing` is Retry (false), or when
// the request throws an exception of the standard hierarchy (logged at
// error severity as `errorText` followed by the diagnostic information;
// false, the range is not entered).
template <class T, class I, class S>
bool generateRangePreview(const Composition::Range* range, const Media::Source<T>* source,
                          const boost::intrusive_ptr<I>& stream, const S& settings,
                          QSet<const Composition::Range*>& previewed, const char* errorText,
                          MissingPreview missing) {
    if (previewed.contains(range))
        return false;
    try {
        const Media::PreviewGenerator<T, I, S> generator(source, stream, settings);
        if (!generator.preview) {
            if (missing == MissingPreview::Retry)
                return false;
        } else {
            const Details::PreviewAdder adder(range, generator.preview.get());
        }
        previewed.insert(range);
        return true;
    } catch (const std::exception& e) {
        LOG(ERROR) << errorText << boost::diagnostic_information(e);
        return false;
    }
}

}  // namespace Composition
