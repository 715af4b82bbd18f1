#pragma once

#include <cstddef>
#include <memory>

namespace Media {
class File;
}
namespace Timeline {
class Clip;
class Object;
}  // namespace Timeline

namespace State {

// The clips and media files that undo steps may need again, named by ids
// that never change: a clip is live while it is on its timeline and kept as
// its archive (with its parts, images and blobs) after it left; a media file
// likewise while no clip of the timeline uses it. Undo commands and the
// clipboard name clips only by id, never by pointer, and hold the ids they
// name: a record lives while its clip is on its timeline or something holds
// its id, so the memory stays as large as the undo history and the
// clipboard. GUI thread only.
class ClipMemory {
public:
    ClipMemory();
    ~ClipMemory();
    ClipMemory(const ClipMemory&) = delete;
    ClipMemory& operator=(const ClipMemory&) = delete;

    // The clip's id, registering the live clip under the next id (from 1)
    // the first time it is named, whenever it joined its timeline.
    long long idOf(const Timeline::Clip* clip);
    // The live clip of the id; null while it is archived or unknown.
    const Timeline::Clip* clipOf(long long id) const;

    // A holder names the id; an unknown id is not held.
    void holdClip(long long id);
    // A holder lets go of the id. A clip off its timeline that nothing
    // holds any more can't come back: its record is forgotten.
    void releaseClip(long long id);

    // A clip leaves its timeline: kept as its archive without the timeline,
    // and its media file by file id (archived as well while the file is
    // still alive). A clip that nothing holds is forgotten instead, and one
    // never named is left alone. Call while the clip and its parts exist.
    void slaughterClip(const Timeline::Clip* clip);
    // No clip of its timeline uses the file any more: it is kept as its
    // archive only. Call before the file is deleted.
    void slaughterFile(const Media::File* file);

    // A new clip read from the archive of `id`, bound to `timeline`, with its
    // media file (the live one, or one read once from its archive and shared
    // by every clip raised after). The clip becomes the id's live clip; the
    // caller hands it to the timeline's owner. Null for an id that is live
    // or unknown.
    Timeline::Clip* raiseClip(long long id, const Timeline::Object* timeline);

    // The media file of the clip of `id`: the live clip's, else the live
    // file of its file record, else a file read once from that record's
    // archive, which becomes the record's live file. Null when the clip had
    // none or the id is unknown.
    const Media::File* fileOf(long long id);

    // Drops the record of `id`, live or not, then the file records that no
    // clip record names any more.
    void forgetClip(long long id);
    // Drops every file record that no clip record names.
    void cleanupFileInfos();

    std::size_t clipRecords() const;
    std::size_t fileRecords() const;
    // The bytes of the archives kept.
    long long archivedBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace State
