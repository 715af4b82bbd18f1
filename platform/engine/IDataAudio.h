#pragma once

#include <engine/IData.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace Korvel::Proc {

// A block of audio samples: one plane per channel for planar sample
// formats, one interleaved plane otherwise.
class IDataAudio : public IData {
public:
    virtual int GetSampleCount() const = 0;
    // Drops the samples after the first `count`; a larger count changes nothing.
    virtual void SetSampleCount(int count) = 0;
    virtual int GetSampleRate() const = 0;
    // A Korvel::Conf::ChannelLayout code.
    virtual int GetChannelLayout() const = 0;
    // A Korvel::Conf::SampleFormats code.
    virtual int GetSampleFormat() const = 0;
    virtual int GetPlaneCount() const = 0;
    virtual std::uint8_t* GetData(int plane) const = 0;
    // A new block with the same samples and times; with `deep` 1 it owns
    // its own copy of the samples. Throws FilterException when unsupported.
    virtual boost::intrusive_ptr<IDataAudio> Copy(int deep) const;

protected:
    ~IDataAudio() override = default;
};

}  // namespace Korvel::Proc
