#include "logic/State/ClipMemory.h"

#include "logic/State/Dump.h"

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>

#include <glog/logging.h>

#include <exception>
#include <map>

namespace State {

namespace {

struct FileRecord {
    const Media::File* live = nullptr;
    Dump dump;
};

struct ClipRecord {
    const Timeline::Clip* live = nullptr;
    long long fileId = 0;
    Dump dump;
};

}  // namespace

struct ClipMemory::Impl {
    long long fileIdOf(const Media::File* file) {
        auto found = fileIds.find(file);
        if (found != fileIds.end())
            return found->second;
        const long long id = nextFileId++;
        fileIds[file] = id;
        files[id].live = file;
        return id;
    }

    long long nextClipId = 1;
    long long nextFileId = 1;
    std::map<long long, ClipRecord> clips;
    std::map<const Timeline::Clip*, long long> clipIds;
    std::map<long long, FileRecord> files;
    std::map<const Media::File*, long long> fileIds;
};

ClipMemory::ClipMemory() : impl_(std::make_unique<Impl>()) {}

ClipMemory::~ClipMemory() = default;

long long ClipMemory::idOf(const Timeline::Clip* clip) {
    auto found = impl_->clipIds.find(clip);
    if (found != impl_->clipIds.end())
        return found->second;
    const long long id = impl_->nextClipId++;
    impl_->clipIds[clip] = id;
    impl_->clips[id].live = clip;
    return id;
}

const Timeline::Clip* ClipMemory::clipOf(long long id) const {
    const auto found = impl_->clips.find(id);
    return found == impl_->clips.end() ? nullptr : found->second.live;
}

void ClipMemory::archive(const Timeline::Clip* clip) {
    ClipRecord& record = impl_->clips[idOf(clip)];
    record.live = nullptr;
    impl_->clipIds.erase(clip);
    record.fileId = 0;
    // A clip that can't be archived can't come back: its record stays
    // empty rather than naming a deleted object.
    try {
        if (clip->file) {
            record.fileId = impl_->fileIdOf(clip->file);
            FileRecord& file = impl_->files[record.fileId];
            if (file.dump.isEmpty())
                file.dump = dumpObject(clip->file);
        }
        Timeline::Clip detached(*clip);
        detached.timeline = nullptr;
        detached.file = nullptr;
        record.dump = dumpObject(&detached);
    } catch (const std::exception& error) {
        LOG(ERROR) << "A clip that left its timeline can not be kept for undo: " << error.what();
        record.dump = Dump();
    }
}

void ClipMemory::fileLeft(const Media::File* file) {
    const auto found = impl_->fileIds.find(file);
    if (found == impl_->fileIds.end())
        return;
    FileRecord& record = impl_->files[found->second];
    if (record.dump.isEmpty()) {
        try {
            record.dump = dumpObject(file);
        } catch (const std::exception& error) {
            LOG(ERROR) << "A media file can not be kept for undo: " << error.what();
        }
    }
    record.live = nullptr;
    impl_->fileIds.erase(found);
}

Timeline::Clip* ClipMemory::raise(long long id, const Timeline::Object* timeline) {
    const auto found = impl_->clips.find(id);
    if (found == impl_->clips.end() || found->second.live)
        return nullptr;
    ClipRecord& record = found->second;
    std::unique_ptr<Timeline::Clip> clip(restoreObject<Timeline::Clip>(record.dump));
    if (!clip)
        return nullptr;
    clip->timeline = timeline;
    clip->file = fileOf(id);
    record.live = clip.get();
    record.dump = Dump();
    impl_->clipIds[clip.get()] = id;
    return clip.release();
}

const Media::File* ClipMemory::fileOf(long long id) {
    const auto found = impl_->clips.find(id);
    if (found == impl_->clips.end())
        return nullptr;
    const ClipRecord& record = found->second;
    if (record.live)
        return record.live->file;
    if (record.fileId == 0)
        return nullptr;
    FileRecord& file = impl_->files[record.fileId];
    if (!file.live) {
        file.live = restoreObject<Media::File>(file.dump);
        if (file.live)
            impl_->fileIds[file.live] = record.fileId;
    }
    return file.live;
}

long long ClipMemory::archivedBytes() const {
    long long bytes = 0;
    for (const auto& entry : impl_->clips)
        bytes += entry.second.dump.size();
    for (const auto& entry : impl_->files)
        bytes += entry.second.dump.size();
    return bytes;
}

}  // namespace State
