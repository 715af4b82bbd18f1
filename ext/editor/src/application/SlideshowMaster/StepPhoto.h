#pragma once

#include <interface/Slideshow/View.h>

#include <QtCore/QSet>
#include <QtCore/QTime>
#include <QtWidgets/QWidget>

#include <memory>

class Ui_StepPhoto;

// The slideshow wizard's first page: photos and folders go to the slide
// strip, the default slide duration to the slideshow, and the automatic
// zoom choice is read by the dialog when it builds.
class StepPhoto : public QWidget, public Slideshow::View {
    Q_OBJECT

public:
    StepPhoto(const Slideshow::Object* slideshow, QWidget* parent = nullptr);
    ~StepPhoto() override;

    // "*." patterns of the files that the slide strip takes by drop.
    void setSupportedFileExtensions(const QSet<QString>& extensions);
    bool autoPanAndZoom() const;

public Q_SLOTS:
    void addFiles();
    void addFolder();
    void setDefaultDuration(QTime duration);

protected:
    using Slideshow::View::slideshowChanged;
    void slideshowChanged() override;
    bool event(QEvent* event) override;

private:
    void updateEnableGUI();

    std::unique_ptr<Ui_StepPhoto> ui;
    const Slideshow::Object* slideshow_;
};
