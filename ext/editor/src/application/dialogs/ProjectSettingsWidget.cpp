#include "dialogs/ProjectSettingsWidget.h"

#include "dialogs/ProjectSettingsWidgetForm.h"

#include <settings/Settings.h>
#include <util/Format.h>
#include <widgets/KComboBox.h>

#include <engine/ChannelLayout.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtGui/QIntValidator>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// The standard validation; a fix-up clamps the number (0 when the text is
// none) to the range and rounds it down to even.
class EvenSizeValidator : public QIntValidator {
public:
    EvenSizeValidator(int bottom, int top, QObject* parent) : QIntValidator(bottom, top, parent) {}

    void fixup(QString& input) const override {
        bool number = false;
        int value = input.toInt(&number);
        if (!number)
            value = 0;
        value = std::min(std::max(value, bottom()), top());
        input = QString::number(value & ~1);
    }

    int fixed(int value) const {
        QString text = QString::number(value);
        fixup(text);
        return text.toInt();
    }
};

template <class V>
using Choices = std::vector<std::pair<QString, V>>;

const char* const CONTEXT = "ProjectSettingsWidget";

QString translated(const char* text) { return QCoreApplication::translate(CONTEXT, text); }

QString rateLabel(const boost::rational<long long>& rate) {
    return Format::prettyNumber(boost::rational_cast<double>(rate), 'f', 2);
}

QString layoutLabel(int layout) {
    const auto* record = Korvel::Conf::LayoutRecord::Find(static_cast<Korvel::Conf::ChannelLayout>(layout));
    return record ? QString::fromLatin1(record->name) : QString::number(layout);
}

// Makes the entry of `value` current. A value that no entry holds is shown
// as an entry of its own after the list's (replacing the one of an earlier
// value) and kept in `own`, so that applying it changes nothing.
template <class V>
void selectKept(QComboBox* box, const Choices<V>& list, const V& value, const QString& label, V& own) {
    while (box->count() > static_cast<int>(list.size()))
        box->removeItem(box->count() - 1);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].second == value) {
            box->setCurrentIndex(static_cast<int>(i));
            return;
        }
    own = value;
    box->addItem(label);
    box->setCurrentIndex(static_cast<int>(list.size()));
}

template <class V>
V valueOf(const QComboBox* box, const Choices<V>& list, const V& own) {
    const int index = box->currentIndex();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].second : own;
}

template <class V>
void fillBox(QComboBox* box, const Choices<V>& list) {
    for (const auto& entry : list)
        box->addItem(entry.first);
}

// Whole numbers of the frame's size scaled by the locked ratio.
int scaled(int value, int to, int from) {
    return from == 0 ? value : static_cast<int>(value * (static_cast<double>(to) / from) + 0.5);
}

}  // namespace

struct ProjectSettingsWidget::Impl {
    Ui_ProjectSettingsWidget ui;
    Choices<QPair<int, int>> sizes;
    Choices<int> resizeModes;
    Choices<boost::rational<long long>> frameRates;
    Choices<int> sampleRates;
    Choices<int> channelLayouts;
    int customIndex = -1;
    int referenceWidth = 0;
    int referenceHeight = 0;
    EvenSizeValidator* widthValidator = nullptr;
    EvenSizeValidator* heightValidator = nullptr;
    const Media::Video* video = nullptr;
    const Media::Audio* audio = nullptr;
    // The sources' values that no entry holds.
    boost::rational<long long> ownFrameRate;
    int ownSampleRate = 0;
    int ownChannelLayout = 0;
};

ProjectSettingsWidget::ProjectSettingsWidget(QWidget* parent)
    : PubSub::Agent("ProjectSettingsWidget"), QWidget(parent), impl_(std::make_unique<Impl>()) {
    Ui_ProjectSettingsWidget& ui = impl_->ui;
    ui.setupUi(this);
    impl_->widthValidator = new EvenSizeValidator(160, 4096, this);
    impl_->heightValidator = new EvenSizeValidator(128, 2160, this);
    ui.width->setValidator(impl_->widthValidator);
    ui.height->setValidator(impl_->heightValidator);
    ui.keepRatioButton->setChecked(Settings::keepVideoAspect());
    updateKeepAspectRatioTooltip();
    fillSettings();
}

ProjectSettingsWidget::~ProjectSettingsWidget() { Settings::setKeepVideoAspect(impl_->ui.keepRatioButton->isChecked()); }

void ProjectSettingsWidget::setSources(const Media::Video* video, const Media::Audio* audio) {
    impl_->video = video;
    impl_->audio = audio;
    Message::View<Media::Video>::observe(video);
    Message::View<Media::Audio>::observe(audio);
    displaySettings();
}

void ProjectSettingsWidget::setSettings(QPair<int, int> size, Media::Video::ResizeMode mode,
                                        boost::rational<long long> frameRate, int sampleRate,
                                        Korvel::Conf::ChannelLayout layout) {
    impl_->referenceWidth = size.first;
    impl_->referenceHeight = size.second;
    selectResolution(size.first, size.second);
    selectResizeMode(mode);
    selectFrameRate(frameRate);
    selectSampleRate(sampleRate);
    selectChannelLayout(layout);
    apply();
}

void ProjectSettingsWidget::apply() {
    if (!impl_->video || !impl_->audio)
        return;
    const Ui_ProjectSettingsWidget& ui = impl_->ui;
    // The video chain is made first so that it commits last.
    auto video = Message::View<Media::Video>::change(impl_->video);
    auto audio = Message::View<Media::Audio>::change(impl_->audio);
    if (ui.width->hasFocus())
        widthEdited();
    else if (ui.height->hasFocus())
        heightEdited();
    QString width = ui.width->text();
    QString height = ui.height->text();
    impl_->widthValidator->fixup(width);
    impl_->heightValidator->fixup(height);
    video->width = width.toInt();
    video->height = height.toInt();
    video->resizeMode = static_cast<Media::Video::ResizeMode>(valueOf(ui.resizeMethod, impl_->resizeModes, 0));
    const boost::rational<long long> rate = valueOf(ui.fps, impl_->frameRates, impl_->ownFrameRate);
    video->frameRateN = static_cast<int>(rate.numerator());
    video->frameRateD = static_cast<int>(rate.denominator());
    audio->sampleRate = valueOf(ui.sampleRate, impl_->sampleRates, impl_->ownSampleRate);
    audio->channelLayout = valueOf(ui.channels, impl_->channelLayouts, impl_->ownChannelLayout);
}

void ProjectSettingsWidget::displayResolution(int index) {
    if (index < 0 || index >= static_cast<int>(impl_->sizes.size()) || index == impl_->customIndex || !impl_->video)
        return;
    const QPair<int, int> size = impl_->sizes[index].second;
    impl_->referenceWidth = size.first;
    impl_->referenceHeight = size.second;
    selectResolution(size.first, size.second);
}

void ProjectSettingsWidget::widthEdited() { sizeEdited(true); }

void ProjectSettingsWidget::heightEdited() { sizeEdited(false); }

void ProjectSettingsWidget::sizeEdited(bool widthLeads) {
    const Ui_ProjectSettingsWidget& ui = impl_->ui;
    int width = ui.width->text().toInt();
    int height = ui.height->text().toInt();
    if (ui.keepRatioButton->isChecked()) {
        if (widthLeads)
            height = scaled(width, impl_->referenceHeight, impl_->referenceWidth);
        else
            width = scaled(height, impl_->referenceWidth, impl_->referenceHeight);
    }
    selectResolution(width & ~1, height & ~1);
}

void ProjectSettingsWidget::showResizeTooltip() {
    QToolTip::showText(QCursor::pos(),
                       tr("Stretch - the original video frame is stretched (or condensed) to the specified frame "
                          "size.\nLetter Box - the original video frame is placed within the output frame.\nCrop - "
                          "the original video frame is placed within the output frame. Parts of the input frame "
                          "that go beyond the output frame size are cut off."),
                       impl_->ui.resizeHelp);
}

void ProjectSettingsWidget::updateKeepAspectRatioTooltip() {
    QToolButton* button = impl_->ui.keepRatioButton;
    button->setToolTip(button->isChecked() ? tr("Set custom values") : tr("Scale proportionally"));
}

void ProjectSettingsWidget::fillSettings() {
    Impl& d = *impl_;
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{
             {320, 240}, {640, 480}, {1280, 720}, {1280, 960}, {1920, 1080}, {1920, 1440}, {3840, 2160}, {4096, 2160}}) {
        const int common = std::gcd(width, height);
        const QString aspect = QStringLiteral("%1:%2").arg(width / common).arg(height / common);
        d.sizes.emplace_back(QStringLiteral("%1x%2 (%3)").arg(width).arg(height).arg(aspect), qMakePair(width, height));
    }
    d.sizes.emplace_back(translated("Custom"), qMakePair(-1, -1));
    d.customIndex = static_cast<int>(d.sizes.size()) - 1;

    d.resizeModes = {{translated("Letterbox"), Media::Video::Letterbox},
                     {translated("Stretch"), Media::Video::Stretch},
                     {translated("Crop"), Media::Video::Crop}};
    for (const auto& [n, den] : std::vector<std::pair<long long, long long>>{{8, 1},
                                                                            {10, 1},
                                                                            {12, 1},
                                                                            {15, 1},
                                                                            {20, 1},
                                                                            {24000, 1001},
                                                                            {24, 1},
                                                                            {25, 1},
                                                                            {30000, 1001},
                                                                            {30, 1},
                                                                            {50, 1},
                                                                            {60000, 1001},
                                                                            {60, 1},
                                                                            {100, 1},
                                                                            {120, 1}}) {
        const boost::rational<long long> rate(n, den);
        d.frameRates.emplace_back(rateLabel(rate), rate);
    }
    for (int rate : {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000})
        d.sampleRates.emplace_back(QString::number(rate), rate);
    d.channelLayouts = {{translated("Mono"), Korvel::Conf::CL_MONO},
                        {translated("Stereo"), Korvel::Conf::CL_STEREO},
                        {translated("5.1"), Korvel::Conf::CL_5POINT1_BACK}};

    fillBox(d.ui.geometry, d.sizes);
    fillBox(d.ui.resizeMethod, d.resizeModes);
    fillBox(d.ui.fps, d.frameRates);
    fillBox(d.ui.sampleRate, d.sampleRates);
    fillBox(d.ui.channels, d.channelLayouts);
}

void ProjectSettingsWidget::displaySettings() {
    const Media::Video* video = impl_->video;
    const Media::Audio* audio = impl_->audio;
    impl_->referenceWidth = video->width;
    impl_->referenceHeight = video->height;
    selectResolution(video->width, video->height);
    selectResizeMode(video->resizeMode);
    // A fraction without a denominator is no rate of the list.
    selectFrameRate(video->frameRateD != 0 ? boost::rational<long long>(video->frameRateN, video->frameRateD)
                                           : boost::rational<long long>(0));
    selectSampleRate(audio->sampleRate);
    selectChannelLayout(audio->channelLayout);
}

void ProjectSettingsWidget::selectResolution(int width, int height) {
    Impl& d = *impl_;
    width = d.widthValidator->fixed(width);
    height = d.heightValidator->fixed(height);
    const auto preset = std::find_if(d.sizes.begin(), d.sizes.end(), [&](const auto& entry) {
        return entry.second == qMakePair(width, height);
    });
    d.ui.geometry->setCurrentIndex(preset != d.sizes.end() ? static_cast<int>(preset - d.sizes.begin())
                                                           : d.customIndex);
    d.ui.width->setText(QString::number(width));
    d.ui.height->setText(QString::number(height));
    if (!d.ui.keepRatioButton->isChecked()) {
        d.referenceWidth = width;
        d.referenceHeight = height;
    }
    emit geometryChanged(qMakePair(width, height));
}

void ProjectSettingsWidget::selectResizeMode(int mode) {
    const auto& modes = impl_->resizeModes;
    const auto found = std::find_if(modes.begin(), modes.end(), [mode](const auto& entry) { return entry.second == mode; });
    impl_->ui.resizeMethod->setCurrentIndex(found != modes.end() ? static_cast<int>(found - modes.begin()) : 0);
}

void ProjectSettingsWidget::selectFrameRate(boost::rational<long long> rate) {
    selectKept(impl_->ui.fps, impl_->frameRates, rate, rateLabel(rate), impl_->ownFrameRate);
}

void ProjectSettingsWidget::selectSampleRate(int rate) {
    selectKept(impl_->ui.sampleRate, impl_->sampleRates, rate, QString::number(rate), impl_->ownSampleRate);
}

void ProjectSettingsWidget::selectChannelLayout(int layout) {
    selectKept(impl_->ui.channels, impl_->channelLayouts, layout, layoutLabel(layout), impl_->ownChannelLayout);
}
