#include "dialogs/ExportDialog.h"

#include "dialogs/ExportDialogAutotester.h"
#include "dialogs/ExportDialogImpl.h"
#include "dialogs/ProjectSettingsDialog.h"
#include "dialogs/SharingWidget.h"

#include <settings/Filesystem.h>
#include <util/Dialog/Dialog.h>
#include <util/Export/DestinationProvider.h>
#include <util/Export/OutputFile.h>
#include <util/Export/Preset.h>
#include <util/Export/PresetProvider.h>
#include <util/Export/Transcoder.h>
#include <util/Format.h>
#include <view/Export/ExportResultDialog.h>
#include <view/Export/TranscodingDialog.h>
#include <widgets/KComboBox.h>
#include <widgets/Workaround/Ui.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Statistics/Messages.h>
#include <interface/Timeline/Clip.h>

#include <engine/IFormatCodec.h>
#include <engine/IFormatFile.h>

#include <basekit/ScopedFunctionCall.h>
#include <qtaids/FileSize.h>
#include <qtaids/FilenameValidator.h>
#include <qtaids/WidgetStyle.h>

#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QStorageInfo>
#include <QtCore/QTimer>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <map>
#include <string>

namespace {

// The preset tags of the tabs, as the preset files name them.
const std::string AUDIO_TAG = "Audio";
const std::string SHARING_TAG = "Online";
const std::map<Export::ExportTab, std::string> exportTabs{{Export::ExportTab::Video, "Video"},
                                                         {Export::ExportTab::Audio, AUDIO_TAG},
                                                         {Export::ExportTab::TV, "TV"},
                                                         {Export::ExportTab::Devices, "Devices"},
                                                         {Export::ExportTab::Online, SHARING_TAG}};
const char* const TAG = "tag";
const char* const STYLE_HINT = "styleHint";

class StatisticsHelper : public PubSub::Publisher<Statistics::ExportAdvancedApplied> {
public:
    StatisticsHelper() : PubSub::Agent("ExportDialog::StatisticsHelper") {}
};

template <class T>
const T* firstOf(const std::map<const T*, T*>& objects) {
    return objects.empty() ? nullptr : objects.begin()->first;
}

QString sizeText(long long bytes) { return Korvel::Util::FormatFileSize(bytes, -1, 0, 1000); }

// Whether an export of about `estimate` bytes may start in `folder`: when
// the folder's disk has less free, the user decides.
bool enoughSpaceOrAccepted(long long estimate, const QString& folder) {
    const QStorageInfo disk(folder);
    if (!disk.isValid() || disk.bytesAvailable() >= estimate)
        return true;
    return Dialog::alertAction(
        ExportDialog::tr("Not enough disk space"),
        ExportDialog::tr("The exported file may take about %1, but the disk of the folder %2 has only %3 free.")
            .arg(sizeText(estimate), folder.toHtmlEscaped(), sizeText(disk.bytesAvailable())),
        ExportDialog::tr("Export anyway"), ExportDialog::tr("Cancel"));
}

std::string codecId(const Korvel::Core::Property& codec) {
    return codec[Korvel::Conf::IFormatCodec::TAG_CODEC_ID].GetString();
}

}  // namespace

ExportDialog::Impl::Figures ExportDialog::Impl::figures(const Timeline::Object* timeline, const Media::Video* video,
                                                        const Media::Audio* audio) const {
    const auto videoRate = presets->bitrate(video);
    const auto audioRate = presets->bitrate(audio);
    Figures result;
    result.low = videoRate.first + audioRate.first;
    result.high = videoRate.second + audioRate.second;
    const Composition::Object* composition = timeline ? timeline->composition : nullptr;
    const Composition::Range* range = composition ? composition->range : nullptr;
    result.seconds = range ? (range->to - range->from) / 1000 : 0;
    return result;
}

QString ExportDialog::Impl::outputFile(const Export::Preset& preset) const {
    return Export::outputFilePath(destinations->path(), form.titleLineEdit->text(),
                                  QString::fromStdString(preset.extension));
}

Export::Quality ExportDialog::Impl::checkedQuality() const {
    if (form.qualityGood->isChecked())
        return Export::Good;
    return form.qualityBetter->isChecked() ? Export::Better : Export::Best;
}

ExportDialog::ExportDialog(QWidget* parent)
    : PubSub::Agent("ExportDialog"), QDialog(parent), impl_(std::make_unique<Impl>()) {
    Ui_ExportDialog& form = impl_->form;
    impl_->sharing = new SharingWidget(this);
    form.setupUi(this);
    impl_->sharing->hide();
    impl_->validator = Korvel::Util::GetFilenameValidator(this);

    QLineEdit* folderEdit = form.destination->lineEdit();
    connect(folderEdit, &QLineEdit::editingFinished, this,
            [folderEdit] { folderEdit->setText(folderEdit->text().trimmed()); });

    impl_->buttons = new QButtonGroup(this);
    impl_->buttons->setExclusive(true);
    const std::pair<QToolButton*, Export::ExportTab> navigation[] = {
        {form.saveAsVideoButton, Export::ExportTab::Video},
        {form.saveOnlyAudioButton, Export::ExportTab::Audio},
        {form.saveForMobileDevicesButton, Export::ExportTab::Devices},
        {form.saveForTVsButton, Export::ExportTab::TV},
        {form.uploadOnlineButton, Export::ExportTab::Online}};
    int id = 0;
    for (const auto& [button, tab] : navigation) {
        impl_->buttons->addButton(button, id++);
        button->setProperty(TAG, QString::fromStdString(exportTabs.at(tab)));
    }
    QFrame* const lines[] = {form.vLine0, form.vLine1, form.vLine2, form.vLine3, form.vLine4};
    for (QFrame* line : lines)
        Korvel::Util::ApplyWidgetStyle(line, QStringLiteral("normal"), STYLE_HINT);
    connect(impl_->buttons, &QButtonGroup::idToggled, this, [this, lines](int, bool checked) {
        const int current = impl_->buttons->checkedId();
        if (!checked || current < 0)
            return;
        for (int each = 0; each < 5; ++each)
            Korvel::Util::ApplyWidgetStyle(lines[each],
                                           each == current ? QStringLiteral("pressed") : QStringLiteral("normal"),
                                           STYLE_HINT);
        displayTab(current);
    });

    Korvel::Util::ApplyWidgetStyle(form.exportButton, QStringLiteral("activeButton"), STYLE_HINT);
    Workaround::Ui::apply(this);

    impl_->presets = new Export::PresetProvider(this);
    form.presetList->setModel(impl_->presets->model());
    connect(impl_->presets, qOverload<int>(&Export::PresetProvider::presetChanged), this, [this](int row) {
        impl_->form.presetList->setCurrentIndex(impl_->presets->model()->index(row, 0));
    });
    connect(impl_->presets, &Export::PresetProvider::tagChanged, this, [this](const std::string& tag) {
        for (const auto& [tab, each] : exportTabs)
            if (each == tag) {
                openTab(tab);
                return;
            }
    });
    connect(form.presetList->selectionModel(), &QItemSelectionModel::currentRowChanged, impl_->presets,
            [this](const QModelIndex& current) { impl_->presets->selectPreset(current.row()); });

    impl_->destinations = new Export::DestinationProvider(this);
    impl_->destinations->setComboBox(form.destination);

    connect(impl_->presets, qOverload<>(&Export::PresetProvider::presetChanged), this, &ExportDialog::displaySettings);
    connect(impl_->presets, &Export::PresetProvider::qualityChanged, this, &ExportDialog::displaySettings);
    connect(impl_->presets, qOverload<>(&Export::PresetProvider::presetChanged), this, [this] { showError(); });
    connect(form.browseButton, &QPushButton::clicked, impl_->destinations, &Export::DestinationProvider::browse);
    connect(form.settingsButton, &QPushButton::clicked, this, &ExportDialog::showExportSettings);
    connect(impl_->sharing, &SharingWidget::exportClicked, this, &ExportDialog::accept);
    impl_->sharing->provideFilenameLineEdit(form.titleLineEdit);
    impl_->sharing->providePresetModel(form.presetList->model(), form.presetList->selectionModel());
    impl_->sharing->providePathCombobox(form.destination);

    impl_->destinations->load();
    impl_->presets->load();
    updateQuality();
    retranslate();
    // Last: a test description that exists already is followed, and acted
    // on, at once.
    impl_->autotester = std::make_unique<Autotester>(this);
}

ExportDialog::~ExportDialog() {
    delete impl_->buttons;
    delete impl_->presets;
    delete impl_->destinations;
    removeExportState();
    impl_->autotester.reset();
}

const Timeline::Object* ExportDialog::timeline() const {
    return firstOf(Message::View<Timeline::Object>::objects);
}

const Media::Video* ExportDialog::video() const { return firstOf(Message::View<Media::Video>::objects); }

const Media::Audio* ExportDialog::audio() const { return firstOf(Message::View<Media::Audio>::objects); }

bool ExportDialog::autotestRunning() const { return impl_->autotester && impl_->autotester->running(); }

int ExportDialog::exec() {
    showError();
    impl_->sharing->refresh();
    return QDialog::exec();
}

void ExportDialog::setProjectName(QString name) {
    if (isVisible() || autotestRunning())
        return;
    impl_->form.titleLineEdit->setText(name);
}

void ExportDialog::openTab(Export::ExportTab tab) {
    const auto row = exportTabs.find(tab);
    if (row == exportTabs.end())
        return;
    const QString tag = QString::fromStdString(row->second);
    for (QAbstractButton* button : impl_->buttons->buttons())
        if (button->property(TAG).toString() == tag) {
            if (!button->isChecked())
                button->setChecked(true);
            return;
        }
}

void ExportDialog::displayTab(int id) {
    QAbstractButton* button = impl_->buttons->button(id);
    if (!button)
        return;
    const std::string tag = button->property(TAG).toString().toStdString();
    impl_->presets->selectTag(tag);
    Ui_ExportDialog& form = impl_->form;
    if (tag == SHARING_TAG) {
        form.verticalLayout_3->addWidget(impl_->sharing);
        form.contentWidget->setCurrentWidget(form.sharingPage);
        impl_->sharing->show();
        rescale();
        return;
    }
    impl_->sharing->hide();
    form.verticalLayout_3->removeWidget(impl_->sharing);
    const bool audioOnly = tag == AUDIO_TAG;
    form.labelQuality->setVisible(!audioOnly);
    form.qualityWidget->setVisible(!audioOnly);
    form.contentWidget->setCurrentWidget(form.generalPage);
    rescale();
}

void ExportDialog::displaySettings() {
    if (!isVisible())
        return;
    Ui_ExportDialog& form = impl_->form;
    const Media::Video* video = this->video();
    const Media::Audio* audio = this->audio();
    const Impl::Figures figures = impl_->figures(timeline(), video, audio);
    const bool hasVideo = impl_->presets->videoExists(video);
    if (hasVideo) {
        form.labelSettingsValue->setText(Format::videoResolution(impl_->presets->frameInfo(video)));
        form.labelResolution->setText(tr("Resolution:"));
        impl_->sharing->displaySettings(form.labelSettingsValue->text());
    } else if (impl_->presets->audioExists(audio)) {
        form.labelSettingsValue->setText(
            Format::audioSettings(impl_->presets->sampleInfo(audio), figures.low, figures.high));
        form.labelResolution->setText(tr("Audio quality:"));
        impl_->sharing->displaySettings(form.labelSettingsValue->text());
    }
    form.labelQuality->setEnabled(hasVideo);
    form.qualityWidget->setEnabled(hasVideo);
    const QString size = figures.low == figures.high
                             ? sizeText(figures.highSize())
                             : QStringLiteral("%1 - %2").arg(sizeText(figures.lowSize()), sizeText(figures.highSize()));
    form.labelEstimatedSizeValue->setText(size);
    form.labelDurationValue->setText(Format::time(static_cast<int>(figures.seconds)));
    impl_->sharing->displayFileSize(size);
    impl_->sharing->displayDuration(form.labelDurationValue->text());
}

void ExportDialog::videoChanged() { displaySettings(); }

void ExportDialog::audioChanged() { displaySettings(); }

void ExportDialog::showError(QString message) {
    Korvel::Util::ApplyWidgetStyle(impl_->form.errorFrame,
                                   message.isEmpty() ? QStringLiteral("noError") : QStringLiteral("hasError"),
                                   STYLE_HINT);
    impl_->form.error->setText(message.isEmpty() ? message
                                                 : impl_->form.error->property("format").toString().arg(
                                                       message.toHtmlEscaped()));
    impl_->sharing->displayError(message);
}

void ExportDialog::updateQuality() { impl_->presets->setQuality(impl_->checkedQuality()); }

void ExportDialog::rescale() {
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    adjustSize();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // adjustSize() keeps a window within two thirds of the screen; the fixed
    // size of the contents comes with the layout's activation, so the dialog
    // is centred only once it has that size.
    layout()->activate();
    adjustPosition(parentWidget());
}

void ExportDialog::retranslate() {
    impl_->presets->retranslate();
    impl_->form.exportButton->setToolTip(tr("Start saving the project"));
    impl_->form.exportButton->setText(tr("Export"));
}

void ExportDialog::showEvent(QShowEvent* event) {
    rescale();
    QDialog::showEvent(event);
    displaySettings();
}

void ExportDialog::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        impl_->form.retranslateUi(this);
        QTimer::singleShot(0, this, &ExportDialog::retranslate);
    }
}

void ExportDialog::showExportSettings() {
    ProjectSettingsDialog dialog(this);
    dialog.setSources(video(), audio());
    dialog.exec();
    const Media::Video* video = this->video();
    const Media::Audio* audio = this->audio();
    const Export::Preset* preset = impl_->presets->preset();
    const bool hasVideo = impl_->presets->videoExists(video);
    const bool hasAudio = impl_->presets->audioExists(audio);
    StatisticsHelper statistics;
    PubSub::publish(Statistics::ExportAdvancedApplied(
        video, audio, hasVideo ? codecId(preset->video->codec) : std::string(),
        hasAudio ? codecId(preset->audio->codec) : std::string()));
}

template <class Data>
bool ExportDialog::prepareTranscoderData(Data* data) {
    const QString name = impl_->form.titleLineEdit->text();
    const QString folder = impl_->destinations->path();
    const Export::Preset* preset = impl_->presets->preset();
    QString error;
    if (name.isEmpty())
        error = tr("Output name can not be empty");
    else if (folder.isEmpty())
        error = tr("Output path can not be empty");
    else
        error = impl_->destinations->createPath();
    if (error.isEmpty() && !preset)
        error = tr("No preset selected");
    if (!name.isEmpty()) {
        // A name that leaves the folder is refused even without a validator.
        QString checked = name;
        int pos = 0;
        if (!impl_->validator || impl_->validator->validate(checked, pos) != QValidator::Acceptable)
            error = tr("Incorrect symbols in filename");
    }
    const Timeline::Object* timeline = this->timeline();
    const bool hasAudioClip =
        timeline && std::any_of(timeline->clips.begin(), timeline->clips.end(), [](const auto& entry) {
            return entry.first->type == Timeline::Clip::Audio;
        });
    if (!hasAudioClip && !impl_->presets->videoExists(video()))
        error = tr("Cannot export project without audio to the audio only format");
    showError(error);
    if (!error.isEmpty())
        return false;
    data->composition = timeline ? timeline->composition : nullptr;
    data->outputFile = impl_->outputFile(*preset);
    data->presetProvider = impl_->presets;
    return true;
}

void ExportDialog::accept() {
    Export::Transcoder::Data job;
    if (!prepareTranscoderData(&job))
        return;
    bool upload = false;
    if (impl_->form.contentWidget->currentWidget() == impl_->form.sharingPage) {
        if (!impl_->sharing->accepted())
            return;
        upload = impl_->sharing->loggedIn();
    }
    const bool testing = autotestRunning();
    if (!testing && QFile::exists(job.outputFile) && !Dialog::alertOverwrite(QFileInfo(job.outputFile).fileName())) {
        impl_->form.titleLineEdit->setFocus();
        return;
    }
    if (!testing && !enoughSpaceOrAccepted(impl_->figures(timeline(), video(), audio()).highSize(),
                                           QFileInfo(job.outputFile).absolutePath()))
        return;
    impl_->destinations->commit();
    impl_->presets->commit();
    bool finished = false;
    bool success = false;
    QString errorText;
    QString leftOut;
    {
        const Korvel::Core::ScopedFunctionCall run([this] { createExportState(); }, [this] { removeExportState(); });
        TranscodingDialog transcoding(&impl_->state, this);
        if (upload)
            transcoding.setAdditionalInfo(tr("After export your video would be uploaded to social network."));
        transcoding.start(job);
        finished = transcoding.result() == QDialog::Accepted;
        success = transcoding.succeeded();
        errorText = transcoding.errorText();
        leftOut = transcoding.leftOutText();
    }
    if (testing && !success)
        LOG(ERROR) << "Self-test export failed: " << errorText.toStdString();
    if (testing && !leftOut.isEmpty())
        LOG(ERROR) << "Self-test export left files out: " << leftOut.toStdString();
    // A cancelled export leaves the destination as it was before.
    if ((!finished && success) || testing)
        return;
    if (!upload || !success)
        showResultDialog(success, job.outputFile, errorText, leftOut);
    if (!success)
        return;
    if (upload)
        impl_->sharing->upload(job.outputFile);
    QDialog::accept();
}

void ExportDialog::createExportState() {
    impl_->state = State::ExportState<Timeline::Object>();
    const Media::Video* video = this->video();
    const Media::Audio* audio = this->audio();
    const Export::Preset* preset = impl_->presets->preset();
    if ((!video && !audio) || !preset)
        return;
    const Timeline::Object* timeline = this->timeline();
    const Impl::Figures figures = impl_->figures(timeline, video, audio);
    State::ExportState<Timeline::Object>& state = impl_->state;
    state.target = timeline;
    state.quality = impl_->presets->quality();
    state.estimatedSize = figures.highSize();
    state.presetId = preset->id;
    state.formatId = preset->format[Korvel::Conf::IFormatFile::TAG_CONTAINER].GetString();
    state.videoCodecId = preset->video ? codecId(preset->video->codec) : std::string();
    state.audioCodecId = preset->audio ? codecId(preset->audio->codec) : std::string();
    if (impl_->presets->videoExists(video))
        static_cast<Media::Video&>(state.outputVideo) = *video;
    if (impl_->presets->audioExists(audio))
        static_cast<Media::Audio&>(state.outputAudio) = *audio;
    state.outputFile = impl_->outputFile(*preset).toStdString();
    Message::View<State::ExportState<Timeline::Object>>::doAdd(&state, true);
}

void ExportDialog::removeExportState() {
    if (exportStateIsOwned(&impl_->state))
        Message::View<State::ExportState<Timeline::Object>>::doRemove(&impl_->state);
}

void ExportDialog::showResultDialog(bool success, QString outputFile, QString errorDescription,
                                    const QString& additionalInfo) {
    ExportResultDialog dialog(this);
    dialog.setResult(success ? ExportResultDialog::Success : ExportResultDialog::Failure);
    dialog.setErrorDescription(errorDescription, Qt::RichText);
    dialog.setOutputFileName(QFileInfo(outputFile).fileName());
    dialog.setAdditionalInfo(additionalInfo);
    if (dialog.exec() == QDialog::Accepted && dialog.openDirectorySelected())
        Filesystem::showFile(outputFile);
}
