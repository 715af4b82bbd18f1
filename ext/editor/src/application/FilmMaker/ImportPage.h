#pragma once

#include "FilmMaker/AbstractPage.h"

#include <interface/Timeline/View.h>

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <memory>

class QFrame;
class QHBoxLayout;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;

namespace FilmMaker {

class ClipCollectionWidget;

// The form of the import page: the add, undo, redo and delete buttons above
// the clip collection.
class Ui_ImportPage {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* buttonsLayout = nullptr;
    QToolButton* buttonAddFile = nullptr;
    QToolButton* buttonAddFolder = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QHBoxLayout* undoLayout = nullptr;
    QToolButton* undoButton = nullptr;
    QFrame* undoLine = nullptr;
    QToolButton* redoButton = nullptr;
    QToolButton* deleteButton = nullptr;
    ClipCollectionWidget* clipCollection = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The film maker's first page: the user adds video and picture files and
// folders to the import timeline, orders and deletes them in the clip
// collection, and the page reports their total length.
class ImportPage : public AbstractPage, public Timeline::View {
    Q_OBJECT

public:
    explicit ImportPage(QWidget* parent = nullptr);
    ~ImportPage() override;

    void setTimeline(const Timeline::Object* timeline) override;
    // The summed source lengths of the opened video clips of the main
    // video track, as hours, minutes and seconds.
    QString totalDuration() const;
    // The paths whose lower-cased suffix, as "*." pattern, is supported; in order.
    QStringList supportedOnly(const QStringList& paths) const;
    const Ui_ImportPage& form() const { return *ui_; }

signals:
    void durationTextChangeRequested(QString text);

protected:
    using Timeline::View::timelineChanged;
    void timelineChanged(const Timeline::Object* timeline, const Timeline::Object* old) override;
    void showEvent(QShowEvent* event) override;

private:
    void addFiles();
    void addFolder();

    std::unique_ptr<Ui_ImportPage> ui_;
    QSet<QString> patterns_;
    const Timeline::Object* timeline_ = nullptr;
};

}  // namespace FilmMaker
