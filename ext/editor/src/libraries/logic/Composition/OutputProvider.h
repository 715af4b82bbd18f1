#pragma once

#include <QtCore/QSet>

namespace Composition {

class Object;
class Range;

// What the composition controller asks of a stream provider of the outputs
// of type T (Media::Video or Media::Audio), whatever engine it builds.
// GUI thread only.
template <class T>
class OutputProvider {
public:
    virtual ~OutputProvider() = default;

    // Provides the streams of `output`, an output of `composition`, from now on.
    virtual void addOutput(const T* output, const Composition::Object* composition) = 0;
    // Brings the streams provided for the composition's outputs in line
    // with its current ranges and outputs; the rebuild follows later.
    virtual void syncProvidedStreams(const Composition::Object* composition) = 0;
    // The same after edits of the given ranges only (added to, changed in or
    // removed from the composition; removed ones may be gone and are never
    // read): the rest of the streams stay as they are.
    virtual void syncProvidedStreams(const Composition::Object* composition,
                                     const QSet<const Composition::Range*>& ranges) = 0;
    // Stops and releases the streams provided for the output.
    virtual void stopProvidingStreams(const T* output, const Composition::Object* composition) = 0;
};

}  // namespace Composition
