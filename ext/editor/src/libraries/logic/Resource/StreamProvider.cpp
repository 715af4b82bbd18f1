#include "logic/Resource/StreamProvider.h"

#include <logic/Resource/BaseProvider.h>

#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Types/Image.h>

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>

#include <glog/logging.h>

namespace Resource {

namespace {

// A registered file must be named by a whole path that cannot climb out of
// the folder it names.
bool isAcceptablePath(const QString& path) {
    if (path.isEmpty() || QDir::isRelativePath(path))
        return false;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    return !path.split(separators).contains(QStringLiteral(".."));
}

}  // namespace

Controller::Impl::StreamProvider::StreamProvider(Impl& impl, const PubSub::Agent& agent)
    : PubSub::Agent(agent), impl(&impl) {}

Controller::Impl::StreamProvider::~StreamProvider() {
    const std::map<unsigned long long, const Media::File*> open = ticketFiles;
    for (const auto& entry : open)
        cancelTicket(entry.first);
}

void Controller::Impl::StreamProvider::registerResource(const std::string& key, Object::Type type,
                                                        const Types::String& path) {
    if (!isAcceptablePath(path)) {
        LOG(ERROR) << "Resource \"" << key << "\" refused: its path \"" << path.toStdString()
                   << "\" is not an absolute path without \"..\"";
        return;
    }
    registry[{key, type}] = path;
}

const Types::String* Controller::Impl::StreamProvider::registeredPath(const std::string& key,
                                                                      Object::Type type) const {
    const auto entry = registry.find({key, type});
    return entry == registry.end() ? nullptr : &entry->second;
}

Types::Image* Controller::Impl::StreamProvider::requestImage(const std::string& key, const Types::Image* size) const {
    QImage pixels;
    if (const Types::String* path = registeredPath(key, Object::Type::Image))
        pixels.load(*path);
    if (size && !pixels.isNull())
        pixels = pixels.scaled(size->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return new Types::Image(pixels);
}

unsigned long long Controller::Impl::StreamProvider::requestStream(const std::string& key, const Media::Video*) {
    const unsigned long long ticket = requestFile({key, Object::Type::Video});
    if (ticket != 0)
        videoTickets[ticket] = nullptr;
    return ticket;
}

unsigned long long Controller::Impl::StreamProvider::requestStream(const std::string& key, const Media::Audio*) {
    const unsigned long long ticket = requestFile({key, Object::Type::Audio});
    if (ticket != 0)
        audioTickets[ticket] = nullptr;
    return ticket;
}

unsigned long long Controller::Impl::StreamProvider::requestFile(const std::tuple<std::string, Object::Type>& entry) {
    const Types::String* path = registeredPath(std::get<0>(entry), std::get<1>(entry));
    if (!path)
        return 0;
    auto* file = new Media::File;
    file->path = path;
    file->isOpening = true;
    // The ticket is recorded first: the controller may report the outcome
    // from inside the add.
    const unsigned long long ticket = nextTicket++;
    fileTickets[file] = ticket;
    ticketFiles[ticket] = file;
    Media::View<Media::File>::doAdd(file, false);
    return ticket;
}

template <class Track, class Followed, class Provider>
void Controller::Impl::StreamProvider::follow(unsigned long long ticket, const std::deque<const Track*>& tracks,
                                              std::map<const Followed*, unsigned long long>& followers,
                                              std::map<unsigned long long, const Followed*>& byTicket,
                                              Provider& provider) {
    if (tracks.empty() || byTicket[ticket]) {
        if (tracks.empty())
            provider.ticketFailed(ticket);
        return;
    }
    auto* follower = new Followed;
    follower->source = tracks.front();
    follower->isUsing = true;
    followers[follower] = ticket;
    byTicket[ticket] = follower;
    Message::View<Followed>::doAdd(follower, false);
}

void Controller::Impl::StreamProvider::fileOpened(const Media::File* file) {
    const auto found = fileTickets.find(file);
    if (found == fileTickets.end())
        return;
    const unsigned long long ticket = found->second;
    if (videoTickets.count(ticket))
        follow(ticket, file->videoTracks, videoFollowers, videoTickets, impl->videoProvider());
    else if (audioTickets.count(ticket))
        follow(ticket, file->audioTracks, audioFollowers, audioTickets, impl->audioProvider());
}

void Controller::Impl::StreamProvider::fileFailed(const Media::File* file) {
    const auto found = fileTickets.find(file);
    if (found == fileTickets.end())
        return;
    const unsigned long long ticket = found->second;
    if (videoTickets.count(ticket))
        impl->videoProvider().ticketFailed(ticket);
    else if (audioTickets.count(ticket))
        impl->audioProvider().ticketFailed(ticket);
}

void Controller::Impl::StreamProvider::isAvailable(const VideoObject* follower, bool available) {
    const auto found = videoFollowers.find(follower);
    if (available && found != videoFollowers.end())
        impl->videoProvider().ticketReady(found->second, follower->impl);
}

void Controller::Impl::StreamProvider::isAvailable(const AudioObject* follower, bool available) {
    const auto found = audioFollowers.find(follower);
    if (available && found != audioFollowers.end())
        impl->audioProvider().ticketReady(found->second, follower->impl);
}

template <class Followed>
void Controller::Impl::StreamProvider::dropFollower(unsigned long long ticket,
                                                    std::map<const Followed*, unsigned long long>& followers,
                                                    std::map<unsigned long long, const Followed*>& byTicket) {
    const auto found = byTicket.find(ticket);
    if (found == byTicket.end())
        return;
    const Followed* follower = found->second;
    byTicket.erase(found);
    if (!follower)
        return;
    followers.erase(follower);
    Message::View<Followed>::doRemove(follower);
    // Not taken by any owner: still followed here.
    if (Message::View<Followed>::objects.count(follower))
        Message::View<Followed>::forget(follower);
    delete follower;
}

void Controller::Impl::StreamProvider::cancelTicket(unsigned long long ticket) {
    dropFollower(ticket, videoFollowers, videoTickets);
    dropFollower(ticket, audioFollowers, audioTickets);
    const auto found = ticketFiles.find(ticket);
    if (found == ticketFiles.end())
        return;
    const Media::File* file = found->second;
    ticketFiles.erase(found);
    fileTickets.erase(file);
    // The media controller takes the file and deletes it when it goes.
    Media::View<Media::File>::doRemove(file);
    if (Media::View<Media::File>::objects.count(file)) {
        Media::View<Media::File>::forget(file);
        delete file;
    }
}

}  // namespace Resource
