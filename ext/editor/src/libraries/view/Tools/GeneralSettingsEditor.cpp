#include "GeneralSettingsEditor.h"

#include "ClipSpeed.h"

#include <interface/Editor/Engine.h>
#include <interface/Editor/Object.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/Opacity.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>

#include <QtCore/QVariant>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <utility>

namespace {

using Clips = std::set<const Timeline::Clip*>;

constexpr int FULL_OPACITY = 100;
constexpr int NORMAL_VOLUME = 100;
constexpr int MAX_VOLUME = 200;
constexpr double MIN_SPEED = 0.1;
constexpr double MAX_SPEED = 10.0;

Timeline::Clip::ClipType typeOf(int mode) {
    return mode == GeneralSettingsEditor::Video ? Timeline::Clip::Video : Timeline::Clip::Audio;
}

const Effect::Object* opacityOf(const Timeline::Clip* clip) {
    for (const Effect::Object* effect : clip->effects)
        if (effect->id == Effect::Id::Opacity)
            return effect;
    return nullptr;
}

// A fraction shown on a 0..100 slider.
int percentOf(double fraction) { return static_cast<int>(fraction * 100 + 0.5); }

// A reversed clip counts its source position from the media's end: the
// same part of the media plays the other way.
void setReversed(Timeline::ClipTiming& timing, bool reversed, bool limited) {
    if (timing.reversed == reversed)
        return;
    if (limited)
        timing.sourcePosition = std::max(0LL, timing.sourceDuration - timing.sourcePosition - timing.duration);
    timing.reversed = reversed;
}

// The length of the one clip selected on the session's timeline; 0 when
// none or several are.
long long loneSelectedDuration(const Editor::Object* session) {
    const Timeline::Object* timeline = session ? session->timeline : nullptr;
    if (!timeline || !timeline->selection || timeline->selection->items.size() != 1)
        return 0;
    const auto& timings = std::as_const(timeline->clips);
    const auto found = timings.find(*timeline->selection->items.begin());
    return found == timings.end() ? 0 : found->second.duration;
}

// What the duration box shows at its minimum while it shows no clip's
// length: nothing.
const QString NO_DURATION = QStringLiteral(" ");

// The panel's controls say nothing while the panel sets them.
class ControlsBlocked {
public:
    explicit ControlsBlocked(QWidget* panel) : controls_(panel->findChildren<QWidget*>()) {
        for (QWidget* control : controls_)
            control->blockSignals(true);
    }
    ~ControlsBlocked() {
        for (QWidget* control : controls_)
            control->blockSignals(false);
    }
    ControlsBlocked(const ControlsBlocked&) = delete;
    ControlsBlocked& operator=(const ControlsBlocked&) = delete;

private:
    const QList<QWidget*> controls_;
};

}  // namespace

struct GeneralSettingsEditor::Impl {
    int mode;
    QSpinBox* duration = nullptr;
    QSpinBox* fadeIn = nullptr;
    QSpinBox* fadeOut = nullptr;
    QDoubleSpinBox* speed = nullptr;
    QCheckBox* reverse = nullptr;
    QCheckBox* normalize = nullptr;
    QSlider* opacity = nullptr;
    QSlider* volume = nullptr;
    QFormLayout* form = nullptr;
    // The edits the controls asked for since the last apply, by control.
    std::map<QObject*, std::function<void()>> pending;
};

GeneralSettingsEditor::GeneralSettingsEditor(int mode, QWidget* parent)
    : AbstractTimelineTool(
          parent,
          [type = typeOf(mode)](Clips& clips, const Timeline::Object*) {
              for (auto it = clips.begin(); it != clips.end();)
                  it = (*it)->type == type ? std::next(it) : clips.erase(it);
          },
          AlwaysActive),
      impl_(std::make_unique<Impl>()) {
    Impl& d = *impl_;
    d.mode = mode;
    setObjectName(mode == Video ? QStringLiteral("GeneralVideoPanel") : QStringLiteral("GeneralAudioPanel"));
    setProperty("styleHint", QStringLiteral("panel"));
    d.form = new QFormLayout(this);
    auto spin = [this](const char* name) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QLatin1String(name));
        box->setRange(0, std::numeric_limits<int>::max());
        box->setProperty("editableInFocus", true);
        return box;
    };
    d.duration = spin("durationSpinBox");
    d.duration->setMinimum(static_cast<int>(Timeline::Clip::MIN_DURATION));
    d.fadeIn = spin("fadeInSpinBox");
    d.fadeOut = spin("fadeOutSpinBox");
    d.speed = new QDoubleSpinBox(this);
    d.speed->setObjectName(QStringLiteral("speedSpinBox"));
    d.speed->setRange(MIN_SPEED, MAX_SPEED);
    d.speed->setDecimals(2);
    d.speed->setSingleStep(0.1);
    d.speed->setProperty("editableInFocus", true);
    d.reverse = new QCheckBox(this);
    d.reverse->setObjectName(QStringLiteral("reverse"));
    d.reverse->setProperty("statisticsEvent", QStringLiteral("REVERSE_APPLIED"));
    auto slider = [this](const char* name, int highest) {
        auto* bar = new QSlider(Qt::Horizontal, this);
        bar->setObjectName(QLatin1String(name));
        bar->setRange(0, highest);
        bar->setPageStep(10);
        bar->setProperty("editableInFocus", true);
        return bar;
    };
    for (QWidget* field : {static_cast<QWidget*>(d.duration), static_cast<QWidget*>(d.fadeIn),
                           static_cast<QWidget*>(d.fadeOut), static_cast<QWidget*>(d.speed),
                           static_cast<QWidget*>(d.reverse)})
        d.form->addRow(new QLabel(this), field);
    if (mode == Video) {
        d.opacity = slider("opacitySlider", FULL_OPACITY);
        d.form->addRow(new QLabel(this), d.opacity);
    } else {
        d.volume = slider("volumeSlider", MAX_VOLUME);
        d.form->addRow(new QLabel(this), d.volume);
        d.normalize = new QCheckBox(this);
        d.normalize->setObjectName(QStringLiteral("normalize"));
        d.normalize->setProperty("statisticsEvent", QStringLiteral("NORMALIZE_APPLIED"));
        d.form->addRow(new QLabel(this), d.normalize);
    }

    // Each control asks for one edit, applied by the editing controller.
    auto ask = [this](QObject* control, std::function<void(Timeline::View&, const Timeline::Clip*)> edit) {
        impl_->pending[control] = [this, edit = std::move(edit)] {
            const Editor::Object* session = editor();
            if (session && session->engine && !session->clips.empty())
                edit(*session->engine->agent(session), *session->clips.begin());
        };
        if (const Editor::Object* session = editor(); session && session->engine)
            session->engine->scheduleApply(session);
    };
    // A timing the edit leaves as it is makes no change.
    auto timing = [ask](QObject* control, std::function<void(const Timeline::Clip*, Timeline::ClipTiming&)> edit) {
        ask(control, [edit = std::move(edit)](Timeline::View& agent, const Timeline::Clip* clip) {
            const auto& timings = std::as_const(clip->timeline->clips);
            const auto found = timings.find(clip);
            if (found == timings.end())
                return;
            Timeline::ClipTiming wanted = found->second;
            edit(clip, wanted);
            if (wanted != found->second)
                agent.timelineChange(clip->timeline)->clips.find(clip)->second = wanted;
        });
    };
    connect(d.duration, &QSpinBox::editingFinished, this, [this, timing] {
        const long long value = impl_->duration->value();
        timing(impl_->duration, [value](const Timeline::Clip*, Timeline::ClipTiming& t) { t.duration = value; });
    });
    connect(d.fadeIn, &QSpinBox::editingFinished, this, [this, timing] {
        const long long value = impl_->fadeIn->value();
        timing(impl_->fadeIn, [value](const Timeline::Clip*, Timeline::ClipTiming& t) {
            t.fadeInDuraion = std::min(value, t.duration);
        });
    });
    connect(d.fadeOut, &QSpinBox::editingFinished, this, [this, timing] {
        const long long value = impl_->fadeOut->value();
        timing(impl_->fadeOut, [value](const Timeline::Clip*, Timeline::ClipTiming& t) {
            t.fadeOutDuraion = std::min(value, t.duration);
        });
    });
    connect(d.speed, &QDoubleSpinBox::editingFinished, this, [this, timing] {
        const double value = impl_->speed->value();
        timing(impl_->speed, [value](const Timeline::Clip* clip, Timeline::ClipTiming& t) {
            ClipSpeed::setSpeed(*clip, t, value);
        });
    });
    connect(d.reverse, &QCheckBox::toggled, this, [this, timing](bool on) {
        timing(impl_->reverse, [on](const Timeline::Clip* clip, Timeline::ClipTiming& t) {
            setReversed(t, on, !clip->unlimitedDuration);
        });
    });
    // A slider asks once the user lets it go, or at each keyboard step.
    auto onSlider = [this](QSlider* bar, std::function<void(int)> changed) {
        connect(bar, &QSlider::sliderReleased, this, [bar, changed] { changed(bar->value()); });
        connect(bar, &QSlider::valueChanged, this, [bar, changed](int value) {
            if (!bar->isSliderDown())
                changed(value);
        });
    };
    if (d.opacity)
        onSlider(d.opacity, [this, ask](int value) {
            ask(impl_->opacity, [value](Timeline::View& agent, const Timeline::Clip* clip) {
                const auto* old = static_cast<const Effect::Opacity*>(opacityOf(clip));
                if (value == (old ? percentOf(old->opacity) : FULL_OPACITY))
                    return;
                auto chain = agent.clipChange(clip);
                if (old)
                    chain->removeEffect(old);
                if (value == FULL_OPACITY)
                    return;
                auto* effect = new Effect::Opacity;
                effect->opacity = value / 100.0;
                chain->effects.push_back(effect);
            });
        });
    if (d.volume)
        onSlider(d.volume, [this, ask](int value) {
            ask(impl_->volume, [value](Timeline::View& agent, const Timeline::Clip* clip) {
                if (clip->volume != value)
                    agent.clipChange(clip)->volume = value;
            });
        });
    if (d.normalize)
        connect(d.normalize, &QCheckBox::toggled, this, [this, ask](bool on) {
            ask(impl_->normalize, [on](Timeline::View& agent, const Timeline::Clip* clip) {
                if (clip->volumeNormalize != on)
                    agent.clipChange(clip)->volumeNormalize = on;
            });
        });
    // Without a clip of its kind the greyed panel shows no other clip's
    // values but the length of a lone clip selected.
    connect(this, &AbstractTimelineTool::editorChanged, this, [this](const Editor::Object* to, const Editor::Object*) {
        if (to->clips.empty())
            showNoClip(loneSelectedDuration(to));
    });
    showNoClip(0);
    retranslate();
}

void GeneralSettingsEditor::showNoClip(long long duration) {
    const Impl& d = *impl_;
    const ControlsBlocked quiet(this);
    d.duration->setSpecialValueText(duration > 0 ? QString() : NO_DURATION);
    d.duration->setValue(duration > 0 ? static_cast<int>(duration) : d.duration->minimum());
    d.fadeIn->setValue(0);
    d.fadeOut->setValue(0);
    d.speed->setValue(1.0);
    d.reverse->setChecked(false);
    if (d.opacity)
        d.opacity->setValue(FULL_OPACITY);
    if (d.volume)
        d.volume->setValue(NORMAL_VOLUME);
    if (d.normalize)
        d.normalize->setChecked(false);
}

GeneralSettingsEditor::~GeneralSettingsEditor() {
    // Closing the widget takes the focus off a spin box, which then finishes
    // its editing: nothing may reach the panel's state any more.
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* control : controls)
        control->disconnect(this);
}

void GeneralSettingsEditor::retranslate() {
    const Impl& d = *impl_;
    setHeaderText(d.mode == Video ? tr("Video") : tr("Audio"));
    auto label = [&d](QWidget* field, const QString& text) {
        if (field)
            static_cast<QLabel*>(d.form->labelForField(field))->setText(text);
    };
    label(d.duration, tr("Duration"));
    label(d.fadeIn, tr("Fade in"));
    label(d.fadeOut, tr("Fade out"));
    label(d.speed, tr("Speed"));
    label(d.reverse, tr("Reverse"));
    label(d.opacity, tr("Opacity"));
    label(d.volume, tr("Volume"));
    label(d.normalize, tr("Normalize"));
    d.duration->setSuffix(tr(" ms"));
    d.fadeIn->setSuffix(tr(" ms"));
    d.fadeOut->setSuffix(tr(" ms"));
}

bool GeneralSettingsEditor::isApplied() const {
    const Editor::Object* session = editor();
    if (!session || !session->timeline || session->clips.empty())
        return false;
    const Timeline::Clip* clip = *session->clips.begin();
    const auto& timings = std::as_const(session->timeline->clips);
    const auto found = timings.find(clip);
    if (found == timings.end())
        return false;
    const Timeline::ClipTiming& t = found->second;
    const bool timed = t.fadeInDuraion != 0 || t.fadeOutDuraion != 0 || t.reversed ||
                       std::abs(ClipSpeed::speedOf(*clip, t) - 1.0) > 1e-9;
    return timed || (impl_->mode == Video ? opacityOf(clip) != nullptr
                                          : clip->volume != NORMAL_VOLUME || clip->volumeNormalize);
}

bool GeneralSettingsEditor::canAccept(const std::set<const Timeline::Clip*>& clips) const {
    return clips.size() == 1 && (*clips.begin())->type == typeOf(impl_->mode);
}

void GeneralSettingsEditor::clear() {
    const Editor::Object* session = editor();
    if (!isApplied() || !session->engine)
        return;
    const Timeline::Clip* clip = *session->clips.begin();
    Timeline::View& agent = *session->engine->agent(session);
    {
        auto chain = agent.timelineChange(clip->timeline);
        Timeline::ClipTiming& t = chain->clips.find(clip)->second;
        t.fadeInDuraion = 0;
        t.fadeOutDuraion = 0;
        setReversed(t, false, !clip->unlimitedDuration);
        ClipSpeed::setSpeed(*clip, t, 1.0);
    }
    if (impl_->mode == Video) {
        if (const Effect::Object* old = opacityOf(clip))
            agent.clipChange(clip)->removeEffect(old);
    } else if (clip->volume != NORMAL_VOLUME || clip->volumeNormalize) {
        auto chain = agent.clipChange(clip);
        chain->volume = NORMAL_VOLUME;
        chain->volumeNormalize = false;
    }
}

void GeneralSettingsEditor::load() {
    const Impl& d = *impl_;
    const Editor::Object* session = editor();
    const Timeline::Clip* clip = *session->clips.begin();
    const auto& timings = std::as_const(session->timeline->clips);
    const auto found = timings.find(clip);
    if (found == timings.end())
        return;
    const Timeline::ClipTiming& t = found->second;
    const ControlsBlocked quiet(this);
    d.duration->setSpecialValueText(QString());
    d.duration->setValue(static_cast<int>(t.duration));
    d.fadeIn->setMaximum(static_cast<int>(t.duration));
    d.fadeOut->setMaximum(static_cast<int>(t.duration));
    d.fadeIn->setValue(static_cast<int>(t.fadeInDuraion));
    d.fadeOut->setValue(static_cast<int>(t.fadeOutDuraion));
    // Linked sound takes its video clip's timing.
    const bool ownTiming = t.track != TrackTypes::LinkedAudio;
    for (QWidget* control : {static_cast<QWidget*>(d.duration), static_cast<QWidget*>(d.fadeIn),
                             static_cast<QWidget*>(d.fadeOut), static_cast<QWidget*>(d.reverse)})
        control->setEnabled(ownTiming);
    d.speed->setEnabled(ownTiming && ClipSpeed::hasSpeed(*clip, t));
    d.speed->setValue(ClipSpeed::speedOf(*clip, t));
    d.reverse->setChecked(t.reversed);
    if (d.opacity) {
        const auto* opacity = static_cast<const Effect::Opacity*>(opacityOf(clip));
        d.opacity->setValue(opacity ? percentOf(opacity->opacity) : FULL_OPACITY);
    }
    if (d.volume)
        d.volume->setValue(clip->volume);
    if (d.normalize)
        d.normalize->setChecked(clip->volumeNormalize);
}

void GeneralSettingsEditor::apply() {
    const auto edits = std::exchange(impl_->pending, {});
    for (const auto& entry : edits)
        entry.second();
    // The panel hears nothing of its own change, and one field moves others
    // (a speed gives a new duration): show the clip as it is now.
    const Editor::Object* session = editor();
    if (!edits.empty() && session && session->timeline && !session->clips.empty())
        load();
}

void GeneralSettingsEditor::reset() { impl_->pending.clear(); }
