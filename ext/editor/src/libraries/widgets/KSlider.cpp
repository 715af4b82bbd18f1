#include "KSlider.h"

#include "KSliderThumb.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Makes every part of the standard slider invisible; the thumbs and the
// cached groove images are all that shows.
const char* const kTransparentStyle =
    "KSlider { background:rgba(0,0,0,0); border:none; }"
    "KSlider::handle { background:rgba(0,0,0,0); border:none; image:none; }"
    "KSlider::groove, KSlider::add-page, KSlider::sub-page,"
    " KSlider::add-page:horizontal, KSlider::sub-page:horizontal,"
    " KSlider::add-page:vertical, KSlider::sub-page:vertical"
    " { background:rgba(0,0,0,0); border:none; border-image:none; }";

const char* const kHorizontalTemplate =
    "QSlider { background:rgba(0,0,0,0); }"
    "QSlider::groove:horizontal { width:%1; %2 }"
    "QSlider::handle:horizontal { image:none; border:none; background:none; }"
    "QSlider::add-page:horizontal { %3 }"
    "QSlider::sub-page:horizontal { %4 }";

const char* const kVerticalTemplate =
    "QSlider { background:rgba(0,0,0,0); }"
    "QSlider::groove:vertical { height:%1; %2 }"
    "QSlider::handle:vertical { image:none; border:none; background:none; }"
    "QSlider::add-page:vertical { %3 }"
    "QSlider::sub-page:vertical { %4 }";

const QString kDefaultName = QStringLiteral("default");

}  // namespace

struct KSlider::Impl {
    QMap<QString, KSliderThumb*> thumbs;
    KSliderThumb* defaultThumb = nullptr;
    KSliderThumb* selectedThumb = nullptr;
    QList<Range> ranges;

    // Renders the groove images; our child while idle, detached while it
    // renders so that no style sheet of ours reaches it.
    QPointer<QSlider> renderSlider;
    QPixmap emptyImage, normalImage, selectedImage, borderImage;
    bool backgroundDirty = true;

    bool positioning = false;
    bool guard = false;  // re-entrancy of the selection and value sync slots

    bool stickToDefault = false;
    int stickDistance = 20;

    int grooveOffset = 6;
    QString grooveEmptyStyle, grooveNormalStyle, grooveSelectedStyle, grooveBorderStyle;
    QString addPageStyle, subPageStyle;

    // Writes one of the style texts; the images follow at the next paint.
    void setStyle(QString& member, const QString& style) {
        member = style;
        backgroundDirty = true;
    }
};

KSlider::KSlider(QWidget* parent) : QSlider(Qt::Vertical, parent), d(std::make_unique<Impl>()) {
    d->renderSlider = new QSlider(parent);
    d->renderSlider->hide();
    setStyleSheet(QString::fromLatin1(kTransparentStyle));
    addThumb(kDefaultName);
}

KSlider::~KSlider() {
    if (d->renderSlider && d->renderSlider->parent() != this)
        delete d->renderSlider;
}

KSliderThumb* KSlider::addThumb(const QString& name) {
    removeThumb(name);
    auto* thumb = new KSliderThumb(this);
    thumb->setName(name);
    thumb->setStyleTag(name);
    d->thumbs.insert(name, thumb);
    connect(thumb, &KSliderThumb::toggled, this, &KSlider::thumbToggled);
    connect(thumb, &KSliderThumb::dragStarted, this, [this] { setSliderDown(true); });
    connect(thumb, &KSliderThumb::dragFinished, this, [this] { setSliderDown(false); });
    if (name == kDefaultName) {
        d->defaultThumb = thumb;
        connect(thumb, &KSliderThumb::valueChanged, this, &KSlider::defaultSliderValueChanged);
        connect(this, &KSlider::valueChanged, this, &KSlider::defaultSliderSetValue,
                Qt::UniqueConnection);
    }
    return thumb;
}

void KSlider::removeThumb(const QString& name) {
    KSliderThumb* thumb = d->thumbs.value(name);
    if (!thumb)
        return;
    if (thumb == d->selectedThumb)
        d->selectedThumb = d->defaultThumb;
    if (thumb == d->defaultThumb) {
        d->defaultThumb = nullptr;
        if (d->selectedThumb == thumb)
            d->selectedThumb = nullptr;
    }
    if (thumb == d->selectedThumb)
        d->selectedThumb = nullptr;
    delete thumb;
    d->thumbs.remove(name);
}

KSliderThumb* KSlider::defaultThumb() const {
    return d->defaultThumb;
}

KSliderThumb* KSlider::selectedThumb() const {
    return d->selectedThumb;
}

void KSlider::setRanges(const QList<Range>& ranges) {
    if (ranges != d->ranges)
        d->ranges = ranges;
    d->backgroundDirty = true;
}

QList<KSlider::Range> KSlider::ranges() const {
    return d->ranges;
}

int KSlider::pointToValue(const QPoint& point) const {
    const bool horizontal = orientation() == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    const int span = length - 2 * d->grooveOffset;
    const int along = (horizontal ? point.x() : point.y()) - d->grooveOffset;
    const int c = std::max(0, std::min(along, span));
    const double divisor = span > 0 ? span : 1;
    const double range = static_cast<double>(maximum()) - minimum();
    return static_cast<int>(std::trunc(c / divisor * range + minimum()));
}

void KSlider::moveThumbTo(KSliderThumb* thumb, int value) {
    const bool horizontal = orientation() == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    const double span = length - 2 * d->grooveOffset;
    const double range = static_cast<double>(maximum()) - minimum();
    const double divisor = range != 0 ? range : 1;
    const int along = d->grooveOffset - thumb->pointOffset() +
                      static_cast<int>(std::trunc((value - static_cast<double>(minimum())) * span / divisor + 0.5));
    const int across = thumb->parentMargin();
    thumb->move(horizontal ? QPoint(along, across) : QPoint(across, along));
}

int KSlider::correctStickValue(KSliderThumb* thumb, int value) const {
    if (!d->stickToDefault || !d->defaultThumb || thumb == d->defaultThumb)
        return value;
    const long long target = d->defaultThumb->value();
    const long long reach = static_cast<long long>(maximum()) * d->stickDistance / 1000;
    return std::llabs(value - target) < reach ? static_cast<int>(target) : value;
}

KSliderThumb* KSlider::positionableThumb() const {
    for (KSliderThumb* thumb : {d->selectedThumb, d->defaultThumb})
        if (thumb && thumb->isPositionable())
            return thumb;
    return nullptr;
}

void KSlider::updateThumbLayout() {
    std::vector<KSliderThumb*> thumbs(d->thumbs.begin(), d->thumbs.end());
    std::stable_sort(thumbs.begin(), thumbs.end(), [](KSliderThumb* a, KSliderThumb* b) {
        return a->zOrder() < b->zOrder();
    });
    for (KSliderThumb* thumb : thumbs)
        thumb->raise();
}

void KSlider::updateThumbsValues() {
    for (KSliderThumb* thumb : d->thumbs) {
        const QSignalBlocker blocker(thumb);
        thumb->setValue(thumb->value());
    }
}

void KSlider::updateBackground() {
    for (QPixmap* image : {&d->emptyImage, &d->normalImage, &d->selectedImage, &d->borderImage}) {
        *image = QPixmap(size());
        image->fill(QColor(0, 0, 0, 0));
    }
    QSlider* render = d->renderSlider;
    const bool horizontal = orientation() == Qt::Horizontal;
    const QString sheet = QString::fromLatin1(horizontal ? kHorizontalTemplate : kVerticalTemplate);
    const int span = (horizontal ? width() : height()) - 2 * d->grooveOffset;
    render->setParent(nullptr);
    render->setOrientation(orientation());
    render->setMinimumSize(size());
    render->setMaximumSize(size());
    const std::pair<QPixmap*, const QString*> layers[] = {
        {&d->emptyImage, &d->grooveEmptyStyle},
        {&d->normalImage, &d->grooveNormalStyle},
        {&d->selectedImage, &d->grooveSelectedStyle},
        {&d->borderImage, &d->grooveBorderStyle}};
    for (const auto& [image, grooveStyle] : layers) {
        render->setStyleSheet(
            sheet.arg(span).arg(*grooveStyle).arg(d->addPageStyle).arg(d->subPageStyle));
        render->render(image, QPoint(0, 0), QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    render->setParent(this);
    render->hide();
    update();
}

bool KSlider::sticksToDefault() const {
    return d->stickToDefault;
}

int KSlider::stickDistance() const {
    return d->stickDistance;
}

void KSlider::setStickToDefault(bool on, int distance) {
    d->stickToDefault = on;
    d->stickDistance = distance;
}

int KSlider::grooveOffset() const {
    return d->grooveOffset;
}

void KSlider::setGrooveOffset(int offset) {
    d->grooveOffset = offset;
    d->backgroundDirty = true;
    updateThumbLayout();
}

QString KSlider::grooveEmptyStyle() const {
    return d->grooveEmptyStyle;
}

void KSlider::setGrooveEmptyStyle(const QString& style) {
    d->setStyle(d->grooveEmptyStyle, style);
}

QString KSlider::grooveNormalStyle() const {
    return d->grooveNormalStyle;
}

void KSlider::setGrooveNormalStyle(const QString& style) {
    d->setStyle(d->grooveNormalStyle, style);
}

QString KSlider::grooveSelectedStyle() const {
    return d->grooveSelectedStyle;
}

void KSlider::setGrooveSelectedStyle(const QString& style) {
    d->setStyle(d->grooveSelectedStyle, style);
}

QString KSlider::grooveBorderStyle() const {
    return d->grooveBorderStyle;
}

void KSlider::setGrooveBorderStyle(const QString& style) {
    d->setStyle(d->grooveBorderStyle, style);
}

QString KSlider::addPageStyle() const {
    return d->addPageStyle;
}

void KSlider::setAddPageStyle(const QString& style) {
    d->setStyle(d->addPageStyle, style);
}

QString KSlider::subPageStyle() const {
    return d->subPageStyle;
}

void KSlider::setSubPageStyle(const QString& style) {
    d->setStyle(d->subPageStyle, style);
}

void KSlider::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const int value = pointToValue(event->pos());
    KSliderThumb* thumb = positionableThumb();
    if (!thumb)
        return;
    setSliderDown(true);
    thumb->setValue(value);
    d->positioning = true;
}

void KSlider::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!d->positioning)
        return;
    if (KSliderThumb* thumb = positionableThumb())
        thumb->setValue(pointToValue(event->pos()));
}

void KSlider::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!d->positioning)
        return;
    d->positioning = false;
    setSliderDown(false);
}

void KSlider::wheelEvent(QWheelEvent* event) {
    if (d->selectedThumb)
        d->selectedThumb->wheelEvent(event);
}

void KSlider::keyPressEvent(QKeyEvent* event) {
    if (d->selectedThumb)
        d->selectedThumb->keyPressEvent(event);
    else
        QAbstractSlider::keyPressEvent(event);
}

void KSlider::paintEvent(QPaintEvent* event) {
    QSlider* render = d->renderSlider;
    bool dirty = d->backgroundDirty || d->emptyImage.size() != size();
    if (render->minimum() != minimum() || render->maximum() != maximum()) {
        render->setRange(minimum(), maximum());
        dirty = true;
    }
    if (render->value() != value()) {
        render->setValue(value());
        dirty = true;
    }
    if (dirty) {
        updateBackground();
        d->backgroundDirty = false;
    }

    QPainter painter(this);
    painter.drawPixmap(0, 0, d->emptyImage);
    const double w = width() - 2 * d->grooveOffset;
    const double range = static_cast<double>(maximum()) - minimum();
    const double divisor = range != 0 ? range : 1;
    auto toX = [&](int v) {
        return static_cast<int>(std::trunc((v - static_cast<double>(minimum())) * w / divisor + d->grooveOffset));
    };
    for (const Range& r : d->ranges) {
        const int x1 = toX(r.from);
        const int x2 = toX(r.to);
        const QRect strip(x1, 0, x2 - x1 + 1, height());
        painter.drawPixmap(strip, r.selected ? d->selectedImage : d->normalImage, strip);
    }
    for (const Range& r : d->ranges) {
        for (int x : {toX(r.from), toX(r.to)}) {
            const QRect column(x, 0, 1, height());
            painter.drawPixmap(column, d->borderImage, column);
        }
    }
    painter.end();
    QSlider::paintEvent(event);
}

void KSlider::resizeEvent(QResizeEvent* event) {
    QSlider::resizeEvent(event);
    updateThumbsValues();
}

void KSlider::changeEvent(QEvent* event) {
    QSlider::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updateBackground();
}

void KSlider::sliderChange(SliderChange change) {
    QSlider::sliderChange(change);
    if (change == SliderRangeChange)
        updateThumbsValues();
}

void KSlider::thumbToggled(bool checked) {
    if (d->guard)
        return;
    d->guard = true;
    auto* sender = qobject_cast<KSliderThumb*>(QObject::sender());
    for (KSliderThumb* thumb : d->thumbs)
        if (thumb != sender && thumb->isChecked())
            thumb->setChecked(false);
    d->selectedThumb = checked ? sender : d->defaultThumb;
    d->guard = false;
}

void KSlider::defaultSliderSetValue(int value) {
    if (d->guard || !d->defaultThumb)
        return;
    d->guard = true;
    d->defaultThumb->setValue(value);
    d->guard = false;
}

void KSlider::defaultSliderValueChanged(int value) {
    if (d->guard)
        return;
    d->guard = true;
    setValue(value);
    d->guard = false;
}
