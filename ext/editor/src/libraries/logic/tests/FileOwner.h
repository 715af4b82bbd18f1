#pragma once

// Takes every media file that is asked for, as the media controller does,
// ends its opening when the test says so, and deletes it on its remove
// request or when it goes.

#include <interface/Media/File.h>
#include <interface/Media/View.h>
#include <interface/Types/String.h>

#include <QtCore/QString>

#include <functional>
#include <vector>

namespace TestSupport {

class FileOwner : public Media::View<Media::File> {
public:
    FileOwner() : PubSub::Agent("FileOwner") { owner.adder.subscribeAll(typeName()); }
    ~FileOwner() override {
        for (const auto& entry : objects)
            delete entry.second;
    }
    void addRequested(Media::File* file) override {
        paths.push_back(file->path ? QString(*file->path) : QString());
        opening.push_back(file->isOpening);
        Media::View<Media::File>::addRequested(file);
    }
    void removeRequested(Media::File* file) override {
        Media::View<Media::File>::removeRequested(file);
        ++removed;
        delete file;
    }
    std::size_t held() const { return objects.size(); }
    // Ends the file's opening as the media controller does, with what
    // `outcome` fills in (opened with its tracks, or failed).
    void finish(const Media::File* file, const std::function<void(Media::File&)>& outcome) {
        auto chain = change(file);
        chain->isOpening = false;
        outcome(*chain);
    }

    std::vector<QString> paths;
    std::vector<bool> opening;
    int removed = 0;
};

}  // namespace TestSupport
