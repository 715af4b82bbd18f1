#pragma once

#include <logic/Timeline/Controller.h>

#include <interface/Media/View.h>

#include <map>

namespace Timeline {

// Hands the media files of the controller's clips to the media controller
// and remembers for which timeline each file came.
class Controller::FileEngine : public Media::View<Media::File> {
public:
    FileEngine();

    // Records the file for the timeline and asks the media controller to
    // take it, unless the engine follows it already.
    void addFile(Media::File* file, const Timeline::Object* timeline);
    bool records(const Media::File* file, const Timeline::Object* timeline) const;
    // Asks the media controller to remove the file, and forgets it.
    void removeFile(const Media::File* file);
    // removeFile for every file recorded for the timeline.
    void removeFiles(const Timeline::Object* timeline);

private:
    std::map<const Media::File*, const Timeline::Object*> timelines_;
};

}  // namespace Timeline
