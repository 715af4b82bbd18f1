#pragma once

#include "FilmMaker/AbstractPage.h"

#include <memory>

class KLabel;
class QFrame;
class QToolButton;

namespace FilmMaker {

class Ui_ExportPage {
public:
    QFrame* mainFrame = nullptr;
    QToolButton* saveButton = nullptr;
    KLabel* saveLabel = nullptr;
    QToolButton* editButton = nullptr;
    KLabel* editLabel = nullptr;
    QToolButton* uploadButton = nullptr;
    KLabel* uploadLabel = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The film maker's last step: each action copies the preview timeline into
// the export (project) timeline and finishes the dialog with its code:
// 2 advanced editing, 3 export, 4 upload.
class ExportPage : public AbstractPage {
    Q_OBJECT

public:
    enum Action { AdvancedEditing = 2, ExportProject = 3, Upload = 4 };

    explicit ExportPage(QWidget* parent = nullptr);
    ~ExportPage() override;

    void setTimeline(const Timeline::Object* timeline) override { setExportTimeline(timeline); }
    void setPreviewTimeline(const Timeline::Object* timeline) { previewTimeline_ = timeline; }
    void setExportTimeline(const Timeline::Object* timeline) { exportTimeline_ = timeline; }
    const Ui_ExportPage& form() const { return *ui_; }

signals:
    void finish(int code);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void act(int code);
    void maskButtons();

    std::unique_ptr<Ui_ExportPage> ui_;
    const Timeline::Object* exportTimeline_ = nullptr;
    const Timeline::Object* previewTimeline_ = nullptr;
};

}  // namespace FilmMaker
