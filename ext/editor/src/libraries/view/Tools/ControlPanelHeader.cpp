#include "ControlPanelHeader.h"

#include "LiteralText.h"

#include <QtCore/QEvent>
#include <QtCore/QVariant>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace {

const char* const APPLIED = "applied";
const char* const STYLE_HINT = "styleHint";

// Sets a property the style sheet reads, and lets the style see it.
void restyle(QWidget* widget, const char* name, const QVariant& value) {
    widget->style()->unpolish(widget);
    widget->setProperty(name, value);
    widget->style()->polish(widget);
}

}  // namespace

ControlPanelHeader::ControlPanelHeader(QWidget* parent)
    : QFrame(parent), expandButton_(new QPushButton(this)), appliedButton_(new QPushButton(this)) {
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Raised);
    expandButton_->setObjectName(QStringLiteral("expandButton"));
    appliedButton_->setObjectName(QStringLiteral("appliedButton"));
    expandButton_->setProperty(STYLE_HINT, QStringLiteral("down"));
    appliedButton_->setProperty(APPLIED, false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(expandButton_, 1);
    layout->addWidget(appliedButton_);
    connect(expandButton_, &QPushButton::clicked, this, &ControlPanelHeader::activated);
    connect(appliedButton_, &QPushButton::released, this, &ControlPanelHeader::onAppliedReleased);
}

// A tool's title is plain text: an "&" in it is no mnemonic.
void ControlPanelHeader::setText(const QString& text) {
    expandButton_->setText(literalText(text));
}

void ControlPanelHeader::setApplied(bool applied) {
    const bool blocked = appliedButton_->blockSignals(true);
    restyle(appliedButton_, APPLIED, applied);
    appliedButton_->blockSignals(blocked);
}

void ControlPanelHeader::onAppliedReleased() {
    if (appliedButton_->property(APPLIED).toBool())
        emit resetRequested();
    else
        emit activated();
}

void ControlPanelHeader::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        restyle(expandButton_, STYLE_HINT, QStringLiteral("down"));
}
