#pragma once

#include <engine/IDataVideo.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/IStream.h>

namespace Korvel::Proc {

// A live video stream of the processing engine, shared by reference.
class IStreamVideo : public IStream {
public:
    // The next frame, or null at the end.
    virtual boost::intrusive_ptr<IDataVideo> Read();
    // The format of the frames the stream hands out.
    virtual boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const;

    boost::intrusive_ptr<IData> ReadStream() override { return Read(); }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return GetFormatCodec(); }

protected:
    ~IStreamVideo() override = 0;
};

}  // namespace Korvel::Proc
