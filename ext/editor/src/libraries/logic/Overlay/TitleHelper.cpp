#include <logic/Overlay/TitleHelper.h>

#include <logic/Overlay/VideoOverlayController.h>

#include <interface/Overlay/Item.h>

#include <basekit/ScopedFunctionCall.h>
#include <qtaids/PropertyTimeSwitcher.h>
#include <qtaids/TimeUpdater.h>
#include <scenebase/CacheType.h>
#include <scenebase/GraphicsEffectClip.h>
#include <scenebase/Transforms.h>
#include <scenevector/SvgItem.h>
#include <titlelayer/PropertyAnimationControlled.h>
#include <titlelayer/RelativeTimeMediator.h>
#include <titlelayer/SequentialAnimationControlled.h>
#include <titlelayer/TextAlgorithms.h>
#include <titlelayer/TimelineAnimationWrapper.h>
#include <titlelayer/TimerItem.h>
#include <titlelayer/TitleFont.h>
#include <titlelayer/VideoItem.h>

#include <QtCore/QTimeLine>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace TitleHelper {

std::map<QString, RoleFunction> standardRoleMap;

namespace {

const QSizeF kReferenceSize(1280, 720);

// The element's placement on a scene of `size`.
QTransform placement(const Overlay::Item& element, const QSizeF& size) {
    QTransform transform = element.transform.toQTransform();
    if (!qFuzzyCompare(size.width(), kReferenceSize.width()) || !qFuzzyCompare(size.height(), kReferenceSize.height()))
        transform *= RescaleTransform(kReferenceSize, size);
    return transform;
}

QRectF sceneRectOf(const QGraphicsObject* object) {
    return object->scene() ? object->scene()->sceneRect() : QRectF();
}

// A clock only reports changes of its time: what follows it is first set to
// the time it shows now, or a scene rendered at that time would show the
// item as built, whatever its window.
void followClock(RelativeTimeMediator* mediator, const SceneTiming& timing) {
    if (timing.timeline)
        mediator->setCurrentTime(timing.timeline->currentFrame());
}

void checkSpeed(const SceneTiming& timing) {
    if (!(timing.speed > 0))
        throw std::invalid_argument("Title animation speed must be above 0, got " + std::to_string(timing.speed));
}

// The clip rectangle's two ends for a slide that opens towards `direction`:
// first the degenerate edge, then the whole rectangle.
QRectF slideEdge(const QRectF& r, Direction direction, bool appearing) {
    const bool farEdge = appearing ? (direction == Up || direction == Left) : (direction == Down || direction == Right);
    if (direction == Up || direction == Down)
        return QRectF(r.x(), farEdge ? r.y() + r.height() : r.y(), r.width(), 0);
    return QRectF(farEdge ? r.x() + r.width() : r.x(), r.y(), 0, r.height());
}

// "x" or "y" of a shift by the object's own size towards `direction`.
PropertyAnimationControlled* shift(QGraphicsObject* object, const SceneTiming& timing, Direction direction,
                                   QEasingCurve::Type easing, bool appearing) {
    const QRectF s = sceneRectOf(object);
    const QRectF m = object->sceneBoundingRect();
    const QPointF p = object->scenePos();
    const bool vertical = direction == Up || direction == Down;
    const double place = vertical ? p.y() + s.y() : p.x() + s.x();
    const double size = vertical ? m.height() : m.width();
    // The way the item travels: up and left lower the coordinate.
    const double step = (direction == Up || direction == Left) ? -size : size;
    const double start = appearing ? place - step : place;
    const double end = appearing ? place : place + step;
    return addPropertyAnimation(object, vertical ? "y" : "x", timing.to - timing.from, start, end, easing);
}

}  // namespace

int scaledLength(int milliseconds, const SceneTiming& timing) {
    checkSpeed(timing);
    const double scaled = milliseconds / timing.speed;
    return int(std::clamp(scaled, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

TitleItem* createEditItem(const Overlay::Item& element, const QSizeF& size) {
    TitleItem* item = nullptr;
    if (element.type == Overlay::Item::Timer) {
        TimerItem::Settings settings;
        settings.parse(QString::fromStdString(element.text));
        auto* timer = new TimerItem(size, nullptr, nullptr);
        timer->setSettings(settings);
        item = timer;
    } else {
        item = new TitleItem(size, nullptr, nullptr);
    }
    fillEditItem(item, element, size);
    return item;
}

void showClock(TimerItem* item, int passed) {
    const TimerItem::Settings settings = item->settings();
    const int time = std::max(0, passed);
    Korvel::Util::TimeUpdater(settings.startTime, 0, time, settings.format, item->document(), settings.reverse)
        .setCurrentTime(time);
}

void fillEditItem(TitleItem* item, const Overlay::Item& element, const QSizeF& size) {
    QTextDocument* document = item->document();
    const Korvel::Core::ScopedFunctionCall undoOff([document] { document->setUndoRedoEnabled(false); },
                                                   [document] { document->setUndoRedoEnabled(true); });
    document->setHtml(QString::fromStdString(element.text));
    // What the text leaves open is taken from the shipped default font.
    document->setDefaultFont(ExtractDefaultFormat(*document).font().resolve(defaultTitleFont()));
    // A width of 0 would break the text after every word: it means unwrapped.
    document->setTextWidth(element.textWidth > 0 ? element.textWidth : -1);
    SyncFormats(document);
    item->setArcRadius(element.arcRadius);

    const QPen outline = element.outline.toQPen();
    EditAll(document, [&outline](QTextCursor& cursor) {
        QTextCharFormat format;
        format.setProperty(QTextFormat::TextOutline, outline);
        cursor.mergeCharFormat(format);
        QTextCharFormat blockFormat;
        blockFormat.setProperty(QTextFormat::TextOutline, outline);
        cursor.mergeBlockCharFormat(blockFormat);
    });

    item->setTransformOriginPoint(item->boundingRect().center());
    item->setTransform(placement(element, size));
}

SvgItem* createEditItemSvg(const Overlay::Item& element, const QSizeF& size, int duration) {
    auto* item = new SvgItem(QString::fromStdString(element.text));
    item->setTransformOriginPoint(item->boundingRect().center());
    item->setFlags(QGraphicsItem::ItemClipsToShape);
    item->setCacheMode(QGraphicsItem::NoCache);
    item->setZValue(0);
    item->setDuration(duration);
    item->setTransform(placement(element, size));
    return item;
}

VideoItem* createEditItemVideo(const Overlay::Item& element, const QSizeF& size, int) {
    auto* item = new VideoItem(QSizeF(std::round(size.width()), std::round(size.height())), nullptr);
    item->setCacheMode(QGraphicsItem::NoCache);
    item->setZValue(0);
    VideoOverlayController::registerItem(item, element.text);
    item->setTransform(placement(element, size));
    return item;
}

QGraphicsObject* createGraphicsItem(const Overlay::Item& element, QSizeF size, const SceneTiming& timing) {
    checkSpeed(timing);
    QGraphicsObject* item = nullptr;
    switch (element.type) {
    case Overlay::Item::Text:
    case Overlay::Item::Timer:
        item = createEditItem(element, size);
        break;
    case Overlay::Item::Svg: {
        SvgItem* svg = createEditItemSvg(element, size, timing.to - timing.from);
        svg->setAnimationSpeed(timing.speed);
        auto* mediator = new RelativeTimeMediator(timing.timeline, svg);
        mediator->setRelativeRange(timing.from, timing.to);
        QObject::connect(mediator, &RelativeTimeMediator::timeChanged, svg, &SvgItem::setCurrentTime);
        followClock(mediator, timing);
        item = svg;
        break;
    }
    case Overlay::Item::Video: {
        VideoItem* video = createEditItemVideo(element, size, 0);
        auto* mediator = new RelativeTimeMediator(timing.timeline, video);
        mediator->setRelativeRange(timing.from, timing.to);
        VideoOverlayController::setItemDuration(video, mediator, timing.to - timing.from);
        followClock(mediator, timing);
        item = video;
        break;
    }
    default:
        return nullptr;
    }
    item->setProperty("cacheType", QVariant::fromValue(SceneScaleCache));
    return item;
}

QGraphicsObject* addTimedItem(const Overlay::Item& element, const SceneTiming& timing, QGraphicsScene* scene) {
    if (timing.from >= timing.to)
        return nullptr;
    QGraphicsObject* item = createGraphicsItem(element, scene->sceneRect().size(), timing);
    if (!item)
        return nullptr;
    scene->addItem(item);
    createStandardRole(item, element, timing);
    addVisibilitySwitcher(item, timing);
    return item;
}

TimelineAnimationWrapper* createStandardRole(QGraphicsObject* object, const Overlay::Item& element,
                                             const SceneTiming& timing) {
    const auto role = standardRoleMap.find(QString::fromStdString(element.scriptRole));
    if (role == standardRoleMap.end())
        return nullptr;
    QAbstractAnimation* animation = role->second(object, timing);
    return animation ? addTimingWrapper(object, animation, timing) : nullptr;
}

void addVisibilitySwitcher(QGraphicsObject* object, const SceneTiming& timing) {
    // One window per item, the one given last: two switchers of one property
    // would each write only their own changes, and the item would show
    // whatever changed last.
    const QString name = QStringLiteral("visibility");
    for (auto* old : object->findChildren<Korvel::Util::PropertyTimeSwitcher*>(name, Qt::FindDirectChildrenOnly))
        delete old;
    auto* switcher = new Korvel::Util::PropertyTimeSwitcher("visible", false, object);
    switcher->setObjectName(name);
    switcher->setRange(timing.from, timing.to, true);
    if (!timing.timeline)
        return;
    QObject::connect(timing.timeline, &QTimeLine::frameChanged, switcher,
                     &Korvel::Util::PropertyTimeSwitcher::setCurrentTime);
    switcher->setCurrentTime(timing.timeline->currentFrame());
}

TimelineAnimationWrapper* addTimingWrapper(QObject* target, QAbstractAnimation* animation, const SceneTiming& timing) {
    auto* mediator = new RelativeTimeMediator(timing.timeline, target);
    mediator->setRelativeRange(timing.from, timing.to);
    auto* wrapper = new TimelineAnimationWrapper(animation, target);
    QObject::connect(mediator, &RelativeTimeMediator::timeChanged, wrapper, &TimelineAnimationWrapper::setCurrentTime);
    followClock(mediator, timing);
    return wrapper;
}

SequentialAnimationControlled* addFadeOutToAnimation(PropertyAnimationControlled* animation, QGraphicsObject* object,
                                                     int total, int fadeLength) {
    const int pause = std::max(1000, total - animation->duration() - fadeLength);
    const int fade = total - animation->duration() - pause;
    auto* sequence = new SequentialAnimationControlled(object);
    sequence->addAnimation(animation);
    sequence->addPause(pause);
    if (fade > 0)
        sequence->addAnimation(addPropertyAnimation(object, "opacity", fade, 1.0, 0.0, QEasingCurve::Linear));
    return sequence;
}

void setDefaultTransform(QGraphicsObject* object) {
    const QPointF position = object->scenePos();
    object->setTransform(object->sceneTransform() * QTransform::fromTranslate(-position.x(), -position.y()));
    object->setPos(position);
}

PropertyAnimationControlled* makeRollAnimation(QGraphicsObject* object, int duration, bool vertical, bool forward,
                                               double startOffset, double endOffset, QEasingCurve::Type easing) {
    const QRectF s = sceneRectOf(object);
    const QRectF m = object->sceneBoundingRect();
    const QPointF p = object->scenePos();
    const double before = vertical ? s.top() - (m.top() + m.height() - p.y()) : s.left() - (m.left() + m.width() - p.x());
    const double after = vertical ? s.top() + s.height() + (p.y() - m.top()) : s.left() + s.width() + (p.x() - m.left());
    setDefaultTransform(object);
    const double start = (forward ? before : after) + startOffset;
    const double end = (forward ? after : before) + endOffset;
    return addPropertyAnimation(object, vertical ? "y" : "x", duration, start, end, easing);
}

PropertyAnimationControlled* addPropertyAnimation(QObject* target, const QByteArray& property, int duration,
                                                  const QVariant& start, const QVariant& end,
                                                  QEasingCurve::Type easing) {
    auto* animation = new PropertyAnimationControlled(target, property, target);
    animation->setStartValue(start);
    animation->setEndValue(end);
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve(easing));
    return animation;
}

SequentialAnimationControlled* makeZoomAnimation(QGraphicsObject* object, const SceneTiming& timing, bool fromLarge) {
    const int range = timing.to - timing.from;
    const int length = std::min(range, scaledLength(4000, timing));
    const double height = object->sceneBoundingRect().height();
    // An item without height has no size to fill the scene with.
    const double large = height > 0 ? sceneRectOf(object).height() / (height + height / -2.5) : 1.0;
    const double start = fromLarge ? large : 1.0;
    const double end = fromLarge ? 1.0 : large;
    object->setProperty("scale", end);
    auto* sequence = new SequentialAnimationControlled(object);
    sequence->addAnimation(addPropertyAnimation(object, "scale", length, start, end, QEasingCurve::Linear));
    sequence->addPause(range - length);
    return sequence;
}

PropertyAnimationControlled* addSlideEffectAppearing(QGraphicsObject* object, GraphicsEffectClip* clip,
                                                     const SceneTiming& timing, Direction direction,
                                                     QEasingCurve::Type easing) {
    const QRectF r = object->boundingRect();
    return addPropertyAnimation(clip, "clipRect", timing.to - timing.from, slideEdge(r, direction, true), r, easing);
}

PropertyAnimationControlled* addSlideEffectDisappearing(QGraphicsObject* object, GraphicsEffectClip* clip,
                                                        const SceneTiming& timing, Direction direction,
                                                        QEasingCurve::Type easing) {
    const QRectF r = object->boundingRect();
    return addPropertyAnimation(clip, "clipRect", timing.to - timing.from, r, slideEdge(r, direction, false), easing);
}

PropertyAnimationControlled* addShiftAppearing(QGraphicsObject* object, const SceneTiming& timing, Direction direction,
                                               QEasingCurve::Type easing) {
    return shift(object, timing, direction, easing, true);
}

PropertyAnimationControlled* addShiftDisappearing(QGraphicsObject* object, const SceneTiming& timing,
                                                  Direction direction, QEasingCurve::Type easing) {
    return shift(object, timing, direction, easing, false);
}

}  // namespace TitleHelper
