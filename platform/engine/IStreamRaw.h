#pragma once

#include <engine/IFormatCodec.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

// The kinds of stream a container holds.
enum MediaType : int { MEDIA_UNKNOWN = 0, MEDIA_VIDEO = 1, MEDIA_AUDIO = 2, MEDIA_SUBTITLE = 3, MEDIA_DATA = 4 };

// One coded stream of an opened container, as the codec factory takes it
// to make a decoder. Answers from any thread.
class IStreamRaw : public Korvel::IRefCountable {
public:
    virtual MediaType GetMediaType() const = 0;
    // The stream's number in the container, from 0.
    virtual int GetIndex() const = 0;
    // An IFormatCodecVideo or IFormatCodecAudio for video and audio; a tree
    // without TAG_CODEC_ID when the codec is unknown.
    virtual boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodec() const = 0;

protected:
    ~IStreamRaw() override = default;
};

}  // namespace Korvel::Proc
