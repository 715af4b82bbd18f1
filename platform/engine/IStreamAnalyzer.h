#pragma once

#include <engine/IFrameProcessor.h>
#include <engine/IStreamProcessor.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

// A stream processor that reads a stream S (IStreamVideo, IStreamAudio) to
// its end and hands every frame to its detectors.
template <class S>
class IStreamAnalyzer : public virtual IStreamProcessor {
public:
    using Data = typename decltype(std::declval<S&>().Read())::element_type;
    using Detector = boost::intrusive_ptr<IFrameProcessor<Data>>;

    virtual void AddObjectDetector(const Detector& detector) = 0;
    virtual void RemoveObjectDetector(const Detector& detector) = 0;

protected:
    ~IStreamAnalyzer() override = default;
};

}  // namespace Korvel::Proc
