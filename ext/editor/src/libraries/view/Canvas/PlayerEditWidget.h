#pragma once

#include "AbstractPlayerHelper.h"

#include <QtWidgets/QWidget>

#include <memory>

class CanvasEditor;
class ExclusiveService;
class SceneHelper;

namespace Playback {
class Object;
}
namespace Timeline {
class Clip;
class Object;
}  // namespace Timeline

// The player's on-canvas editing: the edit area above the video, which one
// client at a time holds and which shows the holder's bar, and the editors
// that open titles, callouts, stickers and picture-in-picture clips on the
// editing scene. Every editor's edit is reported by the widget's signals.
class PlayerEditWidget : public QWidget, public AbstractPlayerHelper {
    Q_OBJECT
public:
    explicit PlayerEditWidget(QWidget* parent = nullptr);
    ~PlayerEditWidget() override;

    void setTimeline(const Timeline::Object* timeline);
    void setPlayback(const Playback::Object* playback);
    // The scene the editors draw on (not owned).
    void setSceneHelper(SceneHelper* scene);

    void registerClient(ExclusiveClient* client, QWidget* widget) override;
    // The edit area's exclusive service.
    ExclusiveService* editArea() const;

    // The editor that has a clip open; null when none has.
    CanvasEditor* currentEditor() const;
    // The editor of titles, callouts and stickers, and that of
    // picture-in-picture clips.
    CanvasEditor* overlayEditor() const;
    CanvasEditor* pipEditor() const;

public slots:
    // Opens the clip in the editor of its kind; nothing for another clip.
    void edit(const Timeline::Clip* clip);

signals:
    void editStarted();
    void editRestarted();
    void editFinished();
    void undoRequested();

private:
    void showHolder(ExclusiveClient* holder);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
