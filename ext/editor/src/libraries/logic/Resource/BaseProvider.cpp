#include "logic/Resource/BaseProvider.h"

#include <logic/Composition/EmptyStream.h>
#include <logic/Resource/StreamProvider.h>

#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

#include <vector>

namespace Resource {

template <class M, class I>
Controller::Impl::BaseProvider<M, I>::BaseProvider(Impl& impl, Object::Type type)
    : impl(impl), type(type), reaper(this, &BaseProvider::reapDeadTickets, 0) {
    this->owner.adder.subscribeAll(this->typeName());
}

template <class M, class I>
void Controller::Impl::BaseProvider<M, I>::addRequested(StreamObject* object) {
    if (!keys.contains(object->source))
        return;
    object->impl = provideStream(object);
    object->isAvailable = object->impl != nullptr;
    Stream::View<M, I>::addRequested(object);
}

template <class M, class I>
typename Controller::Impl::BaseProvider<M, I>::StreamRef Controller::Impl::BaseProvider<M, I>::provideStream(
    const StreamObject* object) {
    const std::string key = keys.value(object->source);
    if (key != EMPTY_STREAM && impl.streamProvider().registeredPath(key, type)) {
        const unsigned long long ticket = impl.streamProvider().requestStream(key, object->source);
        if (ticket != 0) {
            tickets[ticket] = object;
            streams[object] = ticket;
            return nullptr;
        }
    }
    return EmptyStream::create(object->source, emptyLength);
}

template <class M, class I>
void Controller::Impl::BaseProvider<M, I>::ticketReady(unsigned long long ticket, const StreamRef& stream) {
    const auto found = tickets.find(ticket);
    if (found == tickets.end())
        return;
    auto chain = this->change(found->second);
    chain->impl = stream;
    chain->isAvailable = true;
}

template <class M, class I>
void Controller::Impl::BaseProvider<M, I>::ticketFailed(unsigned long long ticket) {
    const auto found = tickets.find(ticket);
    if (found != tickets.end()) {
        const StreamObject* object = found->second;
        tickets.erase(found);
        auto chain = this->change(object);
        chain->impl = EmptyStream::create(object->source, emptyLength);
        chain->isAvailable = true;
    }
    deadTickets.insert(ticket);
    reaper.schedule();
}

template <class M, class I>
void Controller::Impl::BaseProvider<M, I>::reapDeadTickets() {
    const std::set<unsigned long long> dead = std::move(deadTickets);
    deadTickets.clear();
    for (const unsigned long long ticket : dead)
        impl.streamProvider().cancelTicket(ticket);
}

template <class M, class I>
void Controller::Impl::BaseProvider<M, I>::removeRequested(StreamObject* object) {
    Stream::View<M, I>::removeRequested(object);
    const auto found = streams.find(object);
    if (found == streams.end())
        return;
    const unsigned long long ticket = found->second;
    streams.erase(found);
    tickets.erase(ticket);
    impl.streamProvider().cancelTicket(ticket);
}

template <class M, class I>
void Controller::Impl::BaseProvider<M, I>::unlink(const M* media) {
    keys.remove(media);
    std::vector<const StreamObject*> affected;
    for (const auto& entry : this->objects)
        if (entry.second && entry.first->source == media)
            affected.push_back(entry.first);
    for (const StreamObject* object : affected)
        if (this->objects.count(object))
            this->change(object)->isAvailable = false;
}

template class Controller::Impl::BaseProvider<Media::Video, Korvel::Proc::IStreamVideo>;
template class Controller::Impl::BaseProvider<Media::Audio, Korvel::Proc::IStreamAudio>;

Controller::Impl::VideoProvider::VideoProvider(Impl& impl, const PubSub::Agent& agent)
    : PubSub::Agent(agent), BaseProvider(impl, Object::Type::Video) {}

Controller::Impl::VideoProvider::~VideoProvider() = default;

Controller::Impl::AudioProvider::AudioProvider(Impl& impl, const PubSub::Agent& agent)
    : PubSub::Agent(agent), BaseProvider(impl, Object::Type::Audio) {}

Controller::Impl::AudioProvider::~AudioProvider() = default;

}  // namespace Resource
