#pragma once

#include <engine/IDataVideo.h>
#include <engine/IFrameProcessor.h>

#include <boost/intrusive_ptr.hpp>

#include <map>

namespace Korvel::Proc {
class DeltaHSVFrameAnalyzer;
class IEffectFactory;
class IEffectVideo;
}  // namespace Korvel::Proc

namespace VideoAnalysis {

// Scores scene changes frame by frame: each frame is scaled to 320 x 240
// and handed to the engine's delta-HSV analyzer.
class DHSVFrameAnalyzer : public Korvel::Proc::IFrameProcessor<Korvel::Proc::IDataVideo> {
public:
    // Throws ProcException when the factory has no resize effect.
    static boost::intrusive_ptr<DHSVFrameAnalyzer> Create(
        const boost::intrusive_ptr<const Korvel::Proc::IEffectFactory>& factory);
    ~DHSVFrameAnalyzer() override;

    void Initialize(const Korvel::Core::Property& settings) override;
    Korvel::Core::Property GetResult() const override;
    void Detect(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame) override;

    // Frame time in microseconds to score.
    std::map<long long, double> GetStatMap() const;

private:
    explicit DHSVFrameAnalyzer(const boost::intrusive_ptr<const Korvel::Proc::IEffectFactory>& factory);

    boost::intrusive_ptr<Korvel::Proc::IEffectVideo> resizer_;
    boost::intrusive_ptr<Korvel::Proc::DeltaHSVFrameAnalyzer> analyzer_;
};

}  // namespace VideoAnalysis
