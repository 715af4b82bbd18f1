#pragma once

#include <engine/ProcessingError.h>
#include <interface/Media/Audio.h>
#include <interface/Media/File.h>
#include <interface/Media/Source.h>
#include <interface/Media/Video.h>
#include <interface/Message/Types/Messages.h>

#include <boost/intrusive_ptr.hpp>

#include <QtCore/QList>

namespace StaticPreview {
class Object;
}

// Messages about media files and clip sources. Files, videos and audios
// also travel in the eight object-view messages; clip sources do not.
namespace Media {

// Parsing the routing file produced errors. Sent before the file's new
// state is committed; whether the file failed shows in that state.
class FileOpenFailedNotification : public Message::Types::Notification<Media::File> {
public:
    FileOpenFailedNotification(const Media::File* file, QList<Korvel::Proc::ProcessingError> errors)
        : Notification(file), errors(std::move(errors)) {}

    QList<Korvel::Proc::ProcessingError> errors;
};

// The two exchanges through which the composition engine has the source
// controllers build a clip source's processed stream or still preview. M is
// Media::Video or Media::Audio, S the engine's stream interface of that
// kind, Settings the output's resize settings or sample format. Each
// request is answered inside its dispatch by a notification routed by the
// same source. A message holds its own reference to its stream.
namespace Details {

template <class M, class S, class Settings>
class StreamBuildRequest : public Message::Types::Request<Media::Source<M>> {
public:
    StreamBuildRequest(const Media::Source<M>* source, boost::intrusive_ptr<S> stream, const Settings* settings,
                       long long length, const M* format)
        : Message::Types::Request<Media::Source<M>>(source),
          stream(std::move(stream)),
          settings(settings),
          length(length),
          format(format) {}

    // The source's decoded stream.
    boost::intrusive_ptr<S> stream;
    const Settings* settings;
    // Microseconds that the built stream has to cover.
    long long length;
    // The output's format.
    const M* format;
};

template <class M, class S>
class StreamBuildNotification : public Message::Types::Notification<Media::Source<M>> {
public:
    StreamBuildNotification(const Media::Source<M>* source, boost::intrusive_ptr<S> stream)
        : Message::Types::Notification<Media::Source<M>>(source), stream(std::move(stream)) {}

    // The built stream, or null.
    boost::intrusive_ptr<S> stream;
};

template <class M, class S, class Settings>
class PreviewGenerateRequest : public Message::Types::Request<Media::Source<M>> {
public:
    PreviewGenerateRequest(const Media::Source<M>* source, boost::intrusive_ptr<S> stream, const Settings* settings)
        : Message::Types::Request<Media::Source<M>>(source), stream(std::move(stream)), settings(settings) {}

    boost::intrusive_ptr<S> stream;
    const Settings* settings;
};

template <class M>
class PreviewGenerateNotification : public Message::Types::Notification<Media::Source<M>> {
public:
    PreviewGenerateNotification(const Media::Source<M>* source, const StaticPreview::Object* preview)
        : Message::Types::Notification<Media::Source<M>>(source), preview(preview) {}

    // Made with new, or null; the generator that asked takes it. The
    // message never deletes it.
    const StaticPreview::Object* preview;
};

}  // namespace Details
}  // namespace Media
