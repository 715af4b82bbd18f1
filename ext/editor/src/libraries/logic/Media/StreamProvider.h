#pragma once

#include <logic/Media/BaseProvider.h>
#include <logic/Media/Controller.h>
#include <logic/Media/PreviewPolicy.h>
#include <logic/Media/StreamEngine.h>

#include <interface/Stream/View.h>

#include <QtCore/QString>

#include <map>
#include <set>
#include <utility>
#include <vector>

class QTimer;

namespace Media {

// The owner of the stream objects over tracks of kind M: hands out decoded
// streams of the track to the objects' holders, declares spare ones, attaches
// previews at the objects' previewTime, and decodes further streams with
// decoders D run as tasks of the controller. Tracks with the same file path
// and index share one group of streams and previews, which outlives its last
// track by five seconds. GUI thread only.
template <class M, class I, class D>
class Controller::StreamProvider : public Stream::View<M, I>,
                                   public BaseProvider<StreamEngine<M, I>, M, D>,
                                   private PreviewPolicy<StreamEngine<M, I>> {
public:
    using Engine = StreamEngine<M, I>;
    using Object = Stream::Object<M, I>;
    using StreamRef = boost::intrusive_ptr<I>;
    using Group = StreamGroup<I>;

    explicit StreamProvider(Controller& controller);
    // Drops every engine and group at once; running decoders are left to
    // the task queue.
    ~StreamProvider() override;

    void addRequested(Object* object) override;
    void changeRequested(Object* object, Object* wanted) override;
    void removeRequested(Object* object) override;

    // Starts providing the track: a new engine in its group.
    void attach(const M* track);
    // Stops providing the track: its decoders are cancelled and its objects
    // become unavailable without a source.
    void detach(const M* track);
    // Asks a stream for every object of the track, once its file is parsed.
    void processParsed(const M* track);
    // Uses the results of a finished decoder.
    void finalize(D* decoder);

    bool knows(D* decoder) const { return this->decoder2engine.count(decoder) != 0; }
    bool holdsWork() const { return !this->decoder2engine.empty() || !this->engine2source.empty(); }

    // A decode stops being retried after this many failures in a row, and
    // the track's stream is stood in for.
    static constexpr int maxFailedDecodes = 3;

private:
    void requestDecodedStream(Engine* engine);
    void provideGroup(Engine* engine);
    void releaseGroup(Engine* engine);
    void processDecodedStreams();
    void processDecodedStream(Engine* engine, const StreamRef& stream);
    // Black or silence for the file's length, for the holder that waits for
    // a stream the file no longer gives; a file gone or changed is told as
    // unreadable.
    void standIn(Engine* engine);
    // A stream of black or silence for the file's length, counted as a
    // stand-in of the engine's group; null when none can be made.
    StreamRef makeStandIn(Engine* engine, const Media::File& file);
    // Marks the file unreadable, gone or changed since it was opened; told
    // once until it is read again.
    static void tellChanged(const Media::File& file);
    void updateEngine(Engine* engine);
    // `object` is the owned object, `target` the state to write: the object
    // itself inside an add, the wanted or edited copy otherwise.
    void provideStream(Engine* engine, const Object* object, Object* target);
    void providePreview(Engine* engine, Object* target);
    // Gives the object the group's preview at its time when it holds
    // another; true when it did.
    bool refreshPreview(Engine* engine, const Object* object);
    // Notes whether a walk may have anything to do for the held object.
    void settle(Engine* engine, const Object* object);
    // Refreshes the previews of the objects of every track drawing from the
    // group: a file opened twice shares its previews between its tracks.
    void providePreviews(Group* group);
    void declareStream(Engine* engine, const Object* object, Object* target);
    // Lists the object under the stream it holds now, and under no other.
    void noteHolder(const Object* object, const I* stream);
    void releaseStream(Engine* engine, const Object* object);
    void deleteEngine(Engine* engine);
    void registerDecoder(Engine* engine, D* decoder);
    // Asks for the object's preview when no decode asked for its time yet:
    // with a decode for video, with a waveform decoder for audio.
    void requestPreview(Engine* engine, const Object* object);
    void requestDeferredPreviews(Engine* engine);
    // Calls `edit` on each object of the engine that is still held when its
    // turn comes; edits may publish and observers may remove objects. False
    // when the engine is gone afterwards.
    template <class Edit>
    bool forEachObject(Engine* engine, Edit edit);
    // As forEachObject, over the objects that `pick` takes when the walk
    // starts.
    template <class Pick, class Edit>
    bool forEachObjectPicked(Engine* engine, Pick pick, Edit edit);
    // Deletes a detached engine whose last object has gone, unless a walk
    // over its objects is under way; false when it deleted it.
    bool deleteIfDone(Engine* engine);
    // The engines drawing from the group.
    std::vector<Engine*> enginesOf(const Group* group) const;
    static QString groupKey(const M* track, const Controller& controller);

    std::map<const Object*, Engine*> stream2engine;
    // The objects holding each stream, so that the hand-out of a stream to
    // one of a file's many clips finds those that hold it declared without
    // a walk over them all; and the stream each object is listed under.
    std::map<const I*, std::set<const Object*>> holders;
    std::map<const Object*, const I*> heldStreams;
    std::map<QString, std::pair<Group*, int>> groups;
    // The engines drawing from each group.
    std::map<const Group*, std::set<Engine*>> groupEngines;
    std::map<Group*, QTimer*> releaseTimers;
    std::multimap<Engine*, StreamRef> pendingStreams;
    Korvel::Util::Scheduler<StreamProvider> scheduler;
    // The engines, by source, whose waveform request waits for its turn: the
    // decodes of a file's many clips that end together ask once.
    std::set<std::pair<Engine*, const M*>> deferredRequests;
};

}  // namespace Media
