#include "SlideshowMaster/StepTransition.h"

#include <interface/Slideshow/Object.h>
#include <qtaids/HoverGroup.h>
#include <util/Format.h>
#include <widgets/KLabel.h>

#include <qtaids/Named.h>

#include <QtCore/QVariant>
#include <QtCore/QCoreApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

using Korvel::Util::named;

struct StyleText {
    const char* name;
    const char* caption;
    const char* description;
};

// In the order of the transition packs.
const StyleText STYLES[] = {
    {"noTransition", QT_TRANSLATE_NOOP("StepTransition", "No transition"), nullptr},
    {"crossfadesTransitions", QT_TRANSLATE_NOOP("StepTransition", "Crossfades"),
     QT_TRANSLATE_NOOP("StepTransition",
                       "Slides smoothly fade from one slide to the next without distracting from the content.")},
    {"randomTransitions", QT_TRANSLATE_NOOP("StepTransition", "Random"),
     QT_TRANSLATE_NOOP("StepTransition",
                       "Slides will be joined with completely random transitions from the entire transition "
                       "collection.")},
    {"simpleTransitions", QT_TRANSLATE_NOOP("StepTransition", "Simple transitions"),
     QT_TRANSLATE_NOOP("StepTransition", "A set of blurs, crossfades, and Ken Burns transition for a clean look.")},
    {"geometricTransitions", QT_TRANSLATE_NOOP("StepTransition", "Geometric transitions"),
     QT_TRANSLATE_NOOP("StepTransition", "A set of geometric-inspired transitions for the modern, avant-garde look.")},
    {"artisticTransitions", QT_TRANSLATE_NOOP("StepTransition", "Artistic transitions"),
     QT_TRANSLATE_NOOP("StepTransition", "A set of the most stylish and creative transitions.")},
};
constexpr int STYLE_COUNT = sizeof(STYLES) / sizeof(STYLES[0]);

QString translated(const char* text) {
    return QCoreApplication::translate("StepTransition", text);
}

}  // namespace

class Ui_StepTransition {
public:
    struct Style {
        QToolButton* button = nullptr;
        KLabel* caption = nullptr;
        KLabel* description = nullptr;
    };

    QLabel* stepLabel = nullptr;
    Style styles[STYLE_COUNT];
    QLabel* transitionDurationLabel = nullptr;
    QTimeEdit* transitionDuration = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

void Ui_StepTransition::setupUi(QWidget* page) {
    page->setObjectName(QStringLiteral("StepTransition"));
    auto* pageLayout = named(new QVBoxLayout(page), QStringLiteral("verticalLayout_2"));
    pageLayout->setSpacing(0);
    pageLayout->setContentsMargins(16, 0, 16, 0);

    auto* frame = named(new QFrame(page), QStringLiteral("frame"));
    frame->setFixedHeight(72);
    auto* top = named(new QHBoxLayout(frame), QStringLiteral("horizontalLayout"));
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    stepLabel = named(new QLabel(frame), QStringLiteral("stepLabel"));
    stepLabel->setProperty("styleHint", QStringLiteral("caption"));
    top->addWidget(stepLabel);
    pageLayout->addWidget(frame);

    auto* list = named(new QFrame(page), QStringLiteral("frame_3"));
    list->setLineWidth(0);
    // Two columns of styles, so that all six fit the wizard's own size.
    auto* rows = named(new QGridLayout(list), QStringLiteral("gridLayout_7"));
    rows->setContentsMargins(0, 8, 0, 8);
    rows->setHorizontalSpacing(24);
    rows->setVerticalSpacing(12);
    for (int i = 0; i < STYLE_COUNT; ++i) {
        const QString base = QString::fromLatin1(STYLES[i].name);
        Style& style = styles[i];
        auto* rowLayout = named(new QHBoxLayout(), QStringLiteral("horizontalLayout_%1").arg(i + 3));
        rowLayout->setSpacing(16);
        style.button = named(new QToolButton(list), base + QStringLiteral("Button"));
        style.button->setCheckable(true);
        style.button->setChecked(i == 0);
        rowLayout->addWidget(style.button);
        style.caption = named(new KLabel(list), base + QStringLiteral("Label"));
        style.caption->setTextFormat(Qt::RichText);
        style.caption->setWordWrap(true);
        style.caption->setProperty("styleHint", QStringLiteral("transitionCaption"));
        if (!STYLES[i].description) {
            rowLayout->addWidget(style.caption);
        } else {
            style.caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            auto* texts = new QVBoxLayout();
            texts->setSpacing(0);
            texts->addWidget(style.caption);
            style.description =
                named(new KLabel(list), base.left(base.indexOf(QStringLiteral("Transitions"))) + QStringLiteral("Description"));
            style.description->setWordWrap(true);
            style.description->setEliding(false);
            style.description->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            style.description->setProperty("styleHint", QStringLiteral("transitionDescription"));
            texts->addWidget(style.description);
            rowLayout->addLayout(texts, 1);
        }
        rows->addLayout(rowLayout, i / 2, i % 2);
        QObject::connect(style.caption, &KLabel::clicked, style.button, &QToolButton::click);
    }
    rows->setColumnStretch(0, 1);
    rows->setColumnStretch(1, 1);
    rows->setRowStretch((STYLE_COUNT + 1) / 2, 1);
    pageLayout->addWidget(list, 1);

    auto* bottom = named(new QFrame(page), QStringLiteral("frame_2"));
    bottom->setFixedHeight(56);
    auto* durationRow = named(new QHBoxLayout(bottom), QStringLiteral("horizontalLayout_2"));
    durationRow->setSpacing(16);
    durationRow->setContentsMargins(0, 16, 0, 16);
    transitionDurationLabel = named(new QLabel(bottom), QStringLiteral("transitionDurationLabel"));
    transitionDurationLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    durationRow->addWidget(transitionDurationLabel);
    transitionDuration = named(new QTimeEdit(bottom), QStringLiteral("transitionDuration"));
    transitionDuration->setFocusPolicy(Qt::ClickFocus);
    transitionDuration->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    transitionDuration->setDisplayFormat(QStringLiteral("HH:mm:ss.zzz"));
    transitionDuration->setCurrentSectionIndex(2);
    durationRow->addWidget(transitionDuration);
    durationRow->addStretch();
    pageLayout->addWidget(bottom);
    retranslateUi(page);
}

void Ui_StepTransition::retranslateUi(QWidget* page) {
    page->setWindowTitle(translated("StepTransition"));
    stepLabel->setText(translated("Step 2. Select transitions"));
    for (int i = 0; i < STYLE_COUNT; ++i) {
        const QString caption = translated(STYLES[i].caption);
        styles[i].caption->setText(QStringLiteral("\u202a") + caption + QStringLiteral("\u202c"));
        styles[i].caption->setOriginalText(caption);
        if (styles[i].description)
            styles[i].description->setOriginalText(translated(STYLES[i].description));
    }
    transitionDurationLabel->setText(translated("Maximum transition duration:"));
}

StepTransition::StepTransition(const Slideshow::Object* slideshow, QWidget* parent)
    : PubSub::Agent("StepTransition"),
      QWidget(parent),
      ui(std::make_unique<Ui_StepTransition>()),
      styles(new QButtonGroup(this)),
      slideshow_(slideshow) {
    ui->setupUi(this);
    styles->setExclusive(true);
    for (int i = 0; i < STYLE_COUNT; ++i) {
        const Ui_StepTransition::Style& style = ui->styles[i];
        pairs.emplace_back(style.button, style.caption);
        styles->addButton(style.button);
        auto* hover = new Korvel::Util::HoverGroup(this);
        hover->addItem(style.button);
        hover->addItem(style.caption);
        if (style.description)
            hover->addItem(style.description);
    }
    connect(styles, qOverload<QAbstractButton*>(&QButtonGroup::buttonClicked), this, &StepTransition::changeStyle);
    connect(ui->transitionDuration, &QTimeEdit::timeChanged, this, &StepTransition::changeDuration);
    slideshowObserve(slideshow);
}

StepTransition::~StepTransition() = default;

template <class Edit>
void StepTransition::edit(const Edit& change) {
    if (slideshow_ && slideshowIsObserved(slideshow_))
        change(*Message::View<Slideshow::Object>::change(slideshow_));
}

void StepTransition::changeStyle(QAbstractButton* button) {
    const int pack = styles->buttons().indexOf(button);
    edit([pack](Slideshow::Object& copy) { copy.transitionPack = static_cast<Transition::TransitionsPack>(pack); });
}

void StepTransition::changeDuration(const QTime& duration) {
    const long long ms = QTime(0, 0).msecsTo(duration);
    edit([ms](Slideshow::Object& copy) { copy.transitionMaxDuration = ms; });
}

void StepTransition::slideshowChanged() {
    if (!slideshow_ || !slideshowIsObserved(slideshow_))
        return;
    updateTransition();
    updateDuration();
}

void StepTransition::updateTransition() {
    {
        const QSignalBlocker blocker(styles);
        if (QAbstractButton* chosen = styles->buttons().value(static_cast<int>(slideshow_->transitionPack)))
            chosen->setChecked(true);
    }
    for (const auto& [button, caption] : pairs) {
        caption->setProperty("isSelected", button->isChecked());
        caption->style()->unpolish(caption);
        caption->style()->polish(caption);
    }
}

void StepTransition::updateDuration() {
    {
        const QSignalBlocker blocker(ui->transitionDuration);
        ui->transitionDuration->setTime(Format::msToQTime(static_cast<qint32>(slideshow_->transitionMaxDuration)));
    }
    const bool transitions = slideshow_->transitionPack != Transition::NoTransition;
    ui->transitionDuration->setEnabled(transitions);
    ui->transitionDurationLabel->setEnabled(transitions);
}

void StepTransition::showEvent(QShowEvent* event) {
    if (!shown) {
        shown = true;
        edit([](Slideshow::Object& copy) { copy.transitionPack = Transition::Crossfades; });
    }
    QWidget::showEvent(event);
}
