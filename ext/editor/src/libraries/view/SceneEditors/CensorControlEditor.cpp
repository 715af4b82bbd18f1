#include "CensorControlEditor.h"

#include "CensorControlPanelForm.h"
#include "ConcealEditor.h"
#include "HighlightEditor.h"
#include "RemoteTool.h"

#include <view/Canvas/AbstractPlayerHelper.h>
#include <view/Tools/NativeAudioFiltrator.h>
#include <widgets/KComboBox.h>
#include <widgets/KStackedWidget.h>
#include <util/ScopedFlagInvert.h>

#include <interface/Editor/Object.h>

#include <qtaids/ExclusiveClient.h>

#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtWidgets/QAction>
#include <QtWidgets/QActionGroup>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

CensorControlEditor::CensorControlEditor(QWidget* parent)
    : AbstractTimelineTool(parent, NativeAudioFiltrator(), AbstractTimelineTool::FollowActivity),
      ui(std::make_unique<Ui_CensorControlPanel>()),
      idleAction(new QAction(this)),
      modeGroup(new QActionGroup(this)),
      concealClient(new ExclusiveClient(nullptr, this)),
      highlightClient(new ExclusiveClient(nullptr, this)) {
    ui->setupUi(this);
    ui->concealPage->setupModesUi(ui->concealModesPage);
    ui->highlightPage->setupModesUi(ui->highlightModesPage);
    for (AbstractMaskEditor* mask :
         {static_cast<AbstractMaskEditor*>(ui->concealPage), static_cast<AbstractMaskEditor*>(ui->highlightPage)}) {
        connect(mask, &ToolPanel::stateChanged, this, &ToolPanel::stateChanged);
        connect(mask, &ToolPanel::completed, this, [this] {
            if (!switching)
                emit completed();
        });
    }
    connect(ui->typeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &CensorControlEditor::onModeChanged);
    idleAction->setCheckable(true);
    idleAction->setChecked(true);
    modeGroup->setExclusive(true);
    modeGroup->addAction(idleAction);
    modeGroup->addAction(ui->concealPage->activityAction());
    modeGroup->addAction(ui->highlightPage->activityAction());
    for (AbstractSceneTool* mask : sceneTools())
        connect(mask, &AbstractSceneTool::editorChanged, this,
                [this](const Editor::Object* to, const Editor::Object* from) {
                    if ((to ? to->clips : std::set<const Timeline::Clip*>()) !=
                        (from ? from->clips : std::set<const Timeline::Clip*>()))
                        QTimer::singleShot(0, this, &CensorControlEditor::chooseMode);
                });
    connect(activityAction(), &QAction::toggled, this, &CensorControlEditor::onActivity);
    connect(ui->applyButton, &QPushButton::clicked, this, [this] {
        ui->concealPage->doneApply();
        ui->highlightPage->doneApply();
        doneApply();
    });
}

CensorControlEditor::~CensorControlEditor() = default;

void CensorControlEditor::onModeChanged(int index) {
    Korvel::Util::ScopedFlagInvert guard(switching);
    if (index == 0 || index == 1) {
        AbstractSceneTool* mask = index == 1 ? static_cast<AbstractSceneTool*>(ui->highlightPage)
                                             : static_cast<AbstractSceneTool*>(ui->concealPage);
        if (activityAction()->isChecked()) {
            mask->activityAction()->setChecked(true);
            (index == 1 ? highlightClient : concealClient)->use();
        }
        ui->panelStacked->setCurrentWidget(mask);
        ui->modesStacked->setCurrentWidget(index == 1 ? ui->highlightModesPage : ui->concealModesPage);
    }
    adjustSize();
}

void CensorControlEditor::chooseMode() {
    const int current = ui->typeCombo->currentIndex();
    const bool concealed = ui->concealPage->isApplied();
    const bool highlighted = ui->highlightPage->isApplied();
    const int target = concealed == highlighted ? current : concealed ? 0 : 1;
    ui->typeCombo->setCurrentIndex(target);
    if (target == current)
        onModeChanged(target);
}

void CensorControlEditor::onActivity(bool on) {
    if (on) {
        chooseMode();
        return;
    }
    idleAction->setChecked(true);
    concealClient->finalize();
    highlightClient->finalize();
}

QList<AbstractSceneTool*> CensorControlEditor::sceneTools() const { return {ui->concealPage, ui->highlightPage}; }

void CensorControlEditor::setPlayerHelper(AbstractPlayerHelper* player) {
    if (!player)
        return;
    addPlayerBar(ui->concealPage, concealClient, "NEW_CONCEAL_ADD_CLICKED", player);
    addPlayerBar(ui->highlightPage, highlightClient, "NEW_HIGHLIGHT_ADD_CLICKED", player);
}

void CensorControlEditor::addPlayerBar(AbstractMaskEditor* mask, ExclusiveClient* client, const char* statisticsEvent,
                                       AbstractPlayerHelper* player) {
    auto* bar = new RemoteTool;
    bar->ui.addButton->setProperty("statisticsEvent", QString::fromLatin1(statisticsEvent));
    connect(this, &CensorControlEditor::retranslateNeeded, bar, &RemoteTool::retranslate);
    connect(bar->ui.addButton, &QPushButton::clicked, mask, &AbstractMaskEditor::addNewFrame);
    connect(bar->ui.removeButton, &QPushButton::clicked, mask, &AbstractMaskEditor::removeSelected);
    connect(mask, &AbstractMaskEditor::canAdd, bar->ui.addButton, &QPushButton::setEnabled);
    connect(mask, &AbstractMaskEditor::canRemove, bar->ui.removeButton, &QPushButton::setEnabled);
    player->registerClient(client, bar);
}

bool CensorControlEditor::isApplied() const { return ui->concealPage->isApplied() || ui->highlightPage->isApplied(); }

bool CensorControlEditor::canAccept(const std::set<const Timeline::Clip*>& clips) const {
    return ui->concealPage->canAccept(clips) || ui->highlightPage->canAccept(clips);
}

void CensorControlEditor::clear() {
    ui->concealPage->clear();
    ui->highlightPage->clear();
}

void CensorControlEditor::retranslate() {
    const QSignalBlocker quiet(ui->typeCombo);
    const int index = ui->typeCombo->currentIndex();
    ui->retranslateUi(this);
    ui->typeCombo->adjustSize();
    ui->typeCombo->setCurrentIndex(index);
    ui->concealPage->retranslate();
    ui->highlightPage->retranslate();
    emit retranslateNeeded();
}
