#include "FileStabilizePreviewProvider.h"

FileStabilizePreviewProvider::FileStabilizePreviewProvider(QObject* parent)
    : PubSub::Agent("FileStabilizePreviewProvider"), CompositionProvider(parent) {
    doAdd(&preview_, false);
}

FileStabilizePreviewProvider::~FileStabilizePreviewProvider() {
    if (!previewIsObserved(&preview_))
        return;
    close();
    doRemove(&preview_);
}

void FileStabilizePreviewProvider::open(const Types::String* path, long long duration, int videoTrack,
                                        int audioTrack) {
    if (!path)
        return;
    if (preview_.target && path_ == *path && target_.mainVideoTrack == videoTrack && target_.mainAudioTrack == audioTrack)
        return;
    path_ = *path;
    target_.path = &path_;
    target_.mainVideoTrack = videoTrack;
    target_.mainAudioTrack = audioTrack;
    // The target is the same object each time: clearing it first makes the
    // engine open the file afresh.
    close();
    setTarget(&target_, duration);
}

void FileStabilizePreviewProvider::close() { setTarget(nullptr, preview_.duration); }

void FileStabilizePreviewProvider::setTarget(const Media::FileTarget* target, long long duration) {
    if (!previewIsObserved(&preview_))
        return;
    Preview::Object<Media::FileTarget> wanted(preview_);
    wanted.target = target;
    wanted.duration = duration;
    doChange(&preview_, &wanted);
}

void FileStabilizePreviewProvider::previewChanged(const Preview::Object<Media::FileTarget>* preview) {
    setComposition(preview->composition);
}
