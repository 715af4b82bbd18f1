#include "logic/Statistics/TrackingHelper.h"

#include "logic/Statistics/Format.h"
#include "logic/Statistics/ProjectFeatures.h"

#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>
#include <interface/Transition/Object.h>

#include <engine/ChannelLayout.h>

#include <QtCore/QUrl>

namespace Statistics {

using namespace Format;

namespace {

std::string itemWord(CollectionItemType type) {
    return word(int(type), {"FILTER", "TITLE", "CALLOUT", "STICKER", "TRANSITION", "SOUND", "MUSIC", "VIDEO",
                            "BACKGROUND"});
}

std::string shape(int value) {
    return word(value, {"rectangle", "circle"});
}

std::string channels(int layout) {
    const auto* record = Korvel::Conf::LayoutRecord::Find(static_cast<Korvel::Conf::ChannelLayout>(layout));
    return record ? record->name : "";
}

// A published address of a remote item; anything else, such as a local
// path, gives the empty text.
std::string remoteAddress(const std::string& link) {
    const QUrl url(QString::fromStdString(link), QUrl::StrictMode);
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        return {};
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString().toStdString();
}

}  // namespace

void Controller::TrackingHelper::notify(const ExportClickedNotification& message) {
    if (!tracker_ || !message.timeline)
        return;
    track("EXPORT_CLICKED", projectFeatures(*message.timeline, importKinds_));
}

void Controller::TrackingHelper::notify(const WidgetInteractionNotification& message) {
    track(message.eventName);
}

void Controller::TrackingHelper::notify(const SliderUsedNotification& message) {
    track(message.eventName);
}

void Controller::TrackingHelper::notify(const CollectionItemAddedNotification& message) {
    if (!tracker_)
        return;
    const std::string type = itemWord(message.itemType);
    track(type + "_ADDED",
          {{type + "_NAME", message.name},
           {"ADDING_METHOD", word(int(message.method), {"drag_and_drop", "context_menu", "player_drag_and_drop"})}});
}

void Controller::TrackingHelper::notify(const FileAddedInFilmMakerNotification& message) {
    if (!tracker_)
        return;
    switch (message.method) {
    case FilmMakerAddingMethod::MusicWindow:
        track("WU_MUSIC_WINDOW_CLICKED");
        break;
    case FilmMakerAddingMethod::SampleTrack:
        track("WU_SAMPLE_MUSIC_ADDED", {{"CATEGORY_NAME", message.categoryName.toStdString()},
                                        {"MUSIC_NAME", message.musicName.toStdString()}});
        break;
    case FilmMakerAddingMethod::DragAndDrop:
        if (message.fileType == FileType::Music)
            track("WU_MUSIC_DRAG_AND_DROP_ADDED_CLICKED");
        else if (message.fileType == FileType::OtherMedia)
            track("WU_FILES_DRAG_AND_DROP_ADDED_CLICKED");
        break;
    }
}

void Controller::TrackingHelper::notify(const TutorialAchievedNotification& message) {
    if (!tracker_)
        return;
    track("TUTORIAL_CLOSED", {{"NAME", message.name},
                              {"DURATION", std::to_string(message.duration)},
                              {"TRIGGER", word(message.trigger, {"close_button", "esc", "empty_place"})}});
}

void Controller::TrackingHelper::notify(const AudioEffectAppliedNotification& message) {
    if (!tracker_)
        return;
    track("AUDIO_EFFECTS_APPLIED", {{"PRESET_ID", message.presetId}});
}

void Controller::TrackingHelper::notify(const AppliedNotification<Effect::AudioEqualizer::Preset>& message) {
    if (!tracker_)
        return;
    const int preset = message.value;
    const bool known = preset >= Effect::AudioEqualizer::Custom && preset <= Effect::AudioEqualizer::LastPreset;
    track("EQUALIZER_APPLIED", {{"PRESET_ID", known ? Effect::AudioEqualizer::presetName(preset) : ""}});
}

void Controller::TrackingHelper::notify(const AppliedNotification<Effect::ChromaKey>& message) {
    if (!tracker_)
        return;
    const Effect::ChromaKey& key = message.value;
    track("CHROMAKEY_APPLIED", {{"PARAM_TOLERANCE", std::to_string(key.hueTolerance.value())},
                                {"PARAM_NOISE", std::to_string(key.noiseLevel.value())},
                                {"PARAM_EDGES", std::to_string(key.harshness.value())},
                                {"PARAM_OPACITY", std::to_string(key.transparency.value())}});
}

// Without frames, the frame parameters are empty texts.
void Controller::TrackingHelper::notify(const AppliedNotification<Effect::MaskHighlight>& message) {
    if (!tracker_)
        return;
    const Effect::MaskHighlight& mask = message.value;
    const Effect::FrameHighlight* last = mask.frames.empty() ? nullptr : &mask.frames.back();
    track("HIGHLIGHT_APPLIED", {{"PARAM_MASK", last ? shape(last->shape) : ""},
                                {"PARAM_MODE", word(mask.method, {"fade", "blur"})},
                                {"PARAM_OPACITY", real(mask.opacity)},
                                {"PARAM_SMOOTH_BORDER", real(mask.smoothness)},
                                {"PARAM_OUTLINE", last ? yesNo(last->outline) : ""}});
}

void Controller::TrackingHelper::notify(const AppliedNotification<Effect::MaskConceal>& message) {
    if (!tracker_)
        return;
    const Effect::MaskConceal& mask = message.value;
    const Effect::FrameConceal* last = mask.frames.empty() ? nullptr : &mask.frames.back();
    track("CONCEAL_APPLIED", {{"PARAM_MASK", last ? shape(last->shape) : ""},
                              {"PARAM_MODE", last ? word(last->method, {"fade", "blur", "pixelation"}) : ""},
                              {"PARAM_OPACITY", last ? real(last->opacity) : ""},
                              {"PARAM_SMOOTH_BORDER", last ? real(last->smoothness) : ""},
                              {"PARAM_PIXELATION_PERCENT", real(mask.pixelSize)},
                              {"PARAM_OUTLINE", last ? yesNo(last->outline) : ""}});
}

void Controller::TrackingHelper::notify(const CollectionPromoButtonClicked& message) {
    track(message.buttonName + "_CLICKED");
}

void Controller::TrackingHelper::notify(const IntelMediaTemporaryDisabled&) {
    track("IM_TEMPORARY_DISABLED");
}

void Controller::TrackingHelper::notify(const TransitionInspectorDone& message) {
    if (!tracker_)
        return;
    track("TRANSITION_SETTINGS_APPLIED",
          {{"TRANSITION_DURATION", real(double(message.duration) * 0.001)},
           {"DURATION_ALLCLIPS", yesNo(message.allClips)},
           {"FILL_TYPE", word(int(message.strategy), {"trimmed", "freeze_frame", "slow_motion"})}});
}

// A missing video or audio leaves its parameters empty.
void Controller::TrackingHelper::notify(const ExportAdvancedApplied& message) {
    if (!tracker_)
        return;
    const Media::Video* video = message.video;
    const Media::Audio* audio = message.audio;
    track("EXPORT_ADVANCED_APPLIED",
          {{"VIDEO_CODEC", message.videoCodec},
           {"AUDIO_CODEC", message.audioCodec},
           {"RESOLUTION", video ? std::to_string(video->width) + "x" + std::to_string(video->height) : ""},
           {"FRAME_RATE", video ? real(double(video->frameRateN) / double(video->frameRateD)) : ""},
           {"AUDIO_SAMPLERATE", audio ? std::to_string(audio->sampleRate) : ""},
           {"AUDIO_CHANNELS", audio ? channels(audio->channelLayout) : ""}});
}

void Controller::TrackingHelper::notify(const ItemDownloadRequested& message) {
    if (!tracker_)
        return;
    track("ITEM_DOWNLOAD_CLICKED", {{"PARAM_ITEM_URL", remoteAddress(message.link)}});
}

void Controller::TrackingHelper::notify(const CategoryDownloadRequested& message) {
    if (!tracker_)
        return;
    track("CATEGORY_DOWNLOAD_CLICKED", {{"PARAM_CATEGORY_NAME", message.category}});
}

}  // namespace Statistics
