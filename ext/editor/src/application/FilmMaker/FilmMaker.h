#pragma once

#include <interface/Film/View.h>

#include <QtWidgets/QDialog>

#include <memory>

class FilmAnalyze;
class FilmCompose;
class FilmImport;
class FilmToTimeline;
class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace Device {
template <class T>
class Output;
}
namespace Film {
class Controller;
}
namespace Media {
class Video;
}
namespace Playback {
class Object;
}
namespace Timeline {
class Object;
}

namespace FilmMaker {

class AudioPage;
class ControlsStateHandler;
class ExportPage;
class ImportPage;
class NavigationButton;
class PreviewPage;

class Ui_FilmMaker {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* navigationLayout = nullptr;
    NavigationButton* importButton = nullptr;
    QToolButton* themeButton = nullptr;
    NavigationButton* audioButton = nullptr;
    NavigationButton* previewButton = nullptr;
    NavigationButton* saveShareButton = nullptr;
    QStackedWidget* workspace = nullptr;
    QHBoxLayout* bottomLayout = nullptr;
    QFrame* durationFrame = nullptr;
    QLabel* durationTextLabel = nullptr;
    QLabel* durationLabel = nullptr;
    QPushButton* prevButton = nullptr;
    QPushButton* nextButton = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// The film maker wizard: builds the film chain (import, analysis,
// composition, preview timeline), steps through its pages and, on one of
// the export page's actions, copies the film into the project timeline and
// ends with that action's code (2, 3 or 4); closing the window gives 0.
class FilmMaker : public QDialog, public Film::View {
    Q_OBJECT

public:
    explicit FilmMaker(QWidget* parent = nullptr);
    ~FilmMaker() override;

    // The project timeline that receives the film.
    void setTimeline(const Timeline::Object* timeline);
    void setVideoDevice(const Device::Output<Media::Video>* output);
    void setPlayback(const Playback::Object* playback);

    const Ui_FilmMaker& form() const { return *ui; }
    ImportPage* importPage() const { return importPage_; }
    AudioPage* audioPage() const { return audioPage_; }
    PreviewPage* previewPage() const { return previewPage_; }
    ExportPage* exportPage() const { return exportPage_; }
    ControlsStateHandler& controls() const { return *controls_; }
    const Film::Object* film() const { return film_; }
    const Timeline::Object* importTimeline() const;
    const Timeline::Object* previewTimeline() const;

    bool event(QEvent* event) override;

private:
    void showPage(int index);
    void showDuration(QWidget* page, const QString& text);

    std::unique_ptr<Film::Controller> filmController;
    const Film::Object* film_ = nullptr;
    std::unique_ptr<Ui_FilmMaker> ui;
    std::unique_ptr<FilmImport> importStage;
    std::unique_ptr<FilmAnalyze> analyzeStage;
    std::unique_ptr<FilmCompose> composeStage;
    std::unique_ptr<FilmToTimeline> previewStage;
    ImportPage* importPage_ = nullptr;
    AudioPage* audioPage_ = nullptr;
    PreviewPage* previewPage_ = nullptr;
    ExportPage* exportPage_ = nullptr;
    QButtonGroup* steps_ = nullptr;
    ControlsStateHandler* controls_ = nullptr;
};

}  // namespace FilmMaker
