#pragma once

#include <interface/Download/Object.h>
#include <interface/Download/View.h>
#include <interface/Import/Object.h>

#include <functional>
#include <vector>

// Asks for the sample tracks whose files are missing, all in one download
// object, and calls `changed` whenever one of them has ended. The object
// goes with the requester; unfinished downloads are cancelled then.
class SampleTracksDownload : public Download::View<Import::Object> {
public:
    SampleTracksDownload(const std::vector<const Import::Object*>& tracks, std::function<void()> changed);
    ~SampleTracksDownload() override;

private:
    void downloadChanged() override;

    const Download::Object<Import::Object>* download_ = nullptr;
    std::function<void()> changed_;
    // The tracks already reported ended.
    std::size_t ended_ = 0;
};
