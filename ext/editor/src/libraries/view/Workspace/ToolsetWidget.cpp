#include "ToolsetWidget.h"

#include "ScrollTo.h"
#include "ToolTable.h"
#include "ToolsetConfiguration.h"
#include "ToolsetConnectionSynchronizer.h"
#include "ToolsetWidgetForm.h"

#include <view/Canvas/AbstractPlayerHelper.h>
#include <view/SceneEditors/CensorControlEditor.h>
#include <view/Tools/AbstractSceneTool.h>
#include <view/Tools/AbstractTimelineTool.h>
#include <view/Tools/ControlPanelHeader.h>
#include <view/Tools/SessionWriter.h>
#include <widgets/EditSession/EditPlaybackTracker.h>
#include <widgets/EditSession/SceneEditor.h>

#include <interface/Editor/Object.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <util/Scheduler.h>
#include <util/ScopedFlagInvert.h>

#include <QtCore/QEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QActionGroup>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Created = std::vector<std::pair<Tool, ToolPanel*>>;

bool hasClips(const Editor::Object* session) { return session && !session->clips.empty(); }

// The scroll bar shown beside a header list moves with the list's own,
// hidden bar.
void pairScrollBars(QScrollArea* area, QScrollBar* shown) {
    QScrollBar* own = area->verticalScrollBar();
    QObject::connect(own, &QScrollBar::rangeChanged, shown, &QScrollBar::setRange);
    QObject::connect(own, &QScrollBar::valueChanged, shown, &QScrollBar::setValue);
    QObject::connect(shown, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
}

}  // namespace

struct ToolsetWidget::Impl {
    explicit Impl(ToolsetWidget* toolset)
        : loadScheduler(toolset, &ToolsetWidget::scheduledLoad, 0),
          syncScheduler(toolset, &ToolsetWidget::scheduledSync, 0) {
        loadScheduler.setObjectName(QStringLiteral("loadScheduler"));
        loadScheduler.setParent(toolset);
        syncScheduler.setObjectName(QStringLiteral("syncScheduler"));
        syncScheduler.setParent(toolset);
    }

    // The panels of the ids, created in order.
    Created create(const ToolTable& table, const QStringList& ids, ToolsetWidget* toolset);
    void registerPanel(ToolsetWidget* toolset, Tool value, ToolPanel* panel, QMap<Tool, ToolPanel*>* panels,
                       QVBoxLayout* headerList, QList<QAction*>* actions);
    // The listed panel of the tool, with its tab and header area; the
    // unlisted ones have neither.
    ToolPanel* find(Tool value, QToolButton** tab, QScrollArea** area) const;
    // The panel of the tool stack's current page; null for none.
    ToolPanel* openPanel() const {
        QWidget* page = ui.toolStack->currentWidget();
        return page ? page->findChild<ToolPanel*>() : nullptr;
    }

    Ui_ToolsetWidget ui;
    QList<AbstractTimelineTool*> timelineTools;
    QList<AbstractSceneTool*> sceneTools;
    Korvel::Util::Scheduler<ToolsetWidget> loadScheduler;
    Korvel::Util::Scheduler<ToolsetWidget> syncScheduler;
    QMap<Tool, ToolPanel*> videoPanels;
    QMap<Tool, ToolPanel*> audioPanels;
    // Opened only by gotoTool: in no tab, menu or action map.
    QMap<Tool, ToolPanel*> unlistedPanels;
    QList<QAction*> videoActions;
    QList<QAction*> audioActions;
    QMap<ToolPanel*, ControlPanelHeader*> headers;
    QMap<ToolPanel*, QScrollArea*> editorAreas;
    QActionGroup* activityGroup = nullptr;
    QAction* noToolAction = nullptr;
    bool showingTool = false;
    ConnectionSynchronizer* synchronizer = nullptr;
    const Timeline::Object* timeline = nullptr;
};

Created ToolsetWidget::Impl::create(const ToolTable& table, const QStringList& ids, ToolsetWidget* toolset) {
    Created created;
    for (const QString& id : ids) {
        const ToolTable::Entry& entry = table.entry(id);
        if (!entry.make)
            continue;
        ToolPanel* panel = entry.make(toolset);
        panel->setProperty("id", id);
        if (auto* tool = qobject_cast<AbstractTimelineTool*>(panel))
            timelineTools << tool;
        else if (auto* tool = qobject_cast<AbstractSceneTool*>(panel))
            sceneTools << tool;
        created.emplace_back(entry.value, panel);
    }
    return created;
}

void ToolsetWidget::Impl::registerPanel(ToolsetWidget* toolset, Tool value, ToolPanel* panel,
                                        QMap<Tool, ToolPanel*>* panels, QVBoxLayout* headerList,
                                        QList<QAction*>* actions) {
    panels->insert(value, panel);
    connect(panel->menuAction(), &QAction::triggered, toolset, [toolset, value] { toolset->showTool(value); });
    if (actions)
        actions->append(panel->menuAction());
    activityGroup->addAction(panel->activityAction());
    if (value == Tool::GeneralVideo || value == Tool::GeneralAudio) {
        headerList->addWidget(panel);
    } else if (value != Tool::NoTool) {
        auto* area = new QScrollArea(toolset);
        area->setFrameStyle(0);
        area->setLineWidth(0);
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        area->setWidget(panel);
        editorAreas.insert(panel, area);
        ui.toolStack->addWidget(area);
        if (headerList) {
            auto* header = new ControlPanelHeader(toolset);
            headerList->addWidget(header);
            headers.insert(panel, header);
            connect(panel, &ToolPanel::headerTextChanged, header, &ControlPanelHeader::setText);
            header->setText(panel->headerText());
            header->setApplied(panel->isApplied());
            connect(header, &ControlPanelHeader::activated, panel->menuAction(), &QAction::trigger);
            connect(header, &ControlPanelHeader::resetRequested, panel, &ToolPanel::clear);
        }
    }
    connect(panel, &ToolPanel::completed, toolset, &ToolsetWidget::backToHeaders);
}

ToolPanel* ToolsetWidget::Impl::find(Tool value, QToolButton** tab, QScrollArea** area) const {
    if (ToolPanel* panel = videoPanels.value(value)) {
        *tab = ui.videoTab;
        *area = ui.videoArea;
        return panel;
    }
    if (ToolPanel* panel = audioPanels.value(value)) {
        *tab = ui.audioTab;
        *area = ui.audioArea;
        return panel;
    }
    *tab = nullptr;
    *area = nullptr;
    return unlistedPanels.value(value);
}

ToolsetWidget::ToolsetWidget(QWidget* parent) : ToolsetWidget(ToolTable::standard(), parent) {}

ToolsetWidget::ToolsetWidget(const ToolTable& table, QWidget* parent)
    : PubSub::Agent("ToolsetWidget"), QWidget(parent), impl_(std::make_unique<Impl>(this)) {
    Ui_ToolsetWidget& ui = impl_->ui;
    ui.setupUi(this);
    impl_->synchronizer = new ConnectionSynchronizer(ui.appliedCheckBox);

    auto* tabs = new QButtonGroup(this);
    tabs->setExclusive(true);
    tabs->addButton(ui.videoTab);
    tabs->addButton(ui.audioTab);
    connect(tabs, QOverload<QAbstractButton*, bool>::of(&QButtonGroup::buttonToggled), this,
            [this](QAbstractButton* button, bool on) {
                if (on)
                    impl_->ui.headersStack->setCurrentWidget(button == impl_->ui.audioTab ? impl_->ui.audio
                                                                                          : impl_->ui.video);
            });
    connect(ui.backButton, &QToolButton::clicked, this, &ToolsetWidget::backToHeaders);

    // The censor panel exists before the other panels: the player helper
    // reaches it, and its mask panels follow the scene tools.
    ToolTable tools = table;
    const ToolTable::Entry& censorEntry = table.entry(QStringLiteral("highlightconceal"));
    CensorControlEditor* censor = nullptr;
    if (censorEntry.make) {
        ToolPanel* made = censorEntry.make(this);
        tools.set(QStringLiteral("highlightconceal"), {censorEntry.value, [made](QWidget*) { return made; }});
        censor = qobject_cast<CensorControlEditor*>(made);
    }
    if (censor)
        connect(this, &ToolsetWidget::playerHelperAppeared, censor, &CensorControlEditor::setPlayerHelper);

    impl_->noToolAction = new QAction(this);
    impl_->noToolAction->setCheckable(true);
    impl_->noToolAction->setChecked(true);
    impl_->activityGroup = new QActionGroup(this);
    impl_->activityGroup->setExclusive(true);
    impl_->activityGroup->addAction(impl_->noToolAction);

    const Created video = impl_->create(tools, Configuration::videoTools, this);
    const Created audio = impl_->create(tools, Configuration::audioTools, this);
    // The keyframe animation panel is in no list: the timeline's keyframe
    // commands open it through gotoTool.
    const Created unlisted = impl_->create(tools, {QStringLiteral("animation")}, this);
    if (censor)
        impl_->sceneTools << censor->sceneTools();

    for (const auto& [value, panel] : video)
        impl_->registerPanel(this, value, panel, &impl_->videoPanels, ui.verticalLayout, &impl_->videoActions);
    for (const auto& [value, panel] : audio)
        impl_->registerPanel(this, value, panel, &impl_->audioPanels, ui.verticalLayout_2, &impl_->audioActions);
    for (const auto& [value, panel] : unlisted)
        impl_->registerPanel(this, value, panel, &impl_->unlistedPanels, nullptr, nullptr);
    // The headers stay at the top.
    ui.verticalLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));
    ui.verticalLayout_2->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));

    for (AbstractTimelineTool* tool : impl_->timelineTools)
        connect(tool, &AbstractTimelineTool::editorChanged, this, &ToolsetWidget::checkAccessibility);
    for (AbstractSceneTool* tool : impl_->sceneTools)
        connect(tool, &AbstractSceneTool::editorChanged, this, &ToolsetWidget::checkAccessibility);

    pairScrollBars(ui.videoArea, ui.videoScrollBar);
    pairScrollBars(ui.audioArea, ui.audioScrollBar);
}

ToolsetWidget::~ToolsetWidget() = default;

void ToolsetWidget::setTimeline(const Timeline::Object* timeline) {
    if (impl_->timeline && timelineIsObserved(impl_->timeline))
        timelineForget(impl_->timeline);
    impl_->timeline = timeline;
    if (timeline)
        timelineObserve(timeline);
    for (AbstractTimelineTool* tool : impl_->timelineTools)
        tool->setTimeline(timeline);
    SessionWriter writer("ToolsetWidget");
    for (AbstractSceneTool* tool : impl_->sceneTools)
        writer.commit(tool->editor(), [timeline](Editor::Object& session) { session.timeline = timeline; });
    for (AbstractSceneTool* tool : impl_->sceneTools)
        tool->sceneEditor().setVideo(timeline);
}

void ToolsetWidget::setPlayback(const Playback::Object* playback) {
    for (AbstractSceneTool* tool : impl_->sceneTools)
        tool->playbackTracker().setPlayback(playback);
}

void ToolsetWidget::setSceneHelper(SceneHelper* helper) {
    for (AbstractSceneTool* tool : impl_->sceneTools)
        tool->sceneEditor().setSceneHelper(helper);
}

void ToolsetWidget::setPlayerHelper(AbstractPlayerHelper* helper) { emit playerHelperAppeared(helper); }

void ToolsetWidget::registerToolMenu(QMenu* menu) {
    const auto follow = [menu](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            connect(action, &QAction::changed, menu, [menu] { menu->setEnabled(!menu->isEmpty()); });
            menu->addAction(action);
        }
    };
    follow(impl_->videoActions);
    menu->addSeparator();
    follow(impl_->audioActions);
    menu->setEnabled(!menu->isEmpty());
}

QMap<Tool, QAction*> ToolsetWidget::toolActions() const {
    QMap<Tool, QAction*> actions;
    for (const QMap<Tool, ToolPanel*>* panels : {&impl_->videoPanels, &impl_->audioPanels})
        for (auto entry = panels->cbegin(); entry != panels->cend(); ++entry)
            actions.insert(entry.key(), entry.value()->menuAction());
    actions.insert(Tool::NoTool, impl_->noToolAction);
    return actions;
}

void ToolsetWidget::gotoTool(Tool tool) {
    QToolButton* tab;
    QScrollArea* area;
    if (ToolPanel* panel = impl_->find(tool, &tab, &area))
        panel->menuAction()->trigger();
}

void ToolsetWidget::reset() {
    scheduledLoad();
    gotoTool(impl_->ui.audioTab->isChecked() ? Tool::GeneralAudio : Tool::GeneralVideo);
}

void ToolsetWidget::checkAccessibility(const Editor::Object* current, const Editor::Object* from) {
    impl_->syncScheduler.schedule();
    const bool same = current && from && current->clips == from->clips;
    if (!same)
        impl_->loadScheduler.schedule();
}

void ToolsetWidget::showTool(Tool tool) {
    Impl& d = *impl_;
    QToolButton* tab;
    QScrollArea* area;
    ToolPanel* panel = d.find(tool, &tab, &area);
    if (!panel)
        return;
    if (tab) {
        tab->setChecked(true);
        scrollTo(area, d.headers.value(panel));
    }
    Korvel::Util::ScopedFlagInvert showing(d.showingTool);
    QScrollArea* editorArea = d.editorAreas.value(panel);
    if (!editorArea) {
        d.ui.editorsStack->setCurrentWidget(d.ui.headersPage);
        d.noToolAction->setChecked(true);
        return;
    }
    d.synchronizer->reconnect(panel);
    d.ui.toolStack->setCurrentWidget(editorArea);
    retranslateToolPage();
    d.ui.editorsStack->setCurrentWidget(d.ui.editorPage);
    panel->activityAction()->setChecked(true);
}

void ToolsetWidget::backToHeaders() {
    if (impl_->showingTool)
        return;
    // The tool that goes off reports its work done meanwhile.
    Korvel::Util::ScopedFlagInvert closing(impl_->showingTool);
    impl_->ui.editorsStack->setCurrentWidget(impl_->ui.headersPage);
    impl_->noToolAction->trigger();
}

void ToolsetWidget::showEvent(QShowEvent* event) {
    scheduledLoad();
    QWidget::showEvent(event);
}

void ToolsetWidget::hideEvent(QHideEvent* event) {
    // The open tool goes off; its page stays for the next show.
    if (!impl_->showingTool) {
        Korvel::Util::ScopedFlagInvert closing(impl_->showingTool);
        impl_->noToolAction->setChecked(true);
    }
    QWidget::hideEvent(event);
}

void ToolsetWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    impl_->ui.retranslateUi(this);
    for (AbstractTimelineTool* tool : impl_->timelineTools)
        tool->retranslate();
    for (AbstractSceneTool* tool : impl_->sceneTools)
        tool->retranslate();
    retranslateToolPage();
}

void ToolsetWidget::scheduledLoad() {
    Impl& d = *impl_;
    if (!isVisible())
        return;
    const bool usable =
        std::any_of(d.timelineTools.cbegin(), d.timelineTools.cend(),
                    [](const AbstractTimelineTool* tool) { return hasClips(tool->editor()); }) ||
        std::any_of(d.sceneTools.cbegin(), d.sceneTools.cend(),
                    [](const AbstractSceneTool* tool) { return hasClips(tool->editor()); });
    d.ui.pageStack->setCurrentWidget(usable ? d.ui.toolsPage : d.ui.emptyPage);
    // A tool left open that can edit none of the new selection gives way to
    // the tools list.
    if (usable && d.ui.editorsStack->currentWidget() == d.ui.editorPage)
        if (const ToolPanel* open = d.openPanel(); open && !open->isEnabled())
            backToHeaders();

    if (!d.timeline || !timelineIsObserved(d.timeline) || !d.timeline->selection)
        return;
    const std::set<const Timeline::Clip*>& selected = d.timeline->selection->items;
    if (selected.empty())
        return;
    std::size_t videos = 0;
    std::size_t audios = 0;
    for (const Timeline::Clip* clip : selected) {
        videos += clip->type == Timeline::Clip::Video;
        audios += clip->type == Timeline::Clip::Audio;
    }
    if (videos == selected.size())
        d.ui.videoTab->setChecked(true);
    else if (audios == selected.size())
        d.ui.audioTab->setChecked(true);
}

void ToolsetWidget::scheduledSync() {
    for (auto entry = impl_->headers.cbegin(); entry != impl_->headers.cend(); ++entry)
        entry.value()->setApplied(entry.key()->isApplied());
}

void ToolsetWidget::retranslateToolPage() {
    if (const ToolPanel* panel = impl_->openPanel())
        impl_->ui.editorHeader->setText(panel->headerText());
}
