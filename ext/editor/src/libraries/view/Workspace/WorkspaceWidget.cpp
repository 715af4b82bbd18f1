#include "WorkspaceWidget.h"

#include "ToolsetWidget.h"
#include "VoiceOverWidget.h"
#include "WorkspaceWidgetForm.h"

#include <view/Collection/CollectionScenes.h>
#include <view/Collection/CollectionWidgets.h>
#include <view/Collection/ImportCollectionWidget.h>
#include <interface/AppEvents/Sender.h>

#include <QtCore/QEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <optional>
#include <set>

namespace {

// The kinds of item previews a page switch ends.
enum Ended : int {
    NONE = 0,
    TRANSITIONS = 1,
    OVERLAYS = 2,
    EFFECTS = 4,
    IMPORTS = 8,
    ALL = TRANSITIONS | OVERLAYS | EFFECTS | IMPORTS,
};

}  // namespace

struct WorkspaceWidget::Page {
    int index;
    void (WorkspaceWidget::*opened)();
    int ended;
    std::optional<AppEvents::Event> event;
};

struct WorkspaceWidget::Impl {
    Ui_WorkspaceWidget ui;
};

WorkspaceWidget::WorkspaceWidget(QWidget* parent)
    : PubSub::Agent("WorkspaceWidget"), QWidget(parent), impl_(std::make_unique<Impl>()) {
    Ui_WorkspaceWidget& ui = impl_->ui;
    ui.setupUi(this);
    connect(ui.addMediaButton, &QToolButton::clicked, this, &WorkspaceWidget::addFilesRequested);
    connect(ui.addDirectoryButton, &QToolButton::clicked, this, &WorkspaceWidget::addDirectoryRequested);
    connect(ui.stack, &QStackedWidget::currentChanged, this, &WorkspaceWidget::currentPageChanged);
    connect(ui.recordVideoButton, &QToolButton::clicked, this, &WorkspaceWidget::vcRequested);
    ui.addMediaCollection->registerWidget("user_files", ui.addMediaWidget);
}

WorkspaceWidget::~WorkspaceWidget() = default;

void WorkspaceWidget::setTransitionPreview(const Preview::Object<Transition::Object>* preview) {
    if (preview)
        Preview::View<Transition::Object>::previewObserve(preview);
    impl_->ui.transitionCollection->transitionScene()->setPreview(preview);
}

void WorkspaceWidget::followOverlayPreview(const Preview::Object<Overlay::Preset>* preview) {
    if (preview)
        Preview::View<Overlay::Preset>::previewObserve(preview);
}

void WorkspaceWidget::setTitlePreview(const Preview::Object<Overlay::Preset>* preview) {
    followOverlayPreview(preview);
    impl_->ui.tileCollection->titleScene()->setPreview(preview);
}

void WorkspaceWidget::setCalloutPreview(const Preview::Object<Overlay::Preset>* preview) {
    followOverlayPreview(preview);
    impl_->ui.calloutCollection->titleScene()->setPreview(preview);
}

void WorkspaceWidget::setStickerPreview(const Preview::Object<Overlay::Preset>* preview) {
    followOverlayPreview(preview);
    impl_->ui.stickerCollection->titleScene()->setPreview(preview);
}

void WorkspaceWidget::setEffectPreview(const Preview::Object<Effect::Object>* preview) {
    if (preview)
        Preview::View<Effect::Object>::previewObserve(preview);
    impl_->ui.effectsCollection->effectScene()->setPreview(preview);
}

void WorkspaceWidget::setImportPreview(const Preview::Object<Import::Object>* preview) {
    if (preview)
        Preview::View<Import::Object>::previewObserve(preview);
    impl_->ui.addMediaCollection->setPreview(preview);
}

void WorkspaceWidget::init() { impl_->ui.voiceOverWidget->init(); }

void WorkspaceWidget::setPlayback(const Playback::Object* playback) {
    impl_->ui.voiceOverWidget->setPlayback(playback);
    impl_->ui.toolsFrame->setPlayback(playback);
}

void WorkspaceWidget::setTimeline(const Timeline::Object* timeline) {
    impl_->ui.toolsFrame->setTimeline(timeline);
    impl_->ui.voiceOverWidget->setTimeline(timeline);
}

void WorkspaceWidget::setSceneHelper(SceneHelper* helper) { impl_->ui.toolsFrame->setSceneHelper(helper); }

void WorkspaceWidget::setPlayerHelper(AbstractPlayerHelper* helper) { impl_->ui.toolsFrame->setPlayerHelper(helper); }

QMap<Tool, QAction*> WorkspaceWidget::toolActions() const { return impl_->ui.toolsFrame->toolActions(); }

QList<QAbstractButton*> WorkspaceWidget::actionButtons() const {
    return {impl_->ui.recordVideoButton, impl_->ui.captureScreencastButton};
}

void WorkspaceWidget::registerToolMenu(QMenu* menu) {
    impl_->ui.toolsFrame->registerToolMenu(menu);
    for (QAction* action : menu->actions())
        connect(action, &QAction::triggered, this, &WorkspaceWidget::openToolsPage);
}

void WorkspaceWidget::gotoAddMediaPage() { switchTo({0, &WorkspaceWidget::addMediaPageOpened, ALL, {}}); }

void WorkspaceWidget::gotoTransitionsPage() {
    switchTo({1, &WorkspaceWidget::transitionsPageOpened, OVERLAYS | EFFECTS | IMPORTS,
              AppEvents::TransitionsPageOpened});
}

void WorkspaceWidget::gotoTitlesPage() {
    switchTo({2, &WorkspaceWidget::titlesPageOpened, TRANSITIONS | EFFECTS | IMPORTS, AppEvents::TitlesPageOpened});
}

void WorkspaceWidget::gotoCalloutsPage() {
    switchTo(
        {3, &WorkspaceWidget::calloutsPageOpened, TRANSITIONS | EFFECTS | IMPORTS, AppEvents::CalloutsPageOpened});
}

void WorkspaceWidget::gotoStickersPage() {
    switchTo(
        {4, &WorkspaceWidget::stickersPageOpened, TRANSITIONS | EFFECTS | IMPORTS, AppEvents::StickersPageOpened});
}

void WorkspaceWidget::gotoVoiceOverPage() { switchTo({5, &WorkspaceWidget::voiceOverPageOpened, NONE, {}}); }

void WorkspaceWidget::gotoEffectsPage() {
    switchTo({6, &WorkspaceWidget::effectsPageOpened, TRANSITIONS | OVERLAYS | IMPORTS, AppEvents::EffectsPageOpened});
}

void WorkspaceWidget::openToolsPage() { switchTo({7, &WorkspaceWidget::toolsPageOpened, ALL, {}}); }

void WorkspaceWidget::gotoToolsPage() {
    openToolsPage();
    impl_->ui.toolsFrame->reset();
}

void WorkspaceWidget::gotoTool(Tool tool) {
    openToolsPage();
    impl_->ui.toolsFrame->gotoTool(tool);
}

void WorkspaceWidget::switchTo(const Page& page) {
    impl_->ui.stack->setCurrentIndex(page.index);
    if (page.ended & TRANSITIONS)
        endPreviews<Transition::Object>();
    if (page.ended & OVERLAYS)
        endPreviews<Overlay::Preset>();
    if (page.ended & EFFECTS)
        endPreviews<Effect::Object>();
    if (page.ended & IMPORTS)
        endPreviews<Import::Object>();
    emit(this->*page.opened)();
    if (page.event)
        AppEvents::publish(*page.event);
}

template <class X>
void WorkspaceWidget::endPreviews() {
    using Previews = Message::View<Preview::Object<X>>;
    // The change requests run while the walk goes on: walk a copy.
    std::set<const Preview::Object<X>*> followed;
    for (const auto& entry : Previews::objects)
        followed.insert(entry.first);
    for (const Preview::Object<X>* preview : followed)
        if (preview->target)
            Previews::change(preview)->target = nullptr;
}

void WorkspaceWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        impl_->ui.retranslateUi(this);
    QWidget::changeEvent(event);
}
