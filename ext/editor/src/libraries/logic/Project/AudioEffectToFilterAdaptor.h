#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// The audio equalizer and the noise reduction of archives before version 18
// derive from the audio filter base: their first base part becomes
// "Effect::AudioFilter".
class AudioEffectToFilterAdaptor : public AbstractAdaptor {
public:
    AudioEffectToFilterAdaptor();
    ~AudioEffectToFilterAdaptor() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
