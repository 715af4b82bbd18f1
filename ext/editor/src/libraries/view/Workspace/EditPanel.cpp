#include "EditPanel.h"

#include "ButtonStrip.h"
#include "EditPanelForm.h"

#include <qtaids/WidgetStyle.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/Transpose.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <QtCore/QEvent>
#include <QtCore/QVariant>
#include <QtWidgets/QFrame>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace Configuration {
namespace {

// The strip's buttons by id, in display order; "|" is a separator.
const QStringList buttonsIds = {
    QStringLiteral("undo"),   QStringLiteral("redo"),         QStringLiteral("delete"),
    QStringLiteral("|"),      QStringLiteral("split"),        QStringLiteral("rotate"),
    QStringLiteral("crop"),   QStringLiteral("colorBalance"), QStringLiteral("slideShow"),
    QStringLiteral("voiceOver"), QStringLiteral("edit"),      QStringLiteral("audioEdit"),
};

}  // namespace
}  // namespace Configuration

namespace {

const char* const kStyleHint = "styleHint";

QAbstractButton* buttonWithId(QWidget* panel, const QString& id) {
    for (QAbstractButton* button : panel->findChildren<QAbstractButton*>())
        if (button->property("id").toString() == id)
            return button;
    return nullptr;
}

}  // namespace

struct EditPanel::Impl {
    Ui_EditPanel ui;
    const Timeline::Object* timeline = nullptr;
};

EditPanel::EditPanel(QWidget* parent) : PubSub::Agent("EditPanel"), QWidget(parent), impl_(std::make_unique<Impl>()) {
    impl_->ui.setupUi(this);
    // Each button's click, by the id the button carries.
    using Target = void (EditPanel::*)();
    const std::vector<std::pair<const char*, Target>> clicks = {
        {"slideShow", &EditPanel::slideshowMasterRequested},
        {"rotate", &EditPanel::rotateSelected},
        {"colorBalance", &EditPanel::colorCorrectionRequested},
        {"crop", &EditPanel::cropRequested},
        {"edit", &EditPanel::editRequested},
        {"audioEdit", &EditPanel::audioEditRequested},
        {"undo", &EditPanel::undoRequested},
        {"redo", &EditPanel::redoRequested},
        {"delete", &EditPanel::deleteSelected},
        {"split", &EditPanel::splitCurrent},
        {"voiceOver", &EditPanel::voiceOverRequested},
        {"screenRecord", &EditPanel::screenRecordRequested},
        {"videoRecord", &EditPanel::videoRecordRequested},
    };
    QList<QAbstractButton*> buttons;
    for (const auto& [id, target] : clicks) {
        QAbstractButton* button = buttonWithId(this, QString::fromLatin1(id));
        if (!button)
            continue;
        buttons << button;
        connect(button, &QAbstractButton::clicked, this, target);
    }
    ButtonStrip::arrange(impl_->ui.frame, buttons, Configuration::buttonsIds);
}

EditPanel::~EditPanel() = default;

void EditPanel::setTimeline(const Timeline::Object* timeline) {
    if (impl_->timeline)
        timelineForget(impl_->timeline);
    impl_->timeline = timeline;
    if (timeline)
        timelineObserve(timeline);
}

QList<QAbstractButton*> EditPanel::navigationButtons() const { return {impl_->ui.voiceOverButton}; }

QList<QAbstractButton*> EditPanel::actionButtons() const {
    return {impl_->ui.screenRecordButton, impl_->ui.videoRecordButton};
}

std::set<const Timeline::Clip*> EditPanel::selectedClips() const {
    const Timeline::Object* timeline = impl_->timeline;
    if (!timeline || !timeline->selection)
        return {};
    return timeline->selection->items;
}

void EditPanel::rotateSelected() {
    if (!impl_->timeline)
        return;
    for (const Timeline::Clip* clip : selectedClips()) {
        if (clip->type != Timeline::Clip::Video)
            continue;
        auto* turned = new Effect::Transpose;
        {
            auto chain = clipChange(clip);
            const auto found = std::find_if(chain->effects.begin(), chain->effects.end(),
                                            [](const Effect::Object* e) { return e->id == Effect::Id::Transpose; });
            if (found != chain->effects.end()) {
                if (const auto* old = dynamic_cast<const Effect::Transpose*>(*found)) {
                    turned->id = old->id;
                    turned->uniqueId = old->uniqueId;
                    turned->tag = old->tag;
                    turned->description = old->description;
                    turned->angle = old->angle.value();
                    chain->removeEffect(old);
                }
            }
            // A whole turn leaves the clip without a rotation.
            const int angle = (turned->angle + 90) % 360;
            if (angle != 0) {
                turned->angle = angle;
                chain->effects.push_back(turned);
                turned = nullptr;
            }
        }
        delete turned;
    }
}

void EditPanel::deleteSelected() {
    if (!impl_->timeline)
        return;
    const std::set<const Timeline::Clip*> selected = selectedClips();
    auto chain = timelineChange(impl_->timeline);
    for (const Timeline::Clip* clip : selected)
        chain->clips.erase(clip);
}

void EditPanel::splitCurrent() {
    const Timeline::Object* timeline = impl_->timeline;
    if (!timeline || !timeline->composition || !timeline->composition->marker)
        return;
    const long long position = timeline->composition->marker->position;
    std::map<const Timeline::Clip*, long long> offsets;
    for (const Timeline::Clip* clip : selectedClips()) {
        const auto timing = timeline->clips.find(clip);
        if (timing == timeline->clips.end() || timing->second.track == TrackTypes::LinkedAudio)
            continue;
        const long long start = timing->second.timestamp;
        const long long lowest = start + Timeline::Clip::MIN_DURATION;
        const long long highest = start + timing->second.duration - Timeline::Clip::MIN_DURATION;
        if (lowest <= position && position <= highest)
            offsets[clip] = position - start;
    }
    splitClips(timeline, offsets);
}

void EditPanel::highlightSlideshowButton() {
    Korvel::Util::ApplyWidgetStyle(impl_->ui.slideShowButton, QStringLiteral("active"), kStyleHint);
}

void EditPanel::clearHighlight() {
    Korvel::Util::ApplyWidgetStyle(impl_->ui.slideShowButton, QStringLiteral("normal"), kStyleHint);
}

void EditPanel::selectionChanged() {
    const Timeline::Clip* single = nullptr;
    int count = 0;
    for (const Timeline::Clip* clip : selectedClips()) {
        if (!clip->timeline)
            continue;
        const auto timing = clip->timeline->clips.find(clip);
        if (timing == clip->timeline->clips.end() || timing->second.track == TrackTypes::LinkedAudio)
            continue;
        single = clip;
        ++count;
    }
    bool overlay = false;
    if (count == 1) {
        const auto timing = impl_->timeline->clips.find(single);
        overlay = single->type == Timeline::Clip::Overlay ||
                  (timing != impl_->timeline->clips.end() && timing->second.track == TrackTypes::OverlayVideo);
    }
    const QString hint = overlay ? QStringLiteral("active") : QStringLiteral("normal");
    QToolButton* edit = impl_->ui.editButton;
    if (edit->property(kStyleHint).toString() != hint)
        Korvel::Util::ApplyWidgetStyle(edit, hint, kStyleHint);
}

void EditPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        impl_->ui.retranslateUi(this);
    QWidget::changeEvent(event);
}
