#pragma once

#include <interface/CompositionProvider/CompositionProvider.h>
#include <interface/Media/FileTarget.h>
#include <interface/Preview/View.h>
#include <interface/Types/String.h>

// The preview of the file stabilization dialog: previews one track pair of
// a file through the preview controller and offers its composition to the
// dialog's player.
class FileStabilizePreviewProvider : public CompositionProvider, public Preview::View<Media::FileTarget> {
public:
    explicit FileStabilizePreviewProvider(QObject* parent = nullptr);
    // Clears the target, then has the preview removed.
    ~FileStabilizePreviewProvider() override;

    // Previews the tracks of the file at `path` for `duration` ms; does
    // nothing for a null path or for the file and tracks shown now.
    void open(const Types::String* path, long long duration, int videoTrack, int audioTrack);
    // Stops the preview; the next open rebuilds the composition.
    void close();
    // The file last opened; null before the first.
    const Types::String* file() const { return target_.path; }

    const Preview::Object<Media::FileTarget>* preview() const {
        return previewIsObserved(&preview_) ? &preview_ : nullptr;
    }

private:
    void previewChanged(const Preview::Object<Media::FileTarget>* preview) override;
    void setTarget(const Media::FileTarget* target, long long duration);

    Types::String path_;
    Media::FileTarget target_;
    Preview::Object<Media::FileTarget> preview_;
};
