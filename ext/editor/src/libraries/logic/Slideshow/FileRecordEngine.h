#pragma once

#include <interface/Media/File.h>
#include <interface/Media/View.h>
#include <interface/Types/String.h>

#include <QtCore/QFileInfo>
#include <QtCore/QString>

namespace Slideshow {

// What a slide's and a music track's engines share: one record of a file,
// its file opened through the media controller, the record's name held here,
// the record marked broken when its file fails, and record and file removed
// when the engine goes. The engine announces them once it is built and
// withdraws them before it goes.
template <class Record, class RecordView>
class FileRecordEngine : public RecordView, public Media::View<Media::File> {
protected:
    using RecordMessages = Message::View<Record>;
    using FileMessages = Message::View<Media::File>;

    // A new record of the file at `path`, named after the file.
    explicit FileRecordEngine(const QString& path) : name_(QFileInfo(path).fileName()), path_(path) {
        auto* file = new Media::File;
        file->path = &path_;
        file->isOpening = true;
        record_ = new Record;
        record_->file = file;
        record_->name = &name_;
    }
    // Takes over a record that a change request brought in.
    explicit FileRecordEngine(Record* record) : record_(record) {
        holdName(record);
        if (auto* file = const_cast<Media::File*>(record->file))
            file->isOpening = true;
    }
    ~FileRecordEngine() override { delete record_; }

    // The file goes to the media controller, then the record is announced;
    // the engine is whole by then, so it sees whatever comes back.
    void announce() {
        if (record_->file)
            FileMessages::doAdd(const_cast<Media::File*>(record_->file), false);
        RecordMessages::doAdd(record_, true);
    }
    // Removes the record and its file; the engine does so while it is whole,
    // so it sees the removal.
    void withdraw() {
        RecordMessages::doRemove(record_);
        if (record_->file && fileIsObserved(record_->file))
            FileMessages::doRemove(record_->file);
    }
    // Points an edited record's name at the copy held here.
    void holdName(Record* edited) {
        if (edited->name && edited->name != &name_) {
            name_ = *edited->name;
            edited->name = &name_;
        }
    }

public:
    void fileFailed(const Media::File* file) override {
        if (file != record_->file || record_->isBroken)
            return;
        RecordMessages::change(record_)->isBroken = true;
    }
    using Media::View<Media::File>::fileFailed;

protected:
    Record* record_ = nullptr;

private:
    Types::String name_;
    Types::String path_;
};

}  // namespace Slideshow
