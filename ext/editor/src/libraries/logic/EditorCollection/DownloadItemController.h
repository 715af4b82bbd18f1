#pragma once

#include <interface/Download/View.h>

#include <functional>
#include <vector>

namespace EditorCollection {

// A requester of downloads for a collection's items: keeps one download
// object of its own, in which it asks for items and gives them up, and
// follows every download object added after it, so that it sees the items
// that any requester fetches. `itemChanged` is called for each item whose
// entry changes in a followed object. GUI thread only.
template <class T>
class DownloadItemController : private Download::View<T> {
public:
    using Downloads = Download::Object<T>;
    using ItemChanged = std::function<void(const T*)>;

    explicit DownloadItemController(ItemChanged itemChanged = {});
    // Gives its object back to the owner, which stops its downloads.
    ~DownloadItemController();

    // Asks for every item whose file is missing: new ones are queued, ended
    // ones queued again; waiting ones stay as they are.
    void downloadItems(const std::vector<const T*>& items);
    void stopDownloading(const T* item);
    void stopAll();
    // Drops the entries of the items that were fetched; failures stay.
    void reapFinished();

    // The item's entry in this controller's object, or else in the first
    // followed object that has one; null when none has.
    const Download::Info* info(const T* item) const;

private:
    void downloadChanged(const Downloads* object, const Downloads* old) override;
    // Commits an edit of this controller's own object.
    void edit(const std::function<void(Downloads&)>& change);

    ItemChanged itemChanged_;
    // Null when no owner took it.
    const Downloads* own_ = nullptr;
};

}  // namespace EditorCollection
