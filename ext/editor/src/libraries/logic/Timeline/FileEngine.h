#pragma once

#include <logic/Timeline/Controller.h>

#include <interface/Connection/View.h>
#include <interface/FilePreset/Preset.h>
#include <interface/Media/View.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Timeline/Messages.h>

#include <map>
#include <memory>

namespace Timeline {

// Hands the media files of the controller's clips to the media controller,
// remembers for which timeline each file came, and tells the controller
// when one opens or fails.
class Controller::FileEngine : public Media::View<Media::File>,
                               public PubSub::Publisher<FileAddingNotification, UserFileAnalyzedNotification> {
public:
    explicit FileEngine(Controller& controller);

    // Records the file for the timeline and asks the media controller to
    // take it, unless the engine follows it already.
    void addFile(Media::File* file, const Timeline::Object* timeline);
    // addFile for a file the controller made; when no media controller takes
    // it, it stays the engine's until it is removed.
    Media::File* addNewFile(std::unique_ptr<Media::File> file, const Timeline::Object* timeline);
    bool records(const Media::File* file, const Timeline::Object* timeline) const;
    // The timeline the file was asked for; null when none is recorded.
    const Timeline::Object* timelineOf(const Media::File* file) const;
    // The layout hints linked to the file; null when it has none.
    const FilePreset::Preset* presetOf(const Media::File* file) const;
    // Asks the media controller to remove the file, or deletes it when no
    // media controller took it, and forgets it.
    void removeFile(const Media::File* file);
    // removeFile for every file recorded for the timeline.
    void removeFiles(const Timeline::Object* timeline);

protected:
    // Announces the file to the views of its timeline.
    void fileAdded(const Media::File* file) override;
    // A file that stops opening, opened or failed or as opened as it was,
    // may be the last one that its timeline's composition waits for.
    void fileChanged(const Media::File* file, const Media::File* old, const Media::File* now) override;
    void fileOpened(const Media::File* file) override;
    void fileFailed(const Media::File* file) override;

private:
    class PresetLinks : public Connection::View<Media::File, FilePreset::Preset> {
    public:
        PresetLinks() : PubSub::Agent("Timeline::Controller") {}
    };

    // Tells the views that a file of the batch is analysed.
    void analysed(const Media::File* file);

    Controller& controller_;
    std::map<const Media::File*, const Timeline::Object*> timelines_;
    std::map<const Media::File*, std::unique_ptr<Media::File>> untaken_;
    PresetLinks presets_;
};

}  // namespace Timeline
