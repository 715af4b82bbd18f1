#pragma once

#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtWidgets/QFrame>

#include <memory>

class QAction;
class QActionEvent;
class QMenu;
class TimelineScene;
class Ui_TimelineWidget;
namespace Media {
class File;
}
namespace Timeline {
class Clip;
class Object;
}  // namespace Timeline

// The timeline view as the editor uses it: the ruler over the graphics view
// that shows the timeline scene, the zoom levels with their labels, and
// the scene's requests as its own signals.
class TimelineWidget : public QFrame {
    Q_OBJECT

public:
    explicit TimelineWidget(QWidget* parent);
    ~TimelineWidget() override;

    void setTimeline(const Timeline::Object* timeline);
    void addFiles(QStringList paths);
    void setSupportedFileExtensions(const QSet<QString>& visual, const QSet<QString>& audio);
    // The scene's menu actions, by key, and its tool menu.
    QList<QAction*> menuActions() const;
    QMenu* toolMenu() const;

    int scalesCount() const { return scales.size(); }
    int defaultScale() const { return 17; }
    // The big ruler interval (ms) and the ms per pixel of the current level.
    QPair<qint64, double> currentScale() const;
    void scrollToBegin();
    void updateSpacing();

    TimelineScene* timelineScene() const { return scene; }

signals:
    void scaleChanged(int level);
    void scaleChanged(const QString& label);
    void focusRequested();
    void playbackStopRequested();
    void playbackToggleRequested();
    void playbackPlayAllRequested(bool);
    void splitRequested();
    void showFileRequested(const Media::File*);
    void fileInfoRequested(const Media::File*);
    void transitionSelected(const Timeline::Clip*);
    void transitionInspectorRequested(const Timeline::Clip*);
    void clipEditRequested(const Timeline::Clip*);
    void editStarted();
    void editFinished();
    void beatDetectionRequested();
    void animationRequested();
    void panAndZoomRequested();

public slots:
    void setScale(int level);
    void zoomIn();
    void zoomOut();
    void selectAll();
    void copy();
    void cut();
    void paste();
    void remove();
    void freeze();
    void addKeyFrame();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The window gives the widget the focus after each click in it: the
    // arrows step from clip to clip then as in the view.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    static void initializeScales(QMap<long long, double>& scales);
    void updateScaleText();
    void scaleToFit(qint64 duration);
    // The entry of a level: the map counts from the largest interval.
    QMap<long long, double>::const_iterator entryOf(int level) const;
    // The widget's own keys: each key sequence has one owner in the window.
    // A menu action given a key of these shortcuts keeps it for its menus
    // to show, but fires it only in a widget that has the focus itself; put
    // in this widget, it loses the key.
    void installShortcuts();
    void keepKeysOwned(QAction* action);

    TimelineScene* scene;
    std::unique_ptr<Ui_TimelineWidget> ui;
    QMap<long long, double> scales;
    int scaleIndex = 17;
};
