#include "ClipAdjustmentsEditor.h"

#include "ClipSpeed.h"

#include <interface/Effect/Id.h>
#include <interface/Effect/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Messages.h>
#include <interface/Timeline/Object.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

// One adjustment and the change that takes it off.
struct Adjustment {
    QString text;
    std::function<void(ClipAdjustmentsEditor&)> remove;
};

QString tr(const char* text) { return QCoreApplication::translate("ClipAdjustmentsEditor", text); }

const Timeline::ClipTiming* timingOf(const Timeline::Clip* clip) {
    if (!clip->timeline)
        return nullptr;
    const auto& timings = std::as_const(clip->timeline->clips);
    const auto found = timings.find(clip);
    return found == timings.end() ? nullptr : &found->second;
}

void editTiming(ClipAdjustmentsEditor& editor, const Timeline::Clip* clip,
                const std::function<void(Timeline::ClipTiming&)>& edit) {
    auto chain = editor.timelineChange(clip->timeline);
    const auto found = chain->clips.find(clip);
    if (found != chain->clips.end())
        edit(found->second);
}

std::vector<Adjustment> adjustmentsOf(const Timeline::Clip* clip) {
    std::vector<Adjustment> list;
    if (!clip)
        return list;
    for (const Effect::Object* effect : clip->effects) {
        if (effect->uniqueId == Effect::Group::GroupPip)
            continue;
        list.push_back({Translator::translate(effect->tag), [clip, effect](ClipAdjustmentsEditor& editor) {
                            editor.clipChange(clip)->removeEffect(effect);
                        }});
    }
    const Timeline::ClipTiming* timing = timingOf(clip);
    const double speed = timing ? ClipSpeed::speedOf(*clip, *timing) : 1.0;
    if (std::abs(speed - 1.0) > 1e-9)
        list.push_back({tr("Speed: %1").arg(speed, 0, 'f', 2), [clip](ClipAdjustmentsEditor& editor) {
                            // Back to normal speed over the same part of the media.
                            editTiming(editor, clip, [clip](Timeline::ClipTiming& timing) {
                                ClipSpeed::setSpeed(*clip, timing, 1.0);
                            });
                        }});
    if (clip->type == Timeline::Clip::Video && clip->stabilization)
        list.push_back({tr("Stabilization"), [clip](ClipAdjustmentsEditor&) {
                            Timeline::ClipStabilizeRequest request(clip);
                            request.stabilize = false;
                            PubSub::publish(request);
                        }});
    if (clip->volumeNormalize)
        list.push_back({tr("Normalization"), [clip](ClipAdjustmentsEditor& editor) {
                            editor.clipChange(clip)->volumeNormalize = false;
                        }});
    if (timing && timing->reversed)
        list.push_back({tr("Reversed"), [clip](ClipAdjustmentsEditor& editor) {
                            editTiming(editor, clip, [](Timeline::ClipTiming& timing) { timing.reversed = false; });
                        }});
    return list;
}

}  // namespace

struct ClipAdjustmentsEditor::Impl {
    const Timeline::Clip* clip;
    QGridLayout* rows = nullptr;
};

ClipAdjustmentsEditor::ClipAdjustmentsEditor(const Timeline::Clip* clip, QWidget* parent)
    : PubSub::Agent("ClipAdjustmentsEditor"),
      QFrame(parent, Qt::Popup),
      impl_(std::make_unique<Impl>(Impl{clip})) {
    setObjectName(QStringLiteral("ClipAdjustmentsEditor"));
    impl_->rows = new QGridLayout(this);
    if (clip && clip->timeline)
        timelineObserve(clip->timeline);
    rebuild();
}

ClipAdjustmentsEditor::~ClipAdjustmentsEditor() = default;

QStringList ClipAdjustmentsEditor::adjustments(const Timeline::Clip* clip) {
    QStringList texts;
    for (const Adjustment& adjustment : adjustmentsOf(clip))
        texts << adjustment.text;
    return texts;
}

void ClipAdjustmentsEditor::showAdjustments(const Timeline::Clip* clip, QPoint position) {
    if (adjustments(clip).isEmpty())
        return;
    auto* popup = new ClipAdjustmentsEditor(clip);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->show();
    popup->move(position);
}

void ClipAdjustmentsEditor::removeAdjustment(int row) {
    std::vector<Adjustment> list = adjustmentsOf(impl_->clip);
    if (row < 0 || row >= static_cast<int>(list.size()))
        return;
    list[row].remove(*this);
}

void ClipAdjustmentsEditor::timelineChanged(const Timeline::Object*) { rebuild(); }

void ClipAdjustmentsEditor::clipChanged(const Timeline::Clip* clip) {
    if (clip == impl_->clip)
        rebuild();
}

void ClipAdjustmentsEditor::clipRemoved(const Timeline::Clip* clip) {
    if (clip != impl_->clip)
        return;
    impl_->clip = nullptr;
    close();
}

void ClipAdjustmentsEditor::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        rebuild();
}

void ClipAdjustmentsEditor::rebuild() {
    // Later: the click that asked for the change may be running in a button.
    while (QLayoutItem* item = impl_->rows->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    const std::vector<Adjustment> list = adjustmentsOf(impl_->clip);
    if (list.empty()) {
        // Nothing left to take off: no empty box stays on screen.
        close();
        return;
    }
    for (int row = 0; row < static_cast<int>(list.size()); ++row) {
        auto* label = new QLabel(list[row].text, this);
        label->setObjectName(QStringLiteral("adjustmentLabel"));
        auto* remove = new QToolButton(this);
        remove->setObjectName(QStringLiteral("removeButton"));
        remove->setText(tr("Remove"));
        connect(remove, &QToolButton::clicked, this, [this, row] { removeAdjustment(row); });
        impl_->rows->addWidget(label, row, 0);
        impl_->rows->addWidget(remove, row, 1);
    }
    adjustSize();
}
