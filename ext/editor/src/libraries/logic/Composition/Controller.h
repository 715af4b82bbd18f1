#pragma once

#include <logic/Composition/BaseController.h>
#include <logic/Composition/OutputProvider.h>

#include <util/Scheduler.h>

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <memory>

namespace Composition {

// The one composition controller of the program: the base controller (owner
// of every composition and marker) plus the upkeep of the live streams of
// the compositions' outputs. Outputs that enter or leave a composition, or
// change, reach the video and the audio stream provider at once; range
// edits only mark their composition dirty, and one deferred pass, 10 ms
// after a burst of edits, hands every dirty composition to both providers,
// with the ranges that were edited, so that the streams of the others stay
// as they are. A composition removed before that pass is not handed on.
//
// The controller makes and owns one video and one audio stream provider;
// one made without them serves the providers that register themselves with
// it (each registers with the controller it is given when it is
// constructed and unregisters when it is destroyed); until a provider
// registers, the hooks skip its kind. Keeping the playhead inside a shrunk
// designated range is the base controller's part.
//
// GUI thread only; the pass runs from the GUI thread's event loop.
class Controller : public BaseController {
public:
    // The stream providers of the compositions' video and audio outputs.
    class VideoStreamProvider;
    class AudioStreamProvider;

    enum class Providers { Own, None };

    explicit Controller(Providers providers = Providers::Own);
    // Deletes its video, then its audio provider; drops a pending pass.
    ~Controller() override;

    // A provider serves the controller from registration until it is
    // unregistered; one of each kind at a time.
    void registerProvider(OutputProvider<Media::Video>& provider);
    void registerProvider(OutputProvider<Media::Audio>& provider);
    void unregisterProvider(const OutputProvider<Media::Video>& provider);
    void unregisterProvider(const OutputProvider<Media::Audio>& provider);

    // Waits the composition's streams for the next pass, which syncs all
    // of them.
    void markAsDirty(const Composition::Object* composition);
    // True from a range edit of the composition until the pass that follows.
    bool isDirty(const Composition::Object* composition) const;
    // The deferred pass: syncs every dirty composition on the video, then
    // on the audio provider; a composition that only had range edits is
    // synced for those ranges. Compositions marked while it runs wait for
    // the next pass.
    void updateDirtyCompositions();

    using BaseController::audioChanged;
    using BaseController::rangeChanged;
    using BaseController::videoChanged;

protected:
    void compositionRemoved(const Composition::Object* composition) override;
    void videoAdded(const Media::Video* video) override;
    void videoChanged(const Media::Video* video) override;
    void videoRemoved(const Media::Video* video) override;
    void audioAdded(const Media::Audio* audio) override;
    void audioChanged(const Media::Audio* audio) override;
    void audioRemoved(const Media::Audio* audio) override;
    void rangeAdded(const Composition::Range* range) override;
    void rangeChanged(const Composition::Range* range) override;
    void rangeRemoved(const Composition::Range* range) override;

private:
    template <class T>
    void outputAdded(OutputProvider<T>* provider, const T* output,
                     const std::map<const T*, const Composition::Object*>& parents);
    template <class T>
    void outputChanged(OutputProvider<T>* provider, const T* output, bool followed,
                       const std::map<const T*, const Composition::Object*>& parents);
    template <class T>
    void outputRemoved(OutputProvider<T>* provider, const T* output,
                       const std::map<const T*, const Composition::Object*>& parents);
    void markParentDirty(const Composition::Range* range);

    // What a pass has to sync of a dirty composition.
    struct Dirty {
        bool whole = false;
        QSet<const Composition::Range*> ranges;
    };

    Korvel::Util::Scheduler<Controller> updateScheduler;
    QHash<const Composition::Object*, Dirty> dirtySet;
    OutputProvider<Media::Video>* videoProvider = nullptr;
    OutputProvider<Media::Audio>* audioProvider = nullptr;
    std::unique_ptr<VideoStreamProvider> ownVideoProvider;
    std::unique_ptr<AudioStreamProvider> ownAudioProvider;
};

}  // namespace Composition
