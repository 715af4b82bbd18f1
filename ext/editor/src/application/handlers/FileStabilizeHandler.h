#pragma once

#include <interface/Composition/Range.h>
#include <interface/Composition/RangeView.h>
#include <interface/CompositionProvider/CompositionProvider.h>
#include <interface/Playback/View.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Stabilization/Messages.h>
#include <interface/Stabilization/Object.h>
#include <interface/Timeline/Messages.h>
#include <interface/Types/String.h>
#include <widgets/PreviewProviders/FileStabilizePreviewProvider.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>

class ExclusiveClient;
class QWidget;
class SceneHelper;
class StabilizationSetupDialog;

namespace Device {
template <class M>
class Output;
}
namespace Media {
class Video;
}
namespace Timeline {
class ClipTiming;
}

// Runs the stabilization of one timeline clip from the tool's request to
// the change of the timeline: removes a stabilization at once, or opens the
// stabilization dialog over the editor's player, previews the original and
// the stabilized file, runs the two-pass job with a progress window and
// applies the stabilized file with its settings to the clip. Stabilized
// files that a job of this run wrote are deleted at the end unless a saved
// project or the current autosave uses them. GUI thread only.
class FileStabilizeHandler
    : public QObject,
      public Playback::View,
      public Composition::RangeView,
      public PubSub::Subscriber<Timeline::ClipStabilizeRequest, Stabilization::FileStabilizeNotification>,
      public PubSub::Publisher<Stabilization::FileStabilizeRequest, Stabilization::FileStabilizeCancelRequest,
                               Timeline::ChangeStabilizationRequest> {
    Q_OBJECT

public:
    class ProgressHelper;
    using PreviewProvider = FileStabilizePreviewProvider;

    enum ApplyMode : int { NoMode = 0, Idle = 1, PreviewResult = 2, ApplyResult = 3 };

    // `parent` is the parent of the dialog too.
    explicit FileStabilizeHandler(QWidget* parent);
    // Deletes the files written in this run that nothing kept.
    ~FileStabilizeHandler() override;

    void setPlayback(const Playback::Object* playback);
    void setSceneHelper(SceneHelper* helper);
    // The video output whose player the dialog borrows; not owned.
    void setVideoDevice(const Device::Output<Media::Video>* device);
    void retranslate();
    // The stabilized files that the project (or autosave) file at
    // `projectPath` uses, replacing those given before for it. A file kept
    // this way survives the end of the run while that project file exists.
    void keepFiles(const QSet<QString>& files, const QString& projectPath);

    void notify(const Timeline::ClipStabilizeRequest& request) override;
    void notify(const Stabilization::FileStabilizeNotification& notification) override;

signals:
    void previewModeChanged(bool stabilized);

private slots:
    void processStabilizing(int progress);
    void stopFileStabilizingProcess();
    void createSetupDialog();
    void stabilizationStartRequested();
    void stabilizationSaveRequested();
    void stabilizationCancelRequested();
    void showFilePreview(bool stabilized);
    void deferredFileRemoval();

private:
    void startStabilization(ApplyMode mode);
    void cleanup();
    long long newClipFileDuration(bool stabilized) const;

    // The preview.
    void showStabilizePrompt();
    const Composition::Range* createPlaybackBounds(bool stabilized, const Types::String& file);
    long long durationForStabFile(const Types::String& file) const;
    bool needToBoundStabilized(const Types::String& file, const Timeline::ClipTiming& timing) const;

    // Terms of the current clip.
    const Timeline::ClipTiming& timing() const;
    double speedRatio() const;
    long long clipHead() const;
    bool alreadyStabilized() const;
    // The audio clip linked to the current clip; null when none.
    const Timeline::Clip* linkedAudio() const;

    void stopPlayback();
    void setBoundRange(const Composition::Range* range);
    void setRange(long long from, long long to);
    // Moves the playhead to `position`, as a user's seek.
    void seek(const Composition::Marker* marker, long long position);
    // Removes the current stabilized file when this job wrote it.
    void removeStabilizedFile();

    QPointer<ProgressHelper> progressHelper;
    QPointer<StabilizationSetupDialog> setupDialog;
    const Device::Output<Media::Video>* videoDevice = nullptr;
    QWidget* parentWidget;
    const Timeline::Clip* currentClip = nullptr;
    const Types::String* originalPath = nullptr;
    Stabilization::Object workingSettings;
    QSet<QString> createdFiles;
    QMap<QString, QSet<QString>> keptFiles;
    Types::String stabilizedPath;
    // Whether the current job wrote stabilizedPath anew: only such a file
    // may be deleted on cancel, a reused one may serve other clips.
    bool stabilizedPathCreated = false;
    // Runs from the first failed removal of stabilizedPath.
    QElapsedTimer removalRetries;
    ApplyMode applyMode = NoMode;
    Composition::Range playbackRange;
    PreviewProvider originalPreview;
    PreviewProvider stabilizedPreview;
    CompositionProvider blankProvider;
    QPointer<SceneHelper> sceneHelper;
    QPointer<ExclusiveClient> exclusiveClient;
    const Playback::Object* playback_ = nullptr;
};
