#pragma once

#include "ChainedEditor.h"
#include "SceneSizeDelegates.h"

#include <interface/Media/View.h>

#include <boost/function.hpp>

#include <QtCore/QRectF>

#include <memory>

class ExclusiveClient;
class QPixmap;
class SceneHelper;

namespace Korvel::Util {
template <class T>
class Scheduler;
}
namespace Timeline {
class Clip;
}
namespace Types {
class Image;
}

// Prepares the player's editing scene for the session: its rectangle, the
// edited clip's picture at the playhead behind it, and the session's hold on
// it. The end of the session gives the scene back.
class SceneEditor : public ChainedEditor, public Media::View<Media::Video> {
    Q_OBJECT
public:
    using BackgroundDelegate = boost::function<std::unique_ptr<Types::Image>(const Timeline::Clip*, long long)>;

    SceneEditor(AbstractEditor& source, const Editor::Object* session);
    ~SceneEditor() override;

    void setSceneHelper(SceneHelper* scene);
    SceneHelper* sceneHelper();
    const SceneHelper* sceneHelper() const;
    ExclusiveClient* sceneClient();
    const ExclusiveClient* sceneClient() const;

    // The video whose frame size and resize mode the scene must match.
    void setVideo(const Media::Video* video);
    const Media::Video* video() const;

    void enableBackgroundPreview(bool enabled);
    bool backgroundPreviewEnabled() const;

    void setBackgroundDelegate(BackgroundDelegate delegate);
    void setSceneSizeDelegate(SceneSizeDelegate delegate);

    // Puts the clip's picture at the playhead behind the scene; runs from
    // the deferred caller.
    void updateBackground();

    // The playhead time from the clip's start, within the clip.
    static long long clipEditTime(const Timeline::Clip* clip);

signals:
    void sceneHelperChanged(SceneHelper* from, SceneHelper* to);
    void sceneRectChanged(QRectF rect);
    void sceneBecomeUnavailable();

public slots:
    // Runs updateBackground 1 ms after the request is handled, once for any
    // number of requests in between.
    void scheduleBackground();

private slots:
    void onLoad() override;
    void onReset() override;
    void onEnded() override;

private:
    void videoChanged(const Media::Video* current, const Media::Video* previous) override;
    void onOutsideSceneChange();
    bool isLive() const;
    QRectF sceneRect() const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
