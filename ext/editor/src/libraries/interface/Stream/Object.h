#pragma once

#include <interface/Serialize/DeclareTemplate.h>

#include <relaybus/Object.h>

#include <boost/smart_ptr/intrusive_ptr.hpp>

namespace Media {
class Video;
class Audio;
}  // namespace Media

namespace Korvel::Proc {
class IStreamVideo;
class IStreamAudio;
}  // namespace Korvel::Proc

namespace Stream {

// A processing stream published as a model object: the consumer names the
// media object M whose stream it wants, the provider that serves it fills in
// the engine stream I. Instances are Object<Media::Video, IStreamVideo>
// ("StreamObjectVideo") and Object<Media::Audio, IStreamAudio>
// ("StreamObjectAudio"). Archives keep only the element; dumps list the
// fields.
//
// Copies share the engine streams, each holding its own reference; moves
// pass the references on; ids follow the Serialize::ISerializable rules.
// The source is not owned.
template <class M, class I>
class Object : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE_TEMPLATE(Object)

public:
    Object();
    Object(const Object& other);
    Object(Object&& other);
    // The new references are taken before the old ones are released.
    Object& operator=(const Object& other);
    Object& operator=(Object&& other);
    ~Object() override;

    // Every field; the source and the streams compare by address.
    bool operator==(const Object& other) const;
    bool operator!=(const Object& other) const { return !(*this == other); }

    const M* source = nullptr;
    // The consumer needs the stream exclusively.
    bool isUsing = false;
    // Null while no stream is ready.
    boost::intrusive_ptr<I> impl;
    // The source at previewTime, when the provider holds such a stream.
    boost::intrusive_ptr<I> preview;
    long long previewTime = 0;
    // impl may be used by this consumer now.
    bool isAvailable = false;
    // Raised by one on every rebuilt impl.
    long long version = 0;
    // The part of the source wanted.
    long long from = 0;
    long long to = 0;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Stream
