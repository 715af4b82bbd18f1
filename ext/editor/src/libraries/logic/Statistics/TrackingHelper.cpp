#include "logic/Statistics/TrackingHelper.h"

#include "logic/Statistics/Fillers.h"
#include "logic/Statistics/Format.h"
#include "logic/Statistics/ModelHelpers.h"
#include "logic/Statistics/SettingsHelper.h"

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Media/Video.h>
#include <interface/Slideshow/Object.h>
#include <interface/Slideshow/Slide.h>
#include <interface/Stabilization/Object.h>
#include <interface/State/ExportState.h>
#include <interface/State/LoadState.h>
#include <interface/State/NewProject.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <appshell/Application.h>
#include <appshell/ICustomizationManager.h>
#include <usagehub/ApplicationTrackerFactory.h>
#include <usagehub/GeneralKorvelTracker.h>

#include <QtCore/QFileInfo>

#include <algorithm>
#include <typeinfo>

namespace Statistics {

using Korvel::Tracking::GeneralKorvelTracker;
using namespace Format;

namespace {

std::string text(const Types::String* value) {
    return value ? value->toStdString() : std::string();
}

// The suffix of the file's name, case kept; empty without a path.
std::string extension(const Media::File* file) {
    return file->path ? QFileInfo(*file->path).suffix().toStdString() : std::string();
}

template <class Tracks>
std::string firstCodec(const Tracks& tracks) {
    return tracks.empty() ? std::string() : tracks.front()->codecId;
}

}  // namespace

Controller::TrackingHelper::TrackingHelper(Controller* controller)
    : PubSub::Agent("Statistics::Controller"), controller_(controller) {
    subscribe(globalObject());
    subscribeAll(typeid(Import::Object).name());
    delayedInit();
}

Controller::TrackingHelper::~TrackingHelper() {
    if (!tracker_)
        return;
    track(GeneralKorvelTracker::APP_EXIT);
    tracker_->Shutdown();
    tracker_.reset();
}

void Controller::TrackingHelper::delayedInit() {
    if (!controller_->settings().sendStatistics())
        return;
    if (!Korvel::Tracking::ApplicationTrackerFactory::GetApplicationTracker())
        return;
    tracker_.reset(new GeneralKorvelTracker);
    Korvel::Tracking::ApplicationTrackerFactory::AddWrapper(tracker_);

    using namespace Korvel::Tracking::Fillers;
    const auto language = std::make_shared<AppLanguageFiller>(&SettingsHelper::currentLocale);
    const auto accelerators = std::make_shared<AcceleratorsPropertiesFiller>();
    const auto workstation = std::make_shared<WorkstationFeaturesFiller>();
    const auto country = std::make_shared<CountryNameFiller>();
    for (const auto& filler : std::initializer_list<std::shared_ptr<Korvel::Tracking::IDataFiller>>{
             language, workstation, accelerators, country})
        tracker_->RegisterFiller(GeneralKorvelTracker::APP_FIRST_START, filler);
    tracker_->RegisterFiller(GeneralKorvelTracker::APP_EVERY_START, language);
    tracker_->RegisterFiller(GeneralKorvelTracker::APP_EVERY_START, accelerators);
    tracker_->RegisterFiller(GeneralKorvelTracker::APP_EXIT, language);
    tracker_->RegisterFiller(GeneralKorvelTracker::APP_FAILED, accelerators);
    tracker_->RegisterFiller(GeneralKorvelTracker::APP_FAILED, workstation);
    tracker_->RegisterFiller(GeneralKorvelTracker::APP_FAILED, language);

    const auto customization = Korvel::App::Application::instance().GetCustomizationManager();
    if (customization)
        tracker_->Initialize(customization->GetTrackerInitializerString(), customization->GetProductVersion(),
                             customization->GetModuleName());
    start();
}

void Controller::TrackingHelper::start() {
    if (!tracker_)
        return;
    const auto& application = Korvel::App::Application::instance();
    for (const std::string& session : application.GetCrashedSessions())
        track(GeneralKorvelTracker::APP_FAILED, {{GeneralKorvelTracker::SID, session},
                                                 {"EXCEPTION_TYPE", ""},
                                                 {"EXCEPTION_MESSAGE", ""},
                                                 {"EXCEPTION_STACKTRACE", ""}});
    tracker_->SetSessionParameters({{GeneralKorvelTracker::SID, application.SessionId()}});
    track(application.GetLaunchType() == 1 ? GeneralKorvelTracker::APP_FIRST_START
                                           : GeneralKorvelTracker::APP_EVERY_START);
}

void Controller::TrackingHelper::track(const std::string& event, const Parameters& parameters) {
    if (tracker_)
        tracker_->TrackEvent(event, parameters);
}

void Controller::TrackingHelper::settings() {
    if (!tracker_)
        return;
    const SettingsHelper& settings = controller_->settings();
    track("PREF_CHANGED", {{"APP_LANGUAGE", settings.locale()},
                           {"UPDATE_CHECKING", yesNo(settings.autoUpdate())},
                           {"SHOW_NEW_PROJECT", yesNo(settings.showNewProjectDialog())}});
}

void Controller::TrackingHelper::projectOpened(const State::LoadState<Timeline::Object>* state) {
    if (!tracker_)
        return;
    track("PROJECT_OPENED", {{"SUCCESS", yesNo(state->isFinished && !state->isAborted && !state->isFailed)},
                             {"LOST_FILES", yesNo(!state->invalidPath2updatedPath.empty())},
                             {"ERROR_REASON", ""}});
}

void Controller::TrackingHelper::fileOpened(const Media::File* file) {
    if (!tracker_)
        return;
    const Composition::Object* composition = file->composition;
    const Media::Video* video = composition ? composition->video : nullptr;
    track("FILE_OPENED",
          {{"INPUT_FORMAT", file->format},
           {"INPUT_VIDEO_CODEC", firstCodec(file->videoTracks)},
           {"INPUT_AUDIO_CODEC", firstCodec(file->audioTracks)},
           {"INPUT_VIDEO_TRACK_COUNT", std::to_string(file->videoTracks.size())},
           {"INPUT_AUDIO_TRACK_COUNT", std::to_string(file->audioTracks.size())},
           {"FILE_EXTENSION", extension(file)},
           {"DURATION", composition && composition->range ? seconds(composition->range->to) : "0"},
           {"SIZE", mebibytes(file->size)},
           {"FILE_WIDTH_HEIGHT", video ? std::to_string(video->width) + "x" + std::to_string(video->height) : "0x0"}});
}

void Controller::TrackingHelper::fileFailed(const Media::File* file) {
    if (!tracker_)
        return;
    track("FILE_FAILED", {{"FILE_EXTENSION", extension(file)}, {"REASON", ""}});
}

void Controller::TrackingHelper::fileFreezed() {
    track("FREEZEFRAME_CLICKED");
}

void Controller::TrackingHelper::splitRequested() {
    track("SPLIT_CLICKED");
}

void Controller::TrackingHelper::slideshowDone(const Slideshow::Object* slideshow) {
    if (!tracker_)
        return;
    const bool rotated = std::any_of(slideshow->slides.begin(), slideshow->slides.end(),
                                     [](const Slideshow::Slide* slide) { return slide->angle != 0; });
    track("SLIDESHOW_DONE",
          {{"PHOTO_COUNT", std::to_string(slideshow->slides.size())},
           {"ROTATE", yesNo(rotated)},
           {"TRANSITION_STYLE", word(slideshow->transitionPack, {"NoTransitions", "Crossfades", "Random", "Simple",
                                                                 "Geometric", "Artistic"})},
           {"AUDIO_COUNT", std::to_string(slideshow->audios.size())},
           {"BEAT_DETECTION", digit(!slideshow->audios.empty() && slideshow->adjustSlidesToBeats)}});
}

void Controller::TrackingHelper::newProjectDialogDone(const State::NewProject* project) {
    if (!tracker_ || !project->isDialogShown)
        return;
    track(project->isEasyMode ? "NEW_PROJECT_EASY_MODE" : "NEW_PROJECT_ADVANCED_MODE");
}

void Controller::TrackingHelper::stabilizationApplied() {
    track("STABILIZATION_APPLIED");
}

void Controller::TrackingHelper::stabilizationStarted(const Stabilization::Object* settings) {
    if (!tracker_ || !settings)
        return;
    track("STABILIZATION_STARTED", {{"PARAM_ACCURACY", std::to_string(settings->accuracy)},
                                    {"PARAM_SHAKINESS", std::to_string(settings->shakiness)},
                                    {"PARAM_STEPSIZE", std::to_string(settings->stepsize)},
                                    {"PARAM_SMOOTHING", std::to_string(settings->smoothing)},
                                    {"PARAM_OPTZOOM", word(settings->optzoom, {"Disabled", "Static", "Adaptive"})}});
}

Controller::TrackingHelper::Parameters Controller::TrackingHelper::exportTarget() const {
    const State::ExportState<Timeline::Object>* state = controller_->state().exportState();
    return {{"PRESET_ID", state->presetId},
            {"OUTPUT_VIDEO_CODEC", state->videoCodecId},
            {"OUTPUT_AUDIO_CODEC", state->audioCodecId},
            {"OUTPUT_FORMAT", state->formatId}};
}

void Controller::TrackingHelper::exportStarted() {
    const State::ExportState<Timeline::Object>* state = controller_->state().exportState();
    if (!tracker_ || !state)
        return;
    Parameters parameters = exportTarget();
    parameters["WIDTH_HEIGHT"] = std::to_string(state->outputVideo.width) + "x" +
                                 std::to_string(state->outputVideo.height);
    parameters["ESTIMATED_SIZE"] = mebibytes(state->estimatedSize);
    parameters["QUALITY"] = word(state->quality, {"Good", "High", "Highest"});
    parameters["FRAMING"] = word(state->outputVideo.resizeMode, {"Letterbox", "Stretch", "Crop"});
    track("EXPORT_STARTED", parameters);
}

void Controller::TrackingHelper::exportFailed() {
    const State::ExportState<Timeline::Object>* state = controller_->state().exportState();
    if (!tracker_ || !state)
        return;
    Parameters parameters = exportTarget();
    parameters["REASON"] = withoutFileNames(state->errorMessage);
    track("EXPORT_FAILED", parameters);
}

void Controller::TrackingHelper::exportFinished() {
    const State::ExportState<Timeline::Object>* state = controller_->state().exportState();
    if (!tracker_ || !state)
        return;
    track("EXPORT_FINISHED", {{"ABORTED", yesNo(state->isAborted)}, {"EXPORT_TIME", std::to_string(state->elapsedTime)}});
}

void Controller::TrackingHelper::panNzoomPresetApplied(const Types::String* preset) {
    if (!tracker_)
        return;
    track("PAN_AND_ZOOM_ADDED", {{"PRESET_ID", text(preset)}});
}

void Controller::TrackingHelper::notify(const EditorCollection::RegisterItemRequest<Import::Object>& message) {
    importKinds_.insert(QString::fromStdString(message.object->location), message.object->kind);
}

}  // namespace Statistics
