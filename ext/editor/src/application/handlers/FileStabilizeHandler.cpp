#include "handlers/FileStabilizeHandler.h"

#include "handlers/JobProgress.h"

#include <dialogs/StabilizationSetupDialog.h>
#include <dialogs/StabilizationSetupWidget.h>
#include <logic/Error/TranscodingError.h>
#include <util/Dialog/Dialog.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/CompositionProvider/Registrator.h>
#include <interface/Device/Output.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Playback/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/ClipTiming.h>
#include <interface/Timeline/Object.h>
#include <interface/TrackTypes/TrackType.h>

#include <engine/ProcessingError.h>
#include <qtaids/ExclusiveClient.h>
#include <stagetools/SceneHelper.h>

#include <glog/logging.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <typeinfo>

namespace {

const char* const stabilizerAgentName = "FileStabilizeHandler";
// A file that cannot be removed is tried again this often, for this long
// after the first try, then left to the cleanup at the end of the run.
constexpr int removalRetryMs = 100;
constexpr qint64 removalGiveUpMs = 2000;

QString translated(const char* context, const char* text) { return QCoreApplication::translate(context, text); }


}  // namespace

class FileStabilizeHandler::ProgressHelper : public JobProgress {
public:
    explicit ProgressHelper(FileStabilizeHandler& handler)
        : PubSub::Agent(stabilizerAgentName),
          JobProgress(nullptr, translated(stabilizerAgentName, "Stabilizing file"), QString(), translated(stabilizerAgentName, "Cancel"), false),
          handler_(handler) {}

    void setPassed(int percent) {
        JobProgress::setPassed(percent,
                               translated(stabilizerAgentName, "Stabilizing. Completed %1 %. Please Wait.").arg(percent));
    }
    void canceled(const Report::Progress*) override { handler_.stopFileStabilizingProcess(); }

private:
    FileStabilizeHandler& handler_;
};

FileStabilizeHandler::FileStabilizeHandler(QWidget* parent)
    : PubSub::Agent(stabilizerAgentName), QObject(parent), parentWidget(parent) {
    playbackRange.enabled = true;
    subscribeAll(typeid(Timeline::Clip).name());
    Message::View<Composition::Range>::doAdd(&playbackRange, true);
    CompositionProviderRegistrator(&originalPreview, false);
    CompositionProviderRegistrator(&stabilizedPreview, false);
    CompositionProviderRegistrator(&blankProvider, false);
}

FileStabilizeHandler::~FileStabilizeHandler() {
    delete progressHelper.data();
    delete setupDialog.data();
    QSet<QString> doomed = createdFiles;
    for (auto kept = keptFiles.cbegin(); kept != keptFiles.cend(); ++kept)
        if (QFileInfo::exists(kept.key()))
            doomed -= kept.value();
    for (const QString& file : doomed)
        QFile::remove(file);
    unsubscribeAll(typeid(Timeline::Clip).name());
    if (rangeIsObserved(&playbackRange))
        Message::View<Composition::Range>::doRemove(&playbackRange);
}

void FileStabilizeHandler::setPlayback(const Playback::Object* playback) {
    if (playback_)
        playbackForget(playback_);
    playback_ = playback;
    if (playback_)
        playbackObserve(playback_);
}

void FileStabilizeHandler::setSceneHelper(SceneHelper* helper) {
    sceneHelper = helper;
    if (!helper)
        return;
    if (exclusiveClient)
        exclusiveClient->setService(helper);
    else
        exclusiveClient = new ExclusiveClient(helper, this);
}

void FileStabilizeHandler::setVideoDevice(const Device::Output<Media::Video>* device) {
    videoDevice = device;
    if (device)
        subscribe(device);
}

void FileStabilizeHandler::retranslate() {
    if (setupDialog)
        setupDialog->setWindowTitle(translated("QObject", "Stabilizing file"));
}

void FileStabilizeHandler::keepFiles(const QSet<QString>& files, const QString& projectPath) {
    keptFiles[projectPath] = files;
}

// The current clip's terms.

const Timeline::ClipTiming& FileStabilizeHandler::timing() const {
    return currentClip->timeline->clips.at(currentClip);
}

double FileStabilizeHandler::speedRatio() const {
    const long long timed = timing().sourceDuration;
    return timed ? static_cast<double>(currentClip->sourceDuration) / static_cast<double>(timed) : 1.0;
}

long long FileStabilizeHandler::clipHead() const {
    const Timeline::ClipTiming& t = timing();
    return t.reversed ? t.sourceDuration - t.sourcePosition - t.duration : t.sourcePosition;
}

bool FileStabilizeHandler::alreadyStabilized() const {
    const Stabilization::Object* settings = currentClip->stabilization;
    return settings && settings->pathStabilized && currentClip->file && currentClip->file->path &&
           *currentClip->file->path == *settings->pathStabilized;
}

const Timeline::Clip* FileStabilizeHandler::linkedAudio() const {
    const Timeline::Object* timeline = currentClip->timeline;
    for (const auto& [clip, link] : timeline->links) {
        if (link.master != currentClip)
            continue;
        const auto placed = timeline->clips.find(clip);
        if (placed != timeline->clips.end() && placed->second.track == TrackTypes::LinkedAudio)
            return clip;
    }
    return nullptr;
}

// Requests.

void FileStabilizeHandler::notify(const Timeline::ClipStabilizeRequest& request) {
    const Timeline::Clip* clip = request.object;
    if (!clip || !clip->timeline || !clip->file || !clip->file->path || currentClip)
        return;
    if (clip->stabilization && !clip->stabilization->pathOriginal)
        return;
    if (!request.stabilize && !clip->stabilization)
        return;
    currentClip = clip;
    if (!request.stabilize) {
        Timeline::ChangeStabilizationRequest change(clip->timeline);
        change.clip = clip;
        change.path = clip->stabilization->pathOriginal;
        change.duration = newClipFileDuration(false);
        currentClip = nullptr;
        PubSub::publish(change);
        return;
    }
    if (playback_ && playback_->state == Playback::Object::Playing)
        stopPlayback();
    const bool stabilized = alreadyStabilized();
    workingSettings = clip->stabilization ? *clip->stabilization : Stabilization::Object();
    if (stabilized) {
        originalPath = clip->stabilization->pathOriginal;
        stabilizedPath = *clip->stabilization->pathStabilized;
    } else {
        originalPath = clip->file->path;
        stabilizedPath.clear();
    }
    stabilizedPathCreated = false;
    applyMode = Idle;
    createSetupDialog();
    setupDialog->show();
    setupDialog->setStabilization(&workingSettings, !stabilized);
    showFilePreview(stabilized);
}

void FileStabilizeHandler::createSetupDialog() {
    if (setupDialog)
        return;
    setupDialog = new StabilizationSetupDialog(videoDevice, parentWidget);
    setupDialog->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                                Qt::WindowCloseButtonHint);
    setupDialog->setAttribute(Qt::WA_DeleteOnClose);
    setupDialog->setModal(true);
    connect(setupDialog, SIGNAL(stabilizationStart()), this, SLOT(stabilizationStartRequested()));
    connect(setupDialog, SIGNAL(stabilizationSave()), this, SLOT(stabilizationSaveRequested()));
    connect(setupDialog, SIGNAL(stabilizationCancel()), this, SLOT(stabilizationCancelRequested()));
    connect(setupDialog, SIGNAL(previewModeChangeRequested(bool)), this, SLOT(showFilePreview(bool)));
    connect(this, SIGNAL(previewModeChanged(bool)), setupDialog, SLOT(previewModeChanged(bool)));
    if (exclusiveClient) {
        // Ends any editing session that holds the player's scene.
        exclusiveClient->use();
        exclusiveClient->finalize();
    }
    retranslate();
}

void FileStabilizeHandler::stabilizationStartRequested() { startStabilization(PreviewResult); }

void FileStabilizeHandler::startStabilization(ApplyMode mode) {
    if (!currentClip)
        return;
    stopPlayback();
    applyMode = mode;
    subscribe(originalPath);
    const Stabilization::Object* settings = currentClip->stabilization;
    const double ratio = speedRatio();
    workingSettings.sourcePositionOriginal = static_cast<long long>(
        clipHead() * ratio + static_cast<double>(settings ? settings->sourcePositionOriginal : 0));
    workingSettings.sourceDurationOriginal = settings ? settings->sourceDurationOriginal : currentClip->sourceDuration;
    if (settings) {
        workingSettings.originalVideoStreamIndex = settings->originalVideoStreamIndex;
        workingSettings.originalAudioStreamIndex = settings->originalAudioStreamIndex;
    } else {
        const Media::File* file = currentClip->file;
        const auto track = static_cast<std::size_t>(currentClip->mediaTrack);
        workingSettings.originalVideoStreamIndex = track < file->videoTracks.size() ? file->videoTracks[track]->index : -1;
        workingSettings.originalAudioStreamIndex = -1;
        if (const Timeline::Clip* audio = linkedAudio()) {
            const auto audioTrack = static_cast<std::size_t>(audio->mediaTrack);
            if (audioTrack < file->audioTracks.size())
                workingSettings.originalAudioStreamIndex = file->audioTracks[audioTrack]->index;
        }
    }
    Stabilization::FileStabilizeRequest request(originalPath, &workingSettings,
                                                workingSettings.originalVideoStreamIndex,
                                                workingSettings.originalAudioStreamIndex,
                                                static_cast<long long>(timing().duration * ratio));
    PubSub::publish(request);
    processStabilizing(0);
}

void FileStabilizeHandler::processStabilizing(int progress) {
    static bool inside = false;
    if (inside)
        return;
    inside = true;
    if (progress >= 100) {
        if (progressHelper)
            progressHelper->deleteLater();
    } else {
        if (!progressHelper)
            progressHelper = new ProgressHelper(*this);
        progressHelper->setPassed(progress);
    }
    inside = false;
}

void FileStabilizeHandler::stopFileStabilizingProcess() {
    if (currentClip)
        PubSub::publish(Stabilization::FileStabilizeCancelRequest(originalPath));
}

void FileStabilizeHandler::notify(const Stabilization::FileStabilizeNotification& notification) {
    if (!currentClip || notification.object != originalPath)
        return;
    const int status = notification.status;
    if (status == Stabilization::FileStabilizeNotification::Failed ||
        status == Stabilization::FileStabilizeNotification::Cancelled) {
        if (progressHelper)
            progressHelper->deleteLater();
        unsubscribe(originalPath);
        showFilePreview(false);
        applyMode = Idle;
        if (status == Stabilization::FileStabilizeNotification::Failed) {
            const Korvel::Proc::ProcessingError error(
                static_cast<Korvel::Proc::TranscodingErrors>(notification.errorCode), std::string());
            Dialog::showWarning(translated("QObject", "Stabilization failed"),
                                Error::describeTranscodingError(error, Error::Stabilization));
        }
        return;
    }
    processStabilizing(static_cast<int>(notification.progress * 100 + 0.5));
    if (!notification.outputPath || notification.outputPath->isEmpty())
        return;
    stabilizedPath = *notification.outputPath;
    removalRetries.invalidate();
    unsubscribe(originalPath);
    stabilizedPathCreated = status == Stabilization::FileStabilizeNotification::Written;
    if (stabilizedPathCreated)
        createdFiles.insert(stabilizedPath);
    if (applyMode == PreviewResult) {
        if (setupDialog)
            setupDialog->setStabilization(&workingSettings, false);
        showFilePreview(true);
        applyMode = Idle;
        return;
    }
    showFilePreview(true);
    stabilizationSaveRequested();
    applyMode = Idle;
}

void FileStabilizeHandler::stabilizationSaveRequested() {
    if (applyMode == NoMode || !currentClip) {
        stabilizationCancelRequested();
        return;
    }
    const Stabilization::Object* settings = currentClip->stabilization;
    if (alreadyStabilized() && (settings == &workingSettings ||
                                !StabilizationSetupWidget::differ(workingSettings, *settings))) {
        stabilizationCancelRequested();
        return;
    }
    const bool ownFile = !stabilizedPath.isEmpty() && settings && settings->pathStabilized &&
                         *settings->pathStabilized == stabilizedPath;
    if (applyMode != ApplyResult && (ownFile || stabilizedPath.isEmpty())) {
        startStabilization(ApplyResult);
        return;
    }
    workingSettings.pathStabilized = &stabilizedPath;
    workingSettings.pathOriginal = originalPath;
    Timeline::ChangeStabilizationRequest change(currentClip->timeline);
    change.clip = currentClip;
    change.path = &stabilizedPath;
    change.settings = &workingSettings;
    change.duration = newClipFileDuration(true);
    PubSub::publish(change);
    // The file belongs to the timeline now.
    stabilizedPath.clear();
    stabilizedPathCreated = false;
    cleanup();
}

long long FileStabilizeHandler::newClipFileDuration(bool stabilized) const {
    if (!stabilized && currentClip->stabilization)
        return currentClip->stabilization->sourceDurationOriginal;
    return static_cast<long long>(timing().duration * speedRatio());
}

void FileStabilizeHandler::cleanup() {
    if (setupDialog) {
        const bool blocked = setupDialog->blockSignals(true);
        setupDialog->hide();
        setupDialog->close();
        if (setupDialog)
            setupDialog->blockSignals(blocked);
        // Closing deletes it later; the next request makes a new one.
        setupDialog.clear();
    }
    stopPlayback();
    setBoundRange(nullptr);
    originalPreview.close();
    stabilizedPreview.close();
    originalPreview.deactivate();
    stabilizedPreview.deactivate();
    workingSettings = Stabilization::Object();
    if (currentClip && alreadyStabilized() && *currentClip->stabilization->pathStabilized == stabilizedPath) {
        stabilizedPath.clear();
        stabilizedPathCreated = false;
    }
    currentClip = nullptr;
}

void FileStabilizeHandler::stabilizationCancelRequested() {
    cleanup();
    removeStabilizedFile();
}

void FileStabilizeHandler::removeStabilizedFile() {
    if (stabilizedPath.isEmpty())
        return;
    // Past the time limit a late retry gives up without trying.
    const bool givenUp = removalRetries.isValid() && removalRetries.elapsed() >= removalGiveUpMs;
    if (givenUp)
        LOG(WARNING) << "Can not remove the stabilized file " << stabilizedPath.toStdString()
                     << "; it is left to the cleanup at exit";
    if (givenUp || !stabilizedPathCreated || QFile::remove(stabilizedPath) || !QFileInfo::exists(stabilizedPath)) {
        stabilizedPath.clear();
        stabilizedPathCreated = false;
        removalRetries.invalidate();
        return;
    }
    if (!removalRetries.isValid())
        removalRetries.start();
    QTimer::singleShot(removalRetryMs, this, &FileStabilizeHandler::deferredFileRemoval);
}

void FileStabilizeHandler::deferredFileRemoval() {
    // A new stabilization may have taken over the path meanwhile.
    if (currentClip)
        return;
    removeStabilizedFile();
}

// Playback.

void FileStabilizeHandler::stopPlayback() {
    if (playback_ && playbackIsObserved(playback_) && playback_->state != Playback::Object::Paused)
        Playback::Details::ObjectViewBase::change(playback_)->state = Playback::Object::Paused;
}

void FileStabilizeHandler::setBoundRange(const Composition::Range* range) {
    if (playback_ && playbackIsObserved(playback_) && playback_->boundRange != range)
        Playback::Details::ObjectViewBase::change(playback_)->boundRange = range;
}

void FileStabilizeHandler::setRange(long long from, long long to) {
    auto chain = Message::View<Composition::Range>::change(&playbackRange);
    chain->from = from;
    chain->to = to;
}

void FileStabilizeHandler::seek(const Composition::Marker* marker, long long position) {
    if (!marker)
        return;
    const bool followed = markerIsObserved(marker);
    if (!followed)
        markerObserve(marker);
    {
        // A seek as the user's, which the player follows.
        auto chain = Composition::Details::MarkerViewBase::change(marker);
        chain->position = position;
        chain->user = true;
    }
    if (!followed)
        markerForget(marker);
}

// The preview.

void FileStabilizeHandler::showFilePreview(bool stabilized) {
    if (!currentClip)
        return;
    stopPlayback();
    long long relative = -1;
    // The player panel marks the provider whose composition it shows.
    const auto shows = [](const PreviewProvider& provider) { return provider.active && provider.composition(); };
    if (playback_ && (shows(originalPreview) || shows(stabilizedPreview))) {
        const long long from = playback_->boundRange ? playback_->boundRange->from : 0;
        relative = playback_->position ? static_cast<int>(playback_->position->position - from) : -1;
    }
    PreviewProvider* provider = nullptr;
    const Types::String* file = nullptr;
    int video = 0;
    int audio = 0;
    long long duration = 0;
    if (stabilized) {
        if (stabilizedPath.isEmpty()) {
            showStabilizePrompt();
            setBoundRange(nullptr);
            emit previewModeChanged(true);
            return;
        }
        if (setupDialog)
            setupDialog->hideStabilizePrompt();
        file = &stabilizedPath;
        provider = &stabilizedPreview;
        duration = durationForStabFile(stabilizedPath);
    } else {
        if (setupDialog)
            setupDialog->hideStabilizePrompt();
        video = currentClip->mediaTrack;
        const Timeline::Clip* linked = linkedAudio();
        audio = linked ? linked->mediaTrack : -1;
        if (!originalPath) {
            setBoundRange(nullptr);
            emit previewModeChanged(false);
            return;
        }
        file = originalPath;
        provider = &originalPreview;
    }
    setBoundRange(nullptr);
    provider->open(file, duration, video, audio);
    provider->activate();
    const Composition::Range* range = createPlaybackBounds(stabilized, *provider->file());
    setBoundRange(range);
    if (relative >= 0) {
        // The new composition's playhead, or the player's while it has none.
        const Composition::Object* composition = provider->composition();
        const Composition::Marker* marker =
            composition && composition->marker ? composition->marker : playback_ ? playback_->position : nullptr;
        seek(marker, relative + (range ? range->from : 0));
    }
    emit previewModeChanged(stabilized);
}

void FileStabilizeHandler::showStabilizePrompt() {
    if (playback_ && playbackIsObserved(playback_)) {
        Playback::Details::ObjectViewBase::change(playback_)->boundRange = nullptr;
        Playback::Details::ObjectViewBase::change(playback_)->video = nullptr;
        Playback::Details::ObjectViewBase::change(playback_)->audio = nullptr;
    }
    blankProvider.activate();
    if (setupDialog)
        setupDialog->showStabilizePrompt(translated("QObject", "Please start stabilizing"));
}

bool FileStabilizeHandler::needToBoundStabilized(const Types::String& file, const Timeline::ClipTiming& t) const {
    if (!alreadyStabilized() || file != *currentClip->stabilization->pathStabilized)
        return false;
    const long long used = static_cast<long long>(t.duration * speedRatio() + 0.5);
    return clipHead() > 0 || used < currentClip->sourceDuration;
}

const Composition::Range* FileStabilizeHandler::createPlaybackBounds(bool stabilized, const Types::String& file) {
    if (!currentClip)
        return nullptr;
    const Timeline::ClipTiming& t = timing();
    const double ratio = speedRatio();
    const long long head = clipHead();
    if (stabilized) {
        if (!needToBoundStabilized(file, t))
            return nullptr;
        setRange(static_cast<long long>(head * ratio), static_cast<long long>((head + t.duration) * ratio));
        return &playbackRange;
    }
    const Stabilization::Object* settings = currentClip->stabilization;
    const long long from =
        static_cast<long long>(head * ratio + static_cast<double>(settings ? settings->sourcePositionOriginal : 0));
    setRange(from, static_cast<long long>(t.duration * ratio + static_cast<double>(from)));
    return &playbackRange;
}

long long FileStabilizeHandler::durationForStabFile(const Types::String& file) const {
    const Timeline::ClipTiming& t = timing();
    if (needToBoundStabilized(file, t))
        return static_cast<long long>((clipHead() + t.duration) * speedRatio());
    return static_cast<long long>(t.duration * speedRatio());
}
