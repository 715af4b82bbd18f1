#pragma once

#include "Tool.h"

#include <interface/Timeline/View.h>

#include <QtCore/QMap>
#include <QtWidgets/QWidget>

#include <memory>

class AbstractPlayerHelper;
class QAction;
class QMenu;
class SceneHelper;
class ToolPanel;
class ToolTable;

namespace Editor {
class Object;
}
namespace Playback {
class Object;
}

// The tools page: one panel per tool of the tool table, the video and audio
// tools listed under two tabs, one tool open at a time on the editor page.
// It shows the tools while some tool can edit the timeline's selection,
// else a hint, and picks the tab from the kinds of the selected clips.
class ToolsetWidget : public QWidget, private Timeline::View {
    Q_OBJECT
public:
    explicit ToolsetWidget(QWidget* parent = nullptr);
    // With the panels of `table` in place of the program's.
    ToolsetWidget(const ToolTable& table, QWidget* parent);
    ~ToolsetWidget() override;

    void setTimeline(const Timeline::Object* timeline);
    void setPlayback(const Playback::Object* playback);
    void setSceneHelper(SceneHelper* helper);
    void setPlayerHelper(AbstractPlayerHelper* helper);

    // Adds the tools' menu actions to the menu, video and audio apart; the
    // menu is enabled exactly while one of them is offered.
    void registerToolMenu(QMenu* menu);
    // Every listed tool's menu action, and the no-tool action.
    QMap<Tool, QAction*> toolActions() const;

    class ConnectionSynchronizer;

signals:
    void playerHelperAppeared(AbstractPlayerHelper* helper);

public slots:
    // Opens the tool through its menu action.
    void gotoTool(Tool tool);
    // Refreshes the page and tab choice, then shows the current tab's
    // general panel.
    void reset();
    void checkAccessibility(const Editor::Object* current, const Editor::Object* from);
    void showTool(Tool tool);
    void backToHeaders();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void scheduledLoad();
    void scheduledSync();
    void retranslateToolPage();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
