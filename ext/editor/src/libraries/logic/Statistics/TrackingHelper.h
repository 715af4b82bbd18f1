#pragma once

#include <logic/Statistics/Controller.h>

#include <interface/EditorCollection/Messages.h>
#include <interface/Import/Object.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Statistics/AppliedNotifications.h>
#include <interface/Statistics/Messages.h>

#include <boost/intrusive_ptr.hpp>

#include <QtCore/QMap>
#include <QtCore/QString>

#include <map>
#include <string>

namespace Korvel::Tracking {
class GeneralKorvelTracker;
}

namespace Media {
class File;
}

namespace Slideshow {
class Object;
}

namespace Stabilization {
class Object;
}

namespace State {
template <class T>
class LoadState;
class NewProject;
}  // namespace State

namespace Timeline {
class Object;
}

namespace Types {
class String;
}

namespace Statistics {

// Owns the connection to the tracker and builds every usage event: from
// the statistics messages it hears and from the calls of the other
// helpers. Without a tracker every operation returns at once.
class Controller::TrackingHelper
    : public PubSub::Subscriber<
          ExportClickedNotification, WidgetInteractionNotification, SliderUsedNotification,
          CollectionItemAddedNotification, FileAddedInFilmMakerNotification, TutorialAchievedNotification,
          AudioEffectAppliedNotification, AppliedNotification<Effect::AudioEqualizer::Preset>,
          AppliedNotification<Effect::ChromaKey>, AppliedNotification<Effect::MaskHighlight>,
          AppliedNotification<Effect::MaskConceal>, CollectionPromoButtonClicked, IntelMediaTemporaryDisabled,
          TransitionInspectorDone, ExportAdvancedApplied, ItemDownloadRequested, CategoryDownloadRequested,
          EditorCollection::RegisterItemRequest<Import::Object>> {
public:
    using Parameters = std::map<std::string, std::string>;

    explicit TrackingHelper(Controller* controller);
    // Sends the exit event and shuts the tracker down.
    ~TrackingHelper() override;

    bool isTracking() const { return tracker_ != nullptr; }
    // The kind of every registered import item, by its location.
    const QMap<QString, int>& importKinds() const { return importKinds_; }

    void settings();
    void projectOpened(const State::LoadState<Timeline::Object>* state);
    void fileOpened(const Media::File* file);
    void fileFailed(const Media::File* file);
    void fileFreezed();
    void splitRequested();
    void slideshowDone(const Slideshow::Object* slideshow);
    void newProjectDialogDone(const State::NewProject* project);
    void stabilizationApplied();
    void stabilizationStarted(const Stabilization::Object* settings);
    void exportStarted();
    void exportFailed();
    void exportFinished();
    void panNzoomPresetApplied(const Types::String* preset);

    void notify(const ExportClickedNotification& message) override;
    void notify(const WidgetInteractionNotification& message) override;
    void notify(const SliderUsedNotification& message) override;
    void notify(const CollectionItemAddedNotification& message) override;
    void notify(const FileAddedInFilmMakerNotification& message) override;
    void notify(const TutorialAchievedNotification& message) override;
    void notify(const AudioEffectAppliedNotification& message) override;
    void notify(const AppliedNotification<Effect::AudioEqualizer::Preset>& message) override;
    void notify(const AppliedNotification<Effect::ChromaKey>& message) override;
    void notify(const AppliedNotification<Effect::MaskHighlight>& message) override;
    void notify(const AppliedNotification<Effect::MaskConceal>& message) override;
    void notify(const CollectionPromoButtonClicked& message) override;
    void notify(const IntelMediaTemporaryDisabled& message) override;
    void notify(const TransitionInspectorDone& message) override;
    void notify(const ExportAdvancedApplied& message) override;
    void notify(const ItemDownloadRequested& message) override;
    void notify(const CategoryDownloadRequested& message) override;
    void notify(const EditorCollection::RegisterItemRequest<Import::Object>& message) override;

private:
    void delayedInit();
    void start();
    void track(const std::string& event, const Parameters& parameters = {});
    // The export state's preset, codecs and format.
    Parameters exportTarget() const;

    Controller* controller_;
    boost::intrusive_ptr<Korvel::Tracking::GeneralKorvelTracker> tracker_;
    QMap<QString, int> importKinds_;
};

}  // namespace Statistics
