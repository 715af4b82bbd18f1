#include "view/Timeline/TimelineWidget.h"

#include "view/Timeline/Format.h"
#include "view/Timeline/RulerProvider.h"
#include "view/Timeline/TimelineGraphicsView.h"
#include "view/Timeline/TimelineRuler.h"
#include "view/Timeline/TimelineScene.h"
#include "view/Timeline/TimelineWidgetForm.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QScrollBar>

TimelineWidget::TimelineWidget(QWidget* parent) : QFrame(parent), ui(std::make_unique<Ui_TimelineWidget>()) {
    ui->setupUi(this);
    scene = new TimelineScene(ui->timelineView);
    ui->ruler->setStyle(ui->timelineView);
    auto* provider = new RulerProvider(this);
    ui->ruler->setRuler(provider->ruler());
    scene->setRuler(provider->ruler());

    connect(scene, &TimelineScene::playbackStopRequested, this, &TimelineWidget::playbackStopRequested);
    connect(scene, &TimelineScene::playbackToggleRequested, this, &TimelineWidget::playbackToggleRequested);
    connect(scene, &TimelineScene::playbackPlayAllRequested, this, &TimelineWidget::playbackPlayAllRequested);
    connect(scene, &TimelineScene::splitRequested, this, &TimelineWidget::splitRequested);
    connect(scene, &TimelineScene::showFileRequested, this, &TimelineWidget::showFileRequested);
    connect(scene, &TimelineScene::fileInfoRequested, this, &TimelineWidget::fileInfoRequested);
    connect(scene, &TimelineScene::transitionSelected, this, &TimelineWidget::transitionSelected);
    connect(scene, &TimelineScene::transitionInspectorRequested, this,
            &TimelineWidget::transitionInspectorRequested);
    connect(scene, &TimelineScene::clipEditRequested, this, &TimelineWidget::clipEditRequested);
    connect(scene, &TimelineScene::editStarted, this, &TimelineWidget::editStarted);
    connect(scene, &TimelineScene::editFinished, this, &TimelineWidget::editFinished);
    connect(scene, &TimelineScene::focusRequested, this, &TimelineWidget::focusRequested);
    connect(scene, &TimelineScene::animationRequested, this, &TimelineWidget::animationRequested);
    connect(ui->timelineView, &TimelineGraphicsView::focusRequested, this, &TimelineWidget::focusRequested);
    connect(ui->ruler, &TimelineRuler::focusRequested, this, &TimelineWidget::focusRequested);
    connect(scene, &TimelineScene::beatDetectionRequested, this, &TimelineWidget::beatDetectionRequested);
    connect(scene, &TimelineScene::panAndZoomRequested, this, &TimelineWidget::panAndZoomRequested);

    ui->timelineView->setScene(scene);
    ui->ruler->setScrollBar(ui->timelineView->horizontalScrollBar());

    initializeScales(scales);

    connect(scene, &TimelineScene::scaleToFit, this, &TimelineWidget::scaleToFit);
    connect(scene, &TimelineScene::scaleDefault, this, [this] { setScale(17); });
    connect(
        ui->timelineView, &TimelineGraphicsView::scaleChanged, this,
        [this](int step) {
            if (step > 0)
                zoomIn();
            else if (step < 0)
                zoomOut();
        },
        Qt::DirectConnection);
    installShortcuts();
}

TimelineWidget::~TimelineWidget() = default;

void TimelineWidget::initializeScales(QMap<long long, double>& scales) {
    for (long long interval : {3600000LL, 1800000LL, 1200000LL, 900000LL, 600000LL, 420000LL, 300000LL, 240000LL,
                               180000LL, 120000LL, 90000LL, 60000LL, 30000LL, 20000LL, 15000LL, 10000LL, 7000LL,
                               5000LL, 4000LL, 3000LL, 2000LL, 1500LL, 1000LL, 750LL, 500LL, 250LL, 100LL, 40LL})
        scales.insert(interval, static_cast<double>(interval) / 100.0);
}

void TimelineWidget::setTimeline(const Timeline::Object* timeline) {
    scene->setTimeline(timeline);
    ui->ruler->setObject(timeline);
}

void TimelineWidget::addFiles(QStringList paths) {
    scene->addFiles(paths);
}

void TimelineWidget::setSupportedFileExtensions(const QSet<QString>& visual, const QSet<QString>& audio) {
    scene->setSupportedFileExtensions(visual, audio);
}

QMap<long long, double>::const_iterator TimelineWidget::entryOf(int level) const {
    return scales.constBegin() + (scales.size() - 1 - level);
}

QPair<qint64, double> TimelineWidget::currentScale() const {
    const auto entry = entryOf(scaleIndex);
    return qMakePair(static_cast<qint64>(entry.key()), entry.value());
}

void TimelineWidget::scrollToBegin() {
    ui->timelineView->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
}

void TimelineWidget::setScale(int level) {
    scaleIndex = qBound(0, level, scales.size() - 1);
    const auto entry = entryOf(scaleIndex);
    ui->ruler->setScaleFactor(entry.value());
    ui->ruler->setBigIntervalTime(entry.key());
    scene->setScaleFactor(entry.value());
    emit scaleChanged(scaleIndex);
    updateScaleText();
}

void TimelineWidget::zoomIn() {
    setScale(scaleIndex + 1);
}

void TimelineWidget::zoomOut() {
    setScale(scaleIndex - 1);
}

void TimelineWidget::selectAll() {
    scene->selectAll();
}

void TimelineWidget::copy() {
    scene->copy();
}

void TimelineWidget::cut() {
    scene->cut();
}

void TimelineWidget::paste() {
    scene->paste();
}

void TimelineWidget::remove() {
    scene->remove();
}

void TimelineWidget::freeze() {
    scene->freeze();
}

void TimelineWidget::addKeyFrame() {
    scene->addKeyFrame();
}

QList<QAction*> TimelineWidget::menuActions() const {
    return scene->menuActions().values();
}

QMenu* TimelineWidget::toolMenu() const {
    return scene->toolMenu();
}

void TimelineWidget::scaleToFit(qint64 duration) {
    const qint64 tenth = duration / 10;
    const auto greater = qAsConst(scales).upperBound(tenth);
    const int level = greater == scales.cend() ? -1 : static_cast<int>(std::distance(greater, scales.cend())) - 1;
    setScale(qBound(0, level, scales.size()));
}

void TimelineWidget::updateScaleText() {
    emit scaleChanged(Format::formatSignificant(entryOf(scaleIndex).key()));
}

void TimelineWidget::updateSpacing() {
    const int x = ui->ruler->x();
    scene->setLeftHeaderSpace(x);
    ui->ruler->setBeginPadding(ui->timelineView->sceneBeginPadding());
    ui->ruler->setLeftMargin(x);
}

void TimelineWidget::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    emit focusRequested();
}

void TimelineWidget::keyPressEvent(QKeyEvent* event) {
    // The view steps itself when it has the focus, and passes its keys on.
    if (focusWidget() == this && ui->timelineView->stepByKey(event->key()))
        return;
    QFrame::keyPressEvent(event);
}

void TimelineWidget::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    updateSpacing();
}

void TimelineWidget::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    updateSpacing();
}

void TimelineWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        scene->retranslate();
        updateScaleText();
    }
    QFrame::changeEvent(event);
}
