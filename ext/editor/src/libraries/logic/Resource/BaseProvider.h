#pragma once

#include <logic/Resource/Impl.h>

#include <interface/Stream/View.h>
#include <util/Scheduler.h>

#include <QtCore/QMap>

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <set>
#include <string>

namespace Korvel::Proc {
class IStreamAudio;
class IStreamVideo;
}  // namespace Korvel::Proc

namespace Resource {

// The owner of the stream objects over video (M Media::Video, I its engine
// stream) or audio resources: fills each with an empty stream for the
// reserved or an unregistered key, and otherwise with the decoded stream of
// the registered file, which a ticket of the stream provider brings. The key
// map is written under s_implMutex by acquire and release; everything else
// runs on the GUI thread.
template <class M, class I>
class Controller::Impl::BaseProvider : public Stream::View<M, I> {
public:
    using StreamObject = Stream::Object<M, I>;
    using StreamRef = boost::intrusive_ptr<I>;

    // The length of every empty stream made here: ten microseconds short of
    // thirty days.
    static constexpr long long emptyLength = 2591999999990LL;

    BaseProvider(Impl& impl, Object::Type type);
    ~BaseProvider() override = default;

    // Records the key of a handed-out media object, replacing an older one.
    void link(const M* media, const std::string& key) { keys.insert(media, key); }
    // Forgets a media object whose resource is released; its stream objects
    // become unavailable and keep their streams.
    void unlink(const M* media);
    bool isLinked(const M* media) const { return keys.contains(media); }
    std::string keyOf(const M* media) const { return keys.value(media); }

    void addRequested(StreamObject* object) override;
    void removeRequested(StreamObject* object) override;

    // The stream for a new object, or null while a ticket is pending.
    StreamRef provideStream(const StreamObject* object);
    void ticketReady(unsigned long long ticket, const StreamRef& stream);
    // The object gets an empty stream; the ticket is cancelled on the next
    // pass of the event loop.
    void ticketFailed(unsigned long long ticket);
    void reapDeadTickets();

protected:
    Impl& impl;
    const Object::Type type;
    QMap<const M*, std::string> keys;
    std::map<unsigned long long, const StreamObject*> tickets;
    std::map<const StreamObject*, unsigned long long> streams;
    // Failed tickets whose file is still held.
    std::set<unsigned long long> deadTickets;
    Korvel::Util::Scheduler<BaseProvider> reaper;
};

class Controller::Impl::VideoProvider : public BaseProvider<Media::Video, Korvel::Proc::IStreamVideo> {
public:
    VideoProvider(Impl& impl, const PubSub::Agent& agent);
    ~VideoProvider() override;
};

class Controller::Impl::AudioProvider : public BaseProvider<Media::Audio, Korvel::Proc::IStreamAudio> {
public:
    AudioProvider(Impl& impl, const PubSub::Agent& agent);
    ~AudioProvider() override;
};

}  // namespace Resource
