#include "AbstractTimelineTool.h"

#include "SessionWriter.h"

#include <widgets/EditSession/ModelEditor.h>

#include <interface/Editor/Engine.h>
#include <interface/Editor/Object.h>

#include <QtWidgets/QAction>

struct AbstractTimelineTool::Impl {
    Impl(AbstractTimelineTool* tool, ClipFilter filter)
        : model([tool](const ModelEditor::Clips& clips, const Timeline::Object*) { return tool->canAccept(clips); },
                std::move(filter)) {}

    ModelEditor model;
    SessionWriter writer{"AbstractTimelineTool"};
};

AbstractTimelineTool::AbstractTimelineTool(QWidget* parent, ClipFilter filter, ActivityPolicy policy)
    : ToolPanel(parent), impl_(std::make_unique<Impl>(this, std::move(filter))) {
    ModelEditor& model = impl_->model;
    connect(&model, &AbstractEditor::load, this, &AbstractTimelineTool::load);
    connect(&model, &AbstractEditor::apply, this, &AbstractTimelineTool::apply);
    connect(&model, &AbstractEditor::reset, this, &AbstractTimelineTool::reset);
    connect(&model, &ModelEditor::editorChanged, this,
            [this](const Editor::Object* to, const Editor::Object* from) {
                emit stateChanged();
                setEnabled(!to->clips.empty());
                emit editorChanged(to, from);
            });
    if (policy == AlwaysActive)
        return;
    impl_->writer.commit(editor(), [](Editor::Object& session) { session.enabled = false; });
    connect(activityAction(), &QAction::toggled, this, [this](bool on) {
        impl_->writer.commit(editor(), [on](Editor::Object& session) { session.enabled = on; });
    });
}

AbstractTimelineTool::~AbstractTimelineTool() = default;

void AbstractTimelineTool::setTimeline(const Timeline::Object* timeline) {
    impl_->writer.commit(editor(), [timeline](Editor::Object& session) { session.timeline = timeline; });
}

const Editor::Object* AbstractTimelineTool::editor() const { return impl_->model.session(); }

void AbstractTimelineTool::doneApply() {
    if (const Editor::Object* session = editor(); session && session->engine)
        session->engine->scheduleApply(session);
    emit completed();
}
