#include "TutorialWidget.h"

#include "TutorialWidgetForm.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <utility>
#include <vector>

struct TutorialWidget::Impl {
    Ui_TutorialWidget ui;
    QColor shadowColor;
    QColor highlightColor;
    QMap<QString, QWidget*> widgets;
    QMap<QString, std::function<QRect()>> rects;
    // The native windows hidden while the overlay shows.
    QList<QPointer<QWidget>> covered;
    // The close button and the callouts placed since it.
    QList<QRect> placed;

    void uncover() {
        for (const QPointer<QWidget>& widget : std::exchange(covered, {}))
            if (widget)
                widget->show();
    }
};

TutorialWidget::TutorialWidget(QWidget* parent) : QWidget(parent), impl_(std::make_unique<Impl>()) {
    impl_->ui.setupUi(this);
    parse(parent);
}

TutorialWidget::~TutorialWidget() { impl_->uncover(); }

QColor TutorialWidget::shadowColor() const { return impl_->shadowColor; }
void TutorialWidget::setShadowColor(const QColor& color) { impl_->shadowColor = color; }
QColor TutorialWidget::highlightColor() const { return impl_->highlightColor; }
void TutorialWidget::setHighlightColor(const QColor& color) { impl_->highlightColor = color; }

void TutorialWidget::parse(QWidget* widget) {
    if (!widget)
        return;
    const QVariant id = widget->property("tutorialID");
    if (id.isValid())
        impl_->widgets.insert(id.toString(), widget);
    for (QObject* child : widget->children())
        if (auto* childWidget = qobject_cast<QWidget*>(child))
            parse(childWidget);
}

void TutorialWidget::highlightWidget(const QString& id, QWidget* widget) {
    highlightRect(id, [this, widget] { return mapRectToParent(widget).adjusted(0, 0, -1, -1); });
}

void TutorialWidget::highlightWidgets(const QStringList& ids) {
    for (const QString& id : ids)
        if (QWidget* widget = findTutorialWidget(id))
            highlightWidget(id, widget);
}

void TutorialWidget::highlightRect(const QString& id, const std::function<QRect()>& function) {
    impl_->rects.insert(id, function);
}

QRect TutorialWidget::rectByID(const QString& id) const {
    const auto found = impl_->rects.constFind(id);
    return found == impl_->rects.constEnd() ? QRect() : (*found)();
}

QRect TutorialWidget::mapRectToParent(const QWidget* widget) const {
    const QRect contents = widget->contentsRect();
    const QPoint topLeft = widget->mapToGlobal(contents.topLeft()) - parentWidget()->mapToGlobal(QPoint(0, 0));
    return QRect(topLeft, contents.size());
}

QWidget* TutorialWidget::findTutorialWidget(const QString& id) const { return impl_->widgets.value(id, nullptr); }

QString TutorialWidget::tutorialName() const { return QString(); }

void TutorialWidget::adjustPositions() {
    QToolButton* close = impl_->ui.closeButton;
    close->adjustSize();
    const QWidget* menuBar = findTutorialWidget(QStringLiteral("menuBar"));
    const QRect bar = menuBar ? mapRectToParent(menuBar) : QRect(0, 0, width(), 0);
    close->move(bar.right() - close->width(), bar.bottom());
    impl_->placed = {close->geometry()};
}

QRect TutorialWidget::outlinedRect(const QString& id) const {
    const QRect hole = rectByID(id);
    // The outline is drawn a pixel right of and below the hole's last.
    return hole.isEmpty() ? QRect() : hole.adjusted(0, 0, 1, 1);
}

void TutorialWidget::placeCallout(QLabel* callout, const QList<QRect>& spots, const QRect& target,
                                  const QList<QRect>& avoid) {
    QList<QRect> taken = impl_->placed + avoid;
    for (auto it = impl_->rects.constBegin(); it != impl_->rects.constEnd(); ++it) {
        const QRect control = outlinedRect(it.key());
        if (!control.isEmpty() && !control.contains(target))
            taken << control;
    }
    const QRect spot = Callout::freeSpot(spots, taken, rect());
    callout->move(spot.topLeft());
    impl_->placed << spot;
}

void TutorialWidget::placeCallout(QLabel* callout, const QRect& target, std::initializer_list<Callout::Side> sides,
                                  const QList<QRect>& avoid) {
    callout->adjustSize();
    placeCallout(callout, Callout::around(callout->size(), target, sides), target, avoid);
}

void TutorialWidget::retranslate() {}

void TutorialWidget::paintEvent(QPaintEvent* event) {
    std::vector<QRect> holes;
    for (const auto& function : impl_->rects)
        holes.push_back(function());
    // Overlapping holes make one.
    QRegion shade(rect());
    for (const QRect& hole : holes)
        shade -= hole;
    QPainter painter(this);
    painter.setClipRegion(shade);
    painter.fillRect(rect(), impl_->shadowColor);
    painter.setClipping(false);
    painter.setPen(QPen(impl_->highlightColor));
    painter.drawRects(holes.data(), static_cast<int>(holes.size()));
    painter.end();
    QWidget::paintEvent(event);
}

void TutorialWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    adjustPositions();
}

void TutorialWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QWidget* window = parentWidget())
        for (QWidget* child : window->findChildren<QWidget*>())
            if (child->inherits("QWindowContainer") && child->isVisible()) {
                impl_->covered << child;
                child->hide();
            }
}

void TutorialWidget::hideEvent(QHideEvent* event) {
    impl_->uncover();
    QWidget::hideEvent(event);
}

void TutorialWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        impl_->ui.retranslateUi(this);
        retranslate();
        if (isVisible())
            adjustPositions();
    }
}
