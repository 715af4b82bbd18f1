#pragma once

#include <logic/Resource/Impl.h>

#include <interface/Media/View.h>
#include <interface/Stream/View.h>
#include <interface/Types/String.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace Korvel::Proc {
class IStreamAudio;
class IStreamVideo;
}  // namespace Korvel::Proc

namespace Resource {

// Holds the registry of resource files, by key and type, loads the pictures
// of image resources, and runs the tickets that bring the decoded stream of
// a registered file: a ticket opens the file through the media controller
// and follows the stream of its first track of the wanted kind. The registry
// is used under s_implMutex; tickets run on the GUI thread.
class Controller::Impl::StreamProvider : public Media::View<Media::File>,
                                         public Stream::View<Media::Video, Korvel::Proc::IStreamVideo>,
                                         public Stream::View<Media::Audio, Korvel::Proc::IStreamAudio> {
public:
    using VideoObject = Stream::Object<Media::Video, Korvel::Proc::IStreamVideo>;
    using AudioObject = Stream::Object<Media::Audio, Korvel::Proc::IStreamAudio>;

    StreamProvider(Impl& impl, const PubSub::Agent& agent);
    // Gives back the files and followers of the tickets still open.
    ~StreamProvider() override;

    // Inserts or replaces the entry of (key, type). Refuses, with a log
    // line, a path that is not absolute or that has a ".." segment.
    void registerResource(const std::string& key, Object::Type type, const Types::String& path);
    // The registered path, or null.
    const Types::String* registeredPath(const std::string& key, Object::Type type) const;

    // A new picture, owned by the caller: the file registered under
    // (key, Image), null when there is none or it cannot be read, scaled to
    // fit the size of `size` keeping its aspect ratio when one is given.
    Types::Image* requestImage(const std::string& key, const Types::Image* size) const;

    // A new ticket for the decoded stream of the file registered under the
    // key for the media's kind; 0 when there is none.
    unsigned long long requestStream(const std::string& key, const Media::Video* video);
    unsigned long long requestStream(const std::string& key, const Media::Audio* audio);
    // Opens the registered file; 0 when there is none.
    unsigned long long requestFile(const std::tuple<std::string, Object::Type>& entry);
    // Gives back the ticket's follower and file; an unknown ticket changes
    // nothing.
    void cancelTicket(unsigned long long ticket);

    void fileOpened(const Media::File* file) override;
    void fileFailed(const Media::File* file) override;
    void isAvailable(const VideoObject* follower, bool available) override;
    void isAvailable(const AudioObject* follower, bool available) override;

private:
    template <class Track, class Followed, class Provider>
    void follow(unsigned long long ticket, const std::deque<const Track*>& tracks,
                std::map<const Followed*, unsigned long long>& followers,
                std::map<unsigned long long, const Followed*>& byTicket, Provider& provider);
    template <class Followed>
    void dropFollower(unsigned long long ticket, std::map<const Followed*, unsigned long long>& followers,
                      std::map<unsigned long long, const Followed*>& byTicket);

    Impl* impl;
    unsigned long long nextTicket = 1;
    // Ordered by key, then by type.
    std::map<std::pair<std::string, Object::Type>, Types::String> registry;
    std::map<const Media::File*, unsigned long long> fileTickets;
    std::map<unsigned long long, const Media::File*> ticketFiles;
    std::map<const AudioObject*, unsigned long long> audioFollowers;
    std::map<unsigned long long, const AudioObject*> audioTickets;
    std::map<const VideoObject*, unsigned long long> videoFollowers;
    std::map<unsigned long long, const VideoObject*> videoTickets;
};

}  // namespace Resource
