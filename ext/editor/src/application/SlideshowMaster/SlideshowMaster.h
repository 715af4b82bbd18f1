#pragma once

#include <interface/Slideshow/View.h>

#include <QtCore/QSet>
#include <QtWidgets/QDialog>

#include <memory>

class QButtonGroup;
class SlideshowBuilder;
class SlideshowFileOpenHandler;
class StepFinish;
class StepMusic;
class StepPhoto;
class StepTransition;
class Ui_SlideshowMaster;

// The slideshow wizard: photo, transition and music steps over a slideshow
// of its own, which lives as long as the dialog; Finish has the builder
// write it into the project timeline and shows the progress and the
// result. A build that ends without writing closes the dialog as rejected.
class SlideshowMaster : public QDialog, public Slideshow::View {
    Q_OBJECT

public:
    explicit SlideshowMaster(QWidget* parent = nullptr);
    // Removes the slideshow, then deletes the handler and the builder.
    ~SlideshowMaster() override;

    // Takes the builder over, deleting the one held before.
    void setBuilder(SlideshowBuilder* builder);
    void setSupportedFileExtensions(const QSet<QString>& extensions);

    const Slideshow::Object* slideshow() const { return slideshow_; }
    StepPhoto* photoStep() const { return photo; }
    StepTransition* transitionStep() const { return transition; }
    StepMusic* musicStep() const { return music; }

public Q_SLOTS:
    void gotoPhotos();
    void gotoTransitions();
    void gotoMusic();
    void updateControls();
    void accept() override;
    void reject() override;

protected:
    // Swallows Escape, Return and Enter.
    bool event(QEvent* event) override;
    using Slideshow::View::slideshowChanged;
    void slideshowChanged() override;

private:
    void updateDuration(long long duration);
    void updateFullEditMode();

    std::unique_ptr<Ui_SlideshowMaster> ui;
    std::unique_ptr<SlideshowFileOpenHandler> handler;
    std::unique_ptr<SlideshowBuilder> builder;
    Slideshow::Object* slideshow_ = nullptr;
    QButtonGroup* steps = nullptr;
    StepPhoto* photo = nullptr;
    StepTransition* transition = nullptr;
    StepMusic* music = nullptr;
    StepFinish* finish = nullptr;
};
