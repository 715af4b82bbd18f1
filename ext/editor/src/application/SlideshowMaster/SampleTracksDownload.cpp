#include "SlideshowMaster/SampleTracksDownload.h"

#include <glog/logging.h>

#include <algorithm>

namespace {
constexpr int ended = 2;
}

SampleTracksDownload::SampleTracksDownload(const std::vector<const Import::Object*>& tracks,
                                           std::function<void()> changed)
    : PubSub::Agent("SampleTracksDownload"), changed_(std::move(changed)) {
    if (tracks.empty())
        return;
    auto* object = new Download::Object<Import::Object>;
    for (const Import::Object* track : tracks)
        object->entries[track] = Download::Info();
    doAdd(object, false);
    if (!downloadIsObserved(object)) {
        LOG(WARNING) << "No owner took the download of the sample tracks";
        delete object;
        return;
    }
    download_ = object;
}

SampleTracksDownload::~SampleTracksDownload() {
    if (download_ && downloadIsObserved(download_))
        doRemove(download_);
}

void SampleTracksDownload::downloadChanged() {
    if (!download_ || !downloadIsObserved(download_))
        return;
    const auto count = std::size_t(std::count_if(download_->entries.begin(), download_->entries.end(),
                                                 [](const auto& entry) { return entry.second.state == ended; }));
    if (count == ended_)
        return;
    ended_ = count;
    changed_();
}
