#pragma once

#include <util/MimeArchive.h>

#include <QtCore/QFlags>
#include <QtCore/QObject>

class QEvent;

namespace Timeline {
class Clip;
class Object;
}  // namespace Timeline

// Turns drags and drops on the main window and the player into the
// editor's actions: a project file opens the project, an overlay preset
// becomes an overlay clip of the followed timeline, content packages are
// handed to the deployer. Off while a tutorial is shown. GUI thread only.
class DragAndDropHandler : public QObject {
    Q_OBJECT

public:
    // Which drops a source takes; both bits add the package drops as well.
    enum Type { Projects = 0x1, Overlays = 0x2 };

    // The largest archive that a drop may carry.
    static constexpr int kMaxArchiveBytes = MimeUtils::kMaxArchiveBytes;
    Q_DECLARE_FLAGS(Types, Type)

    explicit DragAndDropHandler(QObject* parent);
    ~DragAndDropHandler() override;

    // Gives the source handlers for the kinds; they live as long as the
    // source.
    void registerSource(QObject* source, const QFlags<Type>& kinds);
    // Offers every event of the object to handleEvent with the object as
    // source; the events go on unchanged. Nothing for null.
    void installEventFilterTo(QObject* object);
    // Offers a drag enter, drag move or drop event of a registered source to
    // its handlers, the most recently added first, until one accepts it;
    // otherwise the event is left ignored.
    void handleEvent(QObject* source, QEvent* event);
    // The timeline that overlay drops go to; null follows none.
    void setTimeline(const Timeline::Object* timeline);
    void setEnabled(bool enabled);

signals:
    // The first selected clip after an overlay drop.
    void editRequested(const Timeline::Clip* clip);

private:
    class Impl;
    Impl* impl_;  // child of this object
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DragAndDropHandler::Types)
