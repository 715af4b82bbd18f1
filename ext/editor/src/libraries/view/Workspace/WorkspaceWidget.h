#pragma once

#include "Tool.h"

#include <interface/Preview/View.h>

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtWidgets/QWidget>

#include <memory>

class AbstractPlayerHelper;
class QAbstractButton;
class QAction;
class QMenu;
class SceneHelper;

namespace Effect {
class Object;
}
namespace Import {
class Object;
}
namespace Overlay {
class Preset;
}
namespace Playback {
class Object;
}
namespace Timeline {
class Object;
}
namespace Transition {
class Object;
}

// The working area beside the player: a stack of eight pages (adding media,
// the transitions, titles, callouts, stickers and effects collections, the
// voice-over recording and the clip tools). A page switch ends the item
// previews that do not belong to the new page, and a collection page
// announces itself with an application event.
class WorkspaceWidget : public QWidget,
                        public Preview::View<Transition::Object>,
                        public Preview::View<Overlay::Preset>,
                        public Preview::View<Effect::Object>,
                        public Preview::View<Import::Object> {
    Q_OBJECT
public:
    explicit WorkspaceWidget(QWidget* parent = nullptr);
    ~WorkspaceWidget() override;

    // The previews that the collection pages point at the items the user
    // clicks; null for none.
    void setTransitionPreview(const Preview::Object<Transition::Object>* preview);
    void setTitlePreview(const Preview::Object<Overlay::Preset>* preview);
    void setCalloutPreview(const Preview::Object<Overlay::Preset>* preview);
    void setStickerPreview(const Preview::Object<Overlay::Preset>* preview);
    void setEffectPreview(const Preview::Object<Effect::Object>* preview);
    void setImportPreview(const Preview::Object<Import::Object>* preview);

    void init();
    void setPlayback(const Playback::Object* playback);
    void setTimeline(const Timeline::Object* timeline);
    void setSceneHelper(SceneHelper* helper);
    void setPlayerHelper(AbstractPlayerHelper* helper);

    QMap<Tool, QAction*> toolActions() const;
    // The two buttons that start the companion capture applications.
    QList<QAbstractButton*> actionButtons() const;
    // Adds the tools to the menu; every action the menu then holds opens the
    // tools page.
    void registerToolMenu(QMenu* menu);

public slots:
    void gotoAddMediaPage();
    void gotoTransitionsPage();
    void gotoTitlesPage();
    void gotoCalloutsPage();
    void gotoStickersPage();
    void gotoVoiceOverPage();
    void gotoEffectsPage();
    void gotoToolsPage();
    void gotoTool(Tool tool);

signals:
    void addFilesRequested();
    void addDirectoryRequested();
    void addMediaPageOpened();
    void transitionsPageOpened();
    void titlesPageOpened();
    void calloutsPageOpened();
    void stickersPageOpened();
    void effectsPageOpened();
    void voiceOverPageOpened();
    void toolsPageOpened();
    void currentPageChanged();
    void vcRequested();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void openToolsPage();

private:
    struct Page;
    void switchTo(const Page& page);
    void followOverlayPreview(const Preview::Object<Overlay::Preset>* preview);
    template <class X>
    void endPreviews();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
