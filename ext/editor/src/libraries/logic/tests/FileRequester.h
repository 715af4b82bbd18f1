#pragma once

// Opens media files as the timeline does, for tests: adds a file object with
// its path and isOpening set, and runs the event loop until the media
// controller has opened or failed it.

#include <interface/Media/File.h>
#include <interface/Media/View.h>
#include <interface/Types/String.h>

#include <EventLoop.h>

#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

class FileRequester : public Media::View<Media::File> {
public:
    FileRequester() : PubSub::Agent("FileRequester") {}
    // Closes the files still open, as the timeline does when it goes.
    ~FileRequester() override {
        for (const Media::File* file : files_)
            if (fileIsObserved(file))
                doRemove(file);
    }

    // The file, opened or failed; still opening when the loop gave up.
    const Media::File* open(const std::string& path) {
        paths_.push_back(std::make_unique<Types::String>(QString::fromStdString(path)));
        auto* file = new Media::File;
        file->path = paths_.back().get();
        file->isOpening = true;
        doAdd(file, false);
        files_.push_back(file);
        pumpUntil([file] { return !file->isOpening; });
        return file;
    }
    void close(const Media::File* file) { doRemove(file); }

private:
    std::vector<std::unique_ptr<Types::String>> paths_;
    std::vector<const Media::File*> files_;
};

}  // namespace TestSupport
