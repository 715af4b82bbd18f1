#pragma once

#include "logic/Film/FilmBaseController.h"

#include <util/Scheduler.h>

#include <QtCore/QObject>

#include <map>
#include <memory>

class BeatDetectionHelper;
class SceneDetectionHelper;
class AbstractAnalyzeHelper;
namespace BeatDetection {
class Object;
}
namespace Media {
class File;
}

// The second stage of the film maker: has every imported video cut at its
// scene changes and every piece of music analysed for beats, once each
// video has its preview and each music file is open, and rebuilds the
// analysed timeline in one change when every analysis has ended: one clip
// per scene, music clips carrying their beats. Other changes of the import
// timeline reach the analysed timeline through the master change cycle.
class FilmAnalyze : public QObject, public FilmBaseController {
    Q_OBJECT

public:
    class FileWatcher;

    // Scene detection: threshold and the least and most length of a scene (ms).
    static constexpr double SCENE_THRESHOLD = 30.0;
    static constexpr long long MIN_SCENE = 1000;
    static constexpr long long MAX_SCENE = 4000;

    FilmAnalyze(const Timeline::Object* import, const Film::Object* film);
    ~FilmAnalyze() override;

    const Timeline::Object* analyzed() const { return analyzed_; }
    // Whether any analysis has not ended.
    bool inProcess() const;
    // The first clip of the import timeline on the file; null when none.
    const Timeline::Clip* clipOfFile(const Media::File* file) const;

    void clipAdded(const Timeline::Clip* clip) override;
    void clipChanged(const Timeline::Clip* clip) override;
    using FilmBaseController::clipChanged;
    void timelineChanged(const Timeline::Object* timeline, const Timeline::Object* old,
                         const Timeline::Object* current) override;
    using FilmBaseController::timelineChanged;
    void syncChanges(const Timeline::Object* oldMaster, const Timeline::Object* master,
                     Timeline::Object* slave) override;
    using FilmBaseController::syncChanges;
    void clipRemoved(const Timeline::Clip* clip) override;

    // Emits the analyses' progress weighted by their files' lengths.
    void updateProgress();
    // Rebuilds the analysed timeline once no analysis is in process.
    void build();
    // Drops the file's analyses; running ones are cancelled.
    void cleanup(const Media::File* file);

signals:
    void progressChanged(int percent);

private:
    void watch(const Media::File* file, AbstractAnalyzeHelper* helper);
    void startReady();

    const Timeline::Object* import_;
    Timeline::Object* analyzed_ = nullptr;
    std::map<const Media::File*, std::shared_ptr<SceneDetectionHelper>> scenes_;
    std::map<const Media::File*, std::shared_ptr<BeatDetectionHelper>> beats_;
    std::unique_ptr<FileWatcher> watcher_;
    // The rhythms of the analysed music clips.
    std::map<const Timeline::Clip*, std::unique_ptr<BeatDetection::Object>> rhythms_;
    Korvel::Util::Scheduler<FilmAnalyze> progressScheduler_;
    Korvel::Util::Scheduler<FilmAnalyze> buildScheduler_;
};
