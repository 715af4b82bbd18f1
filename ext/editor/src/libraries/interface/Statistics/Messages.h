#pragma once

#include <interface/Message/Types/Message.h>
#include <interface/Statistics/Object.h>

#include <QtCore/QString>

#include <cstdint>
#include <string>

namespace Media {
class Audio;
class Video;
}  // namespace Media

namespace Timeline {
class Object;
}

namespace Transition {
enum class OverlapStrategy : int;
}

// Usage events. Every notification is routed by the channel object and
// becomes one event of the statistics controller; pointers belong to the
// publisher and are valid only while the notification is delivered.
namespace Statistics {

enum class CollectionItemType : std::int32_t {
    Effect = 0,
    Title = 1,
    Callout = 2,
    Sticker = 3,
    Transition = 4,
    Sound = 5,
    Music = 6,
    Video = 7,
    Background = 8,
};

enum class AddingMethod : std::int32_t {
    DragAndDrop = 0,
    ContextMenu = 1,
    DragAndDropOnPlayer = 2,
};

enum class FileType : std::int32_t {
    Music = 0,
    OtherMedia = 1,
};

enum class FilmMakerAddingMethod : std::int32_t {
    DragAndDrop = 0,
    // A sample track picked from the music list; the only method whose
    // category and music names mean something.
    SampleTrack = 1,
    MusicWindow = 2,
};

// The user opens the export dialog of the project's timeline.
class ExportClickedNotification : public Message::Types::Notification<Object> {
public:
    explicit ExportClickedNotification(const Timeline::Object* timeline)
        : Notification(globalObject()), timeline(timeline) {}
    const Timeline::Object* timeline;
};

class WidgetInteractionNotification : public Message::Types::Notification<Object> {
public:
    explicit WidgetInteractionNotification(std::string eventName)
        : Notification(globalObject()), eventName(std::move(eventName)) {}
    std::string eventName;
};

class SliderUsedNotification : public Message::Types::Notification<Object> {
public:
    explicit SliderUsedNotification(std::string eventName)
        : Notification(globalObject()), eventName(std::move(eventName)) {}
    std::string eventName;
};

class CollectionItemAddedNotification : public Message::Types::Notification<Object> {
public:
    CollectionItemAddedNotification(CollectionItemType itemType, std::string name, AddingMethod method)
        : Notification(globalObject()), itemType(itemType), name(std::move(name)), method(method) {}
    CollectionItemType itemType;
    std::string name;
    AddingMethod method;
};

class FileAddedInFilmMakerNotification : public Message::Types::Notification<Object> {
public:
    FileAddedInFilmMakerNotification(FileType fileType, FilmMakerAddingMethod method, QString categoryName,
                                     QString musicName)
        : Notification(globalObject()),
          fileType(fileType),
          method(method),
          categoryName(std::move(categoryName)),
          musicName(std::move(musicName)) {}
    FileType fileType;
    FilmMakerAddingMethod method;
    QString categoryName;
    QString musicName;
};

// A tutorial overlay was closed after `duration` whole seconds.
class TutorialAchievedNotification : public Message::Types::Notification<Object> {
public:
    enum Trigger : std::int32_t { CloseButton = 0, EscapeKey = 1, EmptyPlaceClick = 2 };

    TutorialAchievedNotification(std::string name, std::int32_t duration, Trigger trigger)
        : Notification(globalObject()), name(std::move(name)), duration(duration), trigger(trigger) {}
    std::string name;
    std::int32_t duration;
    Trigger trigger;
};

class AudioEffectAppliedNotification : public Message::Types::Notification<Object> {
public:
    explicit AudioEffectAppliedNotification(std::string presetId)
        : Notification(globalObject()), presetId(std::move(presetId)) {}
    std::string presetId;
};

// An editor applied T (an equalizer preset or a tool effect); carries a
// copy of what was applied.
template <class T>
class AppliedNotification : public Message::Types::Notification<Object> {
public:
    explicit AppliedNotification(const T& value)
        : Notification(globalObject()), value(value) {}
    T value;
};

class CollectionPromoButtonClicked : public Message::Types::Notification<Object> {
public:
    explicit CollectionPromoButtonClicked(std::string buttonName)
        : Notification(globalObject()), buttonName(std::move(buttonName)) {}
    std::string buttonName;
};

// The export switched hardware acceleration off.
class IntelMediaTemporaryDisabled : public Message::Types::Notification<Object> {
public:
    IntelMediaTemporaryDisabled() : Notification(globalObject()) {}
};

// The transition settings were applied: duration in milliseconds.
class TransitionInspectorDone : public Message::Types::Notification<Object> {
public:
    TransitionInspectorDone(long long duration, bool allClips, Transition::OverlapStrategy strategy)
        : Notification(globalObject()), duration(duration), allClips(allClips), strategy(strategy) {}
    long long duration;
    bool allClips;
    Transition::OverlapStrategy strategy;
};

// The advanced export settings were closed with these formats and codecs.
class ExportAdvancedApplied : public Message::Types::Notification<Object> {
public:
    ExportAdvancedApplied(const Media::Video* video, const Media::Audio* audio, std::string videoCodec,
                          std::string audioCodec)
        : Notification(globalObject()),
          video(video),
          audio(audio),
          videoCodec(std::move(videoCodec)),
          audioCodec(std::move(audioCodec)) {}
    const Media::Video* video;
    const Media::Audio* audio;
    std::string videoCodec;
    std::string audioCodec;
};

// The download of one import item, named by its remote address.
class ItemDownloadRequested : public Message::Types::Notification<Object> {
public:
    explicit ItemDownloadRequested(std::string link) : Notification(globalObject()), link(std::move(link)) {}
    std::string link;
};

class CategoryDownloadRequested : public Message::Types::Notification<Object> {
public:
    explicit CategoryDownloadRequested(std::string category)
        : Notification(globalObject()), category(std::move(category)) {}
    std::string category;
};

}  // namespace Statistics
