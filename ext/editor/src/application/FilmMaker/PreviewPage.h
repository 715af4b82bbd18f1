#pragma once

#include "FilmMaker/AbstractPage.h"

#include <interface/Film/View.h>
#include <interface/Playback/View.h>
#include <interface/Timeline/View.h>
#include <util/Scheduler.h>

#include <memory>

class CompositionProvider;
class KLabel;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QStackedWidget;
class QVBoxLayout;
class RMProgressBar;

namespace Device {
class EmbeddedPlayerHelper;
template <class T>
class Output;
}  // namespace Device
namespace Media {
class Video;
}

namespace FilmMaker {

class Ui_PreviewPage {
public:
    QHBoxLayout* horizontalLayout = nullptr;
    QFrame* adjustmentFrame = nullptr;
    QVBoxLayout* verticalLayout_10 = nullptr;
    QLabel* videoLengthTextLabel = nullptr;
    QLabel* label_2 = nullptr;
    QCheckBox* autoAdjust = nullptr;
    KLabel* autoAdjustLabel = nullptr;
    QLabel* shorterLabel = nullptr;
    QLabel* longerLabel = nullptr;
    QSlider* durationSlider = nullptr;
    QLabel* durationTextLabel = nullptr;
    QLabel* durationLabel = nullptr;
    QLabel* audioBalanceTextLabel = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* nativeAudioLabel = nullptr;
    QLabel* addedAudioLabel = nullptr;
    QSlider* audioBalanceSlider = nullptr;
    QLabel* openingCreditsLabel = nullptr;
    QLineEdit* openingCredits = nullptr;
    QLabel* closingCreditsLabel = nullptr;
    QLineEdit* closingCredits = nullptr;
    QStackedWidget* previewStack = nullptr;
    QWidget* progressPage = nullptr;
    RMProgressBar* progressBar = nullptr;
    QWidget* playerPage = nullptr;
    QFrame* playerFrame = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The film maker's preview step: the film's length as a share of the
// imported video, fitting to the music and the balance of the clips' sound
// against the music, written into the film half a second after the user
// moves a control, while the composed film plays in the borrowed player.
class PreviewPage : public AbstractPage, public Film::View, public Timeline::View, public Playback::View {
    Q_OBJECT

public:
    explicit PreviewPage(QWidget* parent = nullptr);
    ~PreviewPage() override;

    void setFilm(const Film::Object* film);
    void setImportTimeline(const Timeline::Object* timeline);
    void setPreviewTimeline(const Timeline::Object* timeline);
    void setVideoDevice(const Device::Output<Media::Video>* output);
    void setPlayback(const Playback::Object* playback);

    void apply();
    void durationSliderUsed();
    void audioBalanceSliderUsed();
    void updateTotalDuration(long long ms);

    const Ui_PreviewPage& form() const { return *ui; }
    CompositionProvider* provider() const { return compositionProvider; }

public slots:
    void handlePrepareProgress(int percent);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void filmChanged(const Film::Object* film, const Film::Object* old) override;
    void timelineChanged(const Timeline::Object* timeline, const Timeline::Object* old,
                         const Timeline::Object* current) override;
    void timelineRemoved(const Timeline::Object* timeline) override;

private:
    using Film::View::filmChanged;
    using Timeline::View::timelineRemoved;

    // The main video track's length of the import timeline.
    long long fullLength() const;
    // The film length that the length slider's value stands for.
    long long sliderLength() const;
    void follow(const Timeline::Object*& field, const Timeline::Object* timeline);

    std::unique_ptr<Ui_PreviewPage> ui;
    std::unique_ptr<Device::EmbeddedPlayerHelper> embeddedPlayer;
    Korvel::Util::Scheduler<PreviewPage> applyScheduler;
    Korvel::Util::Scheduler<PreviewPage> durationSliderScheduler;
    Korvel::Util::Scheduler<PreviewPage> audioBalanceSliderScheduler;
    CompositionProvider* compositionProvider;
    bool updating = false;
    const Film::Object* film = nullptr;
    const Playback::Object* playback = nullptr;
    const Timeline::Object* importTimeline = nullptr;
    const Timeline::Object* previewTimeline = nullptr;
    long long appliedDuration = 0;
    int appliedBalance = 0;
};

}  // namespace FilmMaker
