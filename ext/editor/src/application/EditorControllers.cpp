#include "EditorControllers.h"

#include <interface/Effect/Object.h>
#include <interface/Envelope/Transformation.h>
#include <interface/Import/Object.h>
#include <interface/Media/FileTarget.h>
#include <interface/Overlay/Preset.h>
#include <interface/Transition/Object.h>
#include <logic/Autotest/Controller.h>
#include <logic/BeatDetection/Controller.h>
#include <logic/Capture/Controller.h>
#include <logic/Capture/CountDownController.h>
#include <logic/Composition/Controller.h>
#include <logic/Connection/Synchronizer.h>
#include <logic/Device/Controller.h>
#include <logic/Download/Controller.h>
#include <logic/Editor/Controller.h>
#include <logic/EditorCollection/Controller.h>
#include <logic/FilmStrip/Controller.h>
#include <logic/FreezeFrame/Controller.h>
#include <logic/Media/Controller.h>
#include <logic/Media/SourceController/SourceController.h>
#include <logic/PersistentCollection/PersistentItemController.h>
#include <logic/Playback/Controller.h>
#include <logic/Preview/FileEngine.h>
#include <logic/Preview/SampleEngine.h>
#include <logic/Resource/Controller.h>
#include <basekit/ScopedFunctionCall.h>
#include <logic/IPC/Controller.h>
#include <logic/Package/Controller.h>
#include <logic/Ruler/Controller.h>
#include <logic/Slideshow/Controller.h>
#include <logic/Stabilization/Controller.h>
#include <logic/Stabilization/ExecutorFactory.h>
#include <logic/State/Controller.h>
#include <logic/Statistics/Controller.h>
#include <logic/Task/Controller.h>
#include <logic/Timeline/Controller.h>
#include <logic/VideoAnalysis/Controller.h>
#include <media/ExecutorFactory.h>
#include <settings/Folders.h>
#include <settings/RecentPaths.h>
#include <settings/Settings.h>

#include <QtCore/QCoreApplication>

// Members are built in declaration order and destroyed in the reverse.
struct EditorControllers::Impl {
    Connection::Synchronizer links;
    Core::ExecutorFactory coreExecutors;
    Stabilization::ExecutorFactory stabilizationExecutors;
    Task::Controller tasks;
    Device::Controller devices;
    Media::Controller media{&coreExecutors, &coreExecutors, &coreExecutors};
    Resource::Controller resources;
    Playback::Controller playback;
    Composition::Controller compositions;
    State::Controller states{true, {Settings::projectFileExtension(), &Settings::unsavedAutoSavePath, Settings::autoSaveFallbackPath()}};
    Statistics::Controller statistics;
    Preview::Controller<Transition::Object> transitionPreviews;
    Preview::Controller<Overlay::Preset> overlayPreviews;
    Preview::Controller<Effect::Object> effectPreviews;
    Preview::Controller<Import::Object> importPreviews;
    Preview::Controller<Media::FileTarget> filePreviews;
    Preview::Controller<Envelope::Transformation> panZoomPreviews;
    EditorCollection::Controller<Transition::Object> transitions;
    EditorCollection::Controller<Overlay::Preset> overlays;
    EditorCollection::Controller<Effect::Object> effects;
    EditorCollection::Controller<Import::Object> imports;
    Timeline::Controller timelines;
    Slideshow::Controller slideshows;
    Media::SourceController sources;
    Capture::Controller captures;
    Capture::CountDownController countDowns;
    // The suite connection, made here in the order of the controllers.
    Korvel::Core::ScopedFunctionCall suite{[] { IPC::Controller::instance(); }, [] { IPC::Controller::destroy(); }};
    Stabilization::Controller stabilization{&stabilizationExecutors};
    FreezeFrame::Controller freezeFrames;
    BeatDetection::Controller beats;
    Ruler::Controller rulers;
    Autotest::Controller autotest;
    Editor::Controller editor;
    EditorCollection::PersistentItemController<Overlay::Preset> savedOverlays{
        Settings::userOverlaysPath(), Settings::downloadableResourcesPath()};
    EditorCollection::PersistentItemController<Import::Object> savedImports{
        Settings::packageDeploymentPath(), Settings::downloadableResourcesPath()};
    VideoAnalysis::Controller videoAnalysis;
    FilmStrip::Controller filmStrips;
    Package::Controller packages;
    Download::Controller<Import::Object> downloads;
};

EditorControllers::EditorControllers() : impl_(std::make_unique<Impl>()) {
    // The autosave written last is the one to offer, else that of the
    // project worked on last.
    impl_->states.setLastAutoSave(Settings::lastAutoSave());
    impl_->states.setMostRecentProject(Filesystem::recentProjects().value(0));
    QObject::connect(&impl_->states, &State::Controller::autoSaved, [](const QString& path) {
        Settings::setLastAutoSave(path);
    });
    // Unfinished downloads are cancelled at quit.
    if (QCoreApplication* application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, &impl_->downloads,
                         [downloads = &impl_->downloads] { downloads->finalize(); });
}

EditorControllers::~EditorControllers() = default;

QObject* EditorControllers::taskController() const {
    return &impl_->tasks;
}

QObject* EditorControllers::mediaController() const {
    return &impl_->media;
}

QObject* EditorControllers::playbackController() const {
    return &impl_->playback;
}
