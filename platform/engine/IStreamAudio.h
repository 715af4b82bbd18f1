#pragma once

#include <engine/IDataAudio.h>
#include <engine/IFormatCodecAudio.h>
#include <engine/IStream.h>

namespace Korvel::Proc {

// A live audio stream of the processing engine, shared by reference.
class IStreamAudio : public IStream {
public:
    // The next block of samples, or null at the end.
    virtual boost::intrusive_ptr<IDataAudio> Read();
    // The format of the samples the stream hands out.
    virtual boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const;

    boost::intrusive_ptr<IData> ReadStream() override { return Read(); }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return GetFormatCodec(); }

protected:
    ~IStreamAudio() override = 0;
};

}  // namespace Korvel::Proc
