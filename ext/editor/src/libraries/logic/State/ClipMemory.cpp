#include "logic/State/ClipMemory.h"

#include "logic/State/Dump.h"

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>

#include <glog/logging.h>

#include <exception>
#include <map>
#include <set>

namespace State {

namespace {

struct FileInfo {
    // Null while archived.
    const Media::File* file = nullptr;
    Dump dump;
    // The clip records that name the file by its id.
    long long users = 0;
};

struct ClipInfo {
    // The commands and clipboards that name the clip by its id.
    long long holders = 0;
    // The file record of the clip's media file; 0 for none. Set when the
    // clip is archived; a revival keeps it.
    long long fileId = 0;
    // Null while archived.
    const Timeline::Clip* clip = nullptr;
    Dump dump;
};

}  // namespace

struct ClipMemory::Impl {
    long long rememberClip(const Timeline::Clip* clip) {
        const long long id = nextClipId++;
        clipIds[clip] = id;
        clips[id].clip = clip;
        return id;
    }

    long long rememberFile(const Media::File* file) {
        const long long id = nextFileId++;
        fileIds[file] = id;
        files[id].file = file;
        return id;
    }

    long long fileIdOf(const Media::File* file) {
        const auto found = fileIds.find(file);
        return found != fileIds.end() ? found->second : rememberFile(file);
    }

    // Moves the clip record's name of a file record to `fileId`.
    void name(ClipInfo& record, long long fileId) {
        if (record.fileId == fileId)
            return;
        if (record.fileId != 0) {
            const auto old = files.find(record.fileId);
            if (old != files.end() && --old->second.users == 0)
                unnamedFiles.insert(record.fileId);
        }
        record.fileId = fileId;
        if (fileId != 0)
            ++files[fileId].users;
    }

    const Media::File* raiseFile(long long id) {
        const auto found = files.find(id);
        if (found == files.end())
            return nullptr;
        FileInfo& record = found->second;
        if (record.file)
            return record.file;
        record.file = restoreObject<Media::File>(record.dump);
        if (record.file) {
            record.dump = Dump();
            fileIds[record.file] = id;
        }
        return record.file;
    }

    void forgetFile(long long id) {
        const auto found = files.find(id);
        if (found == files.end())
            return;
        if (found->second.file)
            fileIds.erase(found->second.file);
        files.erase(found);
    }

    long long nextClipId = 1;
    long long nextFileId = 1;
    std::map<long long, ClipInfo> clips;
    std::map<const Timeline::Clip*, long long> clipIds;
    std::map<long long, FileInfo> files;
    std::map<const Media::File*, long long> fileIds;
    // File records whose last clip record let go of them since the last
    // cleanup.
    std::set<long long> unnamedFiles;
};

ClipMemory::ClipMemory() : impl_(std::make_unique<Impl>()) {}

ClipMemory::~ClipMemory() = default;

long long ClipMemory::idOf(const Timeline::Clip* clip) {
    const auto found = impl_->clipIds.find(clip);
    return found != impl_->clipIds.end() ? found->second : impl_->rememberClip(clip);
}

const Timeline::Clip* ClipMemory::clipOf(long long id) const {
    const auto found = impl_->clips.find(id);
    return found == impl_->clips.end() ? nullptr : found->second.clip;
}

void ClipMemory::holdClip(long long id) {
    const auto found = impl_->clips.find(id);
    if (found != impl_->clips.end())
        ++found->second.holders;
}

void ClipMemory::releaseClip(long long id) {
    const auto found = impl_->clips.find(id);
    if (found == impl_->clips.end())
        return;
    ClipInfo& record = found->second;
    if (--record.holders <= 0 && !record.clip)
        forgetClip(id);
}

void ClipMemory::slaughterClip(const Timeline::Clip* clip) {
    const auto found = impl_->clipIds.find(clip);
    if (found == impl_->clipIds.end())
        return;
    const long long id = found->second;
    ClipInfo& record = impl_->clips[id];
    if (record.holders <= 0) {
        forgetClip(id);
        return;
    }
    record.clip = nullptr;
    impl_->clipIds.erase(found);
    impl_->name(record, clip->file ? impl_->fileIdOf(clip->file) : 0);
    // A clip that can't be archived can't come back: its record stays
    // empty rather than naming a deleted object.
    try {
        if (clip->file) {
            FileInfo& file = impl_->files[record.fileId];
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

void ClipMemory::slaughterFile(const Media::File* file) {
    const auto found = impl_->fileIds.find(file);
    if (found == impl_->fileIds.end())
        return;
    FileInfo& record = impl_->files[found->second];
    // The file as it leaves, edits in place included.
    try {
        record.dump = dumpObject(file);
    } catch (const std::exception& error) {
        LOG(ERROR) << "A media file can not be kept for undo: " << error.what();
    }
    record.file = nullptr;
    impl_->fileIds.erase(found);
}

Timeline::Clip* ClipMemory::raiseClip(long long id, const Timeline::Object* timeline) {
    const auto found = impl_->clips.find(id);
    if (found == impl_->clips.end() || found->second.clip)
        return nullptr;
    ClipInfo& record = found->second;
    std::unique_ptr<Timeline::Clip> clip(restoreObject<Timeline::Clip>(record.dump));
    if (!clip)
        return nullptr;
    clip->timeline = timeline;
    clip->file = fileOf(id);
    record.clip = clip.get();
    record.dump = Dump();
    impl_->clipIds[clip.get()] = id;
    return clip.release();
}

const Media::File* ClipMemory::fileOf(long long id) {
    const auto found = impl_->clips.find(id);
    if (found == impl_->clips.end())
        return nullptr;
    const ClipInfo& record = found->second;
    if (record.clip)
        return record.clip->file;
    return record.fileId == 0 ? nullptr : impl_->raiseFile(record.fileId);
}

void ClipMemory::forgetClip(long long id) {
    const auto found = impl_->clips.find(id);
    if (found != impl_->clips.end()) {
        if (found->second.clip)
            impl_->clipIds.erase(found->second.clip);
        impl_->name(found->second, 0);
        impl_->clips.erase(found);
    }
    cleanupFileInfos();
}

void ClipMemory::cleanupFileInfos() {
    for (long long id : impl_->unnamedFiles) {
        const auto found = impl_->files.find(id);
        if (found != impl_->files.end() && found->second.users <= 0)
            impl_->forgetFile(id);
    }
    impl_->unnamedFiles.clear();
}

std::size_t ClipMemory::clipRecords() const {
    return impl_->clips.size();
}

std::size_t ClipMemory::fileRecords() const {
    return impl_->files.size();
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
