#pragma once

#include <engine/IDataVideo.h>
#include <engine/IFrameProcessor.h>
#include <engine/effects/IEffectFactory.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace Korvel::Proc {

// Scores how strongly each frame of a stream differs from the one before:
// both are taken to hue (0 to 179), saturation and value (0 to 255), and the
// score is the mean of the three mean absolute differences, so a cut between
// two unrelated pictures scores some tens and a still picture 0. The first
// frame, and a frame whose size differs from the one before, scores 0.
// Takes 32-bit BGRA frames (PF_ARGB32, PF_BGRA); scale them down first,
// the cost grows with the pixels. One thread at a time.
class DeltaHSVFrameAnalyzer : public IFrameProcessor<IDataVideo> {
public:
    // A new analyzer with one reference. The factory is not used by this
    // analyzer, which takes frames as they come.
    static boost::intrusive_ptr<DeltaHSVFrameAnalyzer> Create(const boost::intrusive_ptr<const IEffectFactory>& factory);

    // Forgets the frames seen and their scores.
    void Initialize(const Core::Property& settings) override;
    // "DeltaHSV" with the child "Frames": the number of frames scored.
    Core::Property GetResult() const override;
    // Throws ProcException (TE_CODEC_NOT_SUPPORTED) for a frame of another
    // pixel format.
    void Detect(const boost::intrusive_ptr<IDataVideo>& frame) override;

    // Frame time in microseconds to the frame's score; a later frame at the
    // same time replaces the score.
    std::map<long long, double> GetStatMap() const { return scores_; }

private:
    DeltaHSVFrameAnalyzer() = default;

    std::map<long long, double> scores_;
    // The hue, saturation and value of the frame before, three bytes a pixel.
    std::vector<std::uint8_t> previous_;
    std::vector<std::uint8_t> current_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Korvel::Proc
