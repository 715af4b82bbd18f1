#pragma once

#include <interface/Film/View.h>
#include <interface/Timeline/View.h>
#include <util/Scheduler.h>

#include <QtCore/QObject>

// The last stage of the film maker: mirrors the composed timeline onto the
// preview timeline, an ordinary timeline that the editor's timeline
// controller owns (so it has a composition and plays). Every rebuild puts
// fresh copies of the composed clips there in one change, each on a new
// file of its path, with linked sound for videos that have sound, the
// volumes of the film's audio balance and a gentle random zoom on stills.
class FilmToTimeline : public QObject, public Timeline::View, public Film::View {
    Q_OBJECT

public:
    enum RebuildType { Explicit = 0, Automatic = 1 };

    FilmToTimeline(const Timeline::Object* composed, const Film::Object* film);
    // Asks the owner to remove the preview timeline.
    ~FilmToTimeline() override;

    const Timeline::Object* preview() const { return preview_; }
    void build() { rebuild(Explicit); }
    void autoRebuild() { rebuild(Automatic); }
    void enableAutoRebuild(bool enable) { autoRebuild_ = enable; }

    void timelineChanged(const Timeline::Object* timeline) override;
    using Timeline::View::timelineChanged;
    void clipChanged(const Timeline::Clip* clip) override;
    void audioBalanceChanged(const Film::Object* film, int old) override;

    // Clip volumes (percent) of the music and of the clips' own sound for a
    // balance, which is taken within -100..100.
    static int musicVolume(int balance);
    static int nativeVolume(int balance);

signals:
    void timelineValid(bool valid);

private:
    void rebuild(RebuildType type);
    const Film::Object* film() const;

    bool autoRebuild_ = true;
    Korvel::Util::Scheduler<FilmToTimeline> scheduler_;
    const Timeline::Object* master_;
    Timeline::Object* preview_ = nullptr;
};
