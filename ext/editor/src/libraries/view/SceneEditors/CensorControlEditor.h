#pragma once

#include <view/Tools/AbstractTimelineTool.h>

#include <QtCore/QList>

#include <memory>

class AbstractMaskEditor;
class AbstractPlayerHelper;
class AbstractSceneTool;
class ExclusiveClient;
class QActionGroup;
class Ui_CensorControlPanel;

// The highlight-and-conceal panel: hosts a conceal and a highlight mask
// panel, keeps the one of the chosen type active while it is active itself
// (the clip's applied mask chooses on activation), and gives each a bar of
// add and delete buttons on the player.
class CensorControlEditor : public AbstractTimelineTool {
    Q_OBJECT
public:
    explicit CensorControlEditor(QWidget* parent = nullptr);
    ~CensorControlEditor() override;

    void retranslate() override;
    bool isApplied() const override;
    bool canAccept(const std::set<const Timeline::Clip*>& clips) const override;

    // Shows the mask panel of the index (0 conceal, 1 highlight) and, while
    // active, activates it.
    void onModeChanged(int index);
    // The two mask panels, which edit on the player's scene.
    QList<AbstractSceneTool*> sceneTools() const;
    // Puts the two mask panels' bars on the player.
    void setPlayerHelper(AbstractPlayerHelper* player);

public slots:
    void clear() override;
    void load() override {}
    void apply() override {}
    void reset() override {}

signals:
    void retranslateNeeded();

private:
    // Chooses the mask type that the edited clip carries.
    void chooseMode();
    void onActivity(bool on);
    void addPlayerBar(AbstractMaskEditor* mask, ExclusiveClient* client, const char* statisticsEvent,
                      AbstractPlayerHelper* player);

    std::unique_ptr<Ui_CensorControlPanel> ui;
    QAction* idleAction;
    QActionGroup* modeGroup;
    bool switching = false;
    ExclusiveClient* concealClient;
    ExclusiveClient* highlightClient;
};
