#pragma once

#include "logic/Film/FilmImport.h"

#include <interface/FilmStrip/Details/ObjectViewBase.h>
#include <interface/Media/Source.h>
#include <interface/Media/Video.h>
#include <interface/Media/View.h>
#include <interface/Timeline/Details/ClipViewBase.h>

// Owns one clip of the import timeline and follows the clip's file and film
// strip: replaces the provisional clip by one of the file's length once the
// file opens, marks it broken when the file fails, and sets its preview from
// the strip's first frame.
class FilmImport::Engine : public Timeline::Details::ClipViewBase,
                           public Media::View<Media::File>,
                           public FilmStrip::Details::ObjectViewBase {
public:
    // A provisional clip of a new file of the path; open() has the file opened.
    Engine(FilmImport& owner, const Types::String& path, Timeline::Clip::ClipType type);
    // Takes over a clip that came with a change of the import timeline.
    Engine(FilmImport& owner, const Timeline::Clip* clip);
    // Removes the clip and has its file removed; deletes the clip and its preview.
    ~Engine() override;

    const Timeline::Clip* clip() const { return clip_; }
    // Hands the clip's file to the media controller.
    void open();

    void clipRemoved(const Timeline::Clip* clip) override;
    void fileOpened(const Media::File* file) override;
    void fileFailed(const Media::File* file) override;
    void filmStripChanged(const FilmStrip::Object* strip, const FilmStrip::Object* old) override;

protected:
    void changeRequested(Timeline::Clip* clip, Timeline::Clip* edited) override;

private:
    void takeName(Timeline::Clip* clip);
    void requestPreview();
    void requestAdditionalPreviews();
    void setPreview(const StaticPreview::Object* preview);

    FilmImport& owner_;
    Timeline::Clip* clip_ = nullptr;
    Media::File* file_ = nullptr;
    // The path of a new file until the media controller takes a copy.
    Types::String path_;
    Types::String name_;
    Media::Source<Media::Video> source_;
    const FilmStrip::Object* strip_ = nullptr;
};
