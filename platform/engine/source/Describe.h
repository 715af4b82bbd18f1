#pragma once

#include <engine/IStreamRaw.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

struct AVFormatContext;
struct AVStream;
struct AVDictionary;

namespace Korvel::Core {
class Property;
}
namespace Korvel::Conf {
class IFormatCodec;
class IFormatFile;
}  // namespace Korvel::Conf

namespace Korvel::FF {

// The container tag that holds the system's own metadata text.
inline constexpr const char* KORVEL_METADATA_TAG = "korvel_specific";

// Every tag of `tags`, one child each, under a tree named "Metadata".
Core::Property DescribeTags(const AVDictionary* tags);

Proc::MediaType MediaTypeOf(const AVStream& stream);

// A still picture: a cover picture, or the only picture of an image file.
bool IsStill(const AVFormatContext& container, const AVStream& stream);

// The description of one stream of an opened container: video and audio as
// IFormatCodecVideo and IFormatCodecAudio trees, other kinds with the codec
// identifier only. The codec identifier is left out when FFmpeg does not
// know the codec. A video's metadata carries "rotate", the clockwise
// rotation in degrees, from its display matrix or its own "rotate" tag.
boost::intrusive_ptr<const Conf::IFormatCodec> DescribeStream(const AVFormatContext& container, const AVStream& stream);

// The description of an opened container.
boost::intrusive_ptr<const Conf::IFormatFile> DescribeContainer(const AVFormatContext& container,
                                                                const std::string& encryption, long long fileSize);

}  // namespace Korvel::FF
