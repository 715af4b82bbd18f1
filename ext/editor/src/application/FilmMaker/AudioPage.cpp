#include "FilmMaker/AudioPage.h"

#include "FilmMaker/AddedAudioImpl.h"
#include "FilmMaker/PlaybackController.h"
#include "FilmMaker/ThemeAudioImpl.h"

#include <view/Wizards/FilmMaker/SimpleAudioListModel.h>

#include <interface/CompositionProvider/Registrator.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Statistics/Messages.h>
#include <interface/Timeline/Clip.h>
#include <interface/Types/String.h>
#include <settings/FileDialogs.h>
#include <settings/Filesystem.h>
#include <settings/MimeUtils.h>

#include <appshell/Application.h>
#include <appshell/ILookAndFeelManager.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QMovie>
#include <QtGui/QPixmap>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <functional>
#include <utility>

namespace FilmMaker {

namespace {

// Publishes one usage event of the film maker's music under the agent name.
void reportMusicAdded(const char* agent, Statistics::FilmMakerAddingMethod method, const QString& category = QString(),
                      const QString& music = QString()) {
    struct Helper : PubSub::Publisher<Statistics::FileAddedInFilmMakerNotification> {
        explicit Helper(const char* name) : PubSub::Agent(name) {}
    } const helper(agent);
    PubSub::publish(Statistics::FileAddedInFilmMakerNotification(Statistics::FileType::Music, method, category, music));
}

// Runs its callback when the watched widget is clicked.
class ClickHandler : public QObject {
public:
    ClickHandler(QObject* parent, std::function<void()> callback) : QObject(parent), callback_(std::move(callback)) {}

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            callback_();
            reportMusicAdded("AudioPage::StatisticsHelper", Statistics::FilmMakerAddingMethod::MusicWindow);
        }
        return QObject::eventFilter(object, event);
    }

private:
    std::function<void()> callback_;
};

QGridLayout* grid(QWidget* parent, const char* name) {
    auto* layout = new QGridLayout(parent);
    layout->setObjectName(QString::fromLatin1(name));
    return layout;
}

template <class W>
W* widget(QWidget* parent, const char* name) {
    auto* made = new W(parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

}  // namespace

void Ui_AudioPage::setupUi(QWidget* page) {
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("AudioPage"));
    page->resize(900, 617);
    gridLayout = grid(page, "gridLayout");
    gridLayout->setHorizontalSpacing(0);
    gridLayout->setVerticalSpacing(16);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    addAudioButton = widget<QToolButton>(page, "addAudioButton");
    addAudioButton->setProperty("statisticsEvent", QStringLiteral("WU_MUSIC_ADD_CLICKED"));
    horizontalLayout->addWidget(addAudioButton);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    gridLayout->addLayout(horizontalLayout, 0, 0, 1, 3);

    contentFrame = widget<QFrame>(page, "contentFrame");
    contentFrame->setMinimumSize(50, 50);
    horizontalLayout_2 = new QHBoxLayout(contentFrame);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);

    themedStackedWidget = widget<QStackedWidget>(contentFrame, "themedStackedWidget");
    themeListPage = widget<QWidget>(nullptr, "themeListPage");
    gridLayout_4 = grid(themeListPage, "gridLayout_4");
    gridLayout_4->setSpacing(0);
    scrollArea = widget<QScrollArea>(themeListPage, "scrollArea");
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setLineWidth(0);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollArea->setAlignment(Qt::AlignJustify | Qt::AlignTop);
    scrollAreaWidgetContents = widget<QWidget>(nullptr, "scrollAreaWidgetContents");
    scrollAreaWidgetContents->setAutoFillBackground(true);
    gridLayout_6 = grid(scrollAreaWidgetContents, "gridLayout_6");
    gridLayout_6->setSpacing(0);
    themeListView = widget<QListView>(scrollAreaWidgetContents, "themeListView");
    themeListView->setFrameShape(QFrame::NoFrame);
    themeListView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    themeListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    themeListView->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    themeListView->setSelectionMode(QAbstractItemView::NoSelection);
    themeListView->setResizeMode(QListView::Adjust);
    gridLayout_6->addWidget(themeListView, 1, 0, 1, 1);
    gridLayout_6->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0, 1, 1);
    scrollArea->setWidget(scrollAreaWidgetContents);
    gridLayout_4->addWidget(scrollArea, 0, 0, 1, 1);
    themedStackedWidget->addWidget(themeListPage);
    loaderPage = widget<QWidget>(nullptr, "loaderPage");
    gridLayout_5 = grid(loaderPage, "gridLayout_5");
    loader = widget<QLabel>(loaderPage, "loader");
    loader->setAlignment(Qt::AlignCenter);
    gridLayout_5->addWidget(loader, 0, 0, 1, 1);
    themedStackedWidget->addWidget(loaderPage);
    horizontalLayout_2->addWidget(themedStackedWidget);

    stackedWidget = widget<QStackedWidget>(contentFrame, "stackedWidget");
    listPage = widget<QWidget>(nullptr, "listPage");
    gridLayout_2 = grid(listPage, "gridLayout_2");
    audioListView = widget<QListView>(listPage, "audioListView");
    audioListView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    audioListView->setMinimumSize(0, 100);
    audioListView->setFrameShape(QFrame::NoFrame);
    audioListView->setDragEnabled(true);
    audioListView->setDragDropMode(QAbstractItemView::DragDrop);
    audioListView->setDefaultDropAction(Qt::CopyAction);
    audioListView->setSelectionMode(QAbstractItemView::NoSelection);
    audioListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    audioListView->setResizeMode(QListView::Adjust);
    gridLayout_2->addWidget(audioListView, 0, 0, 1, 1);
    stackedWidget->addWidget(listPage);
    invitationPage = widget<QWidget>(nullptr, "invitationPage");
    gridLayout_3 = grid(invitationPage, "gridLayout_3");
    invitation = widget<QLabel>(invitationPage, "invitation");
    invitation->setAlignment(Qt::AlignCenter);
    invitation->setCursor(Qt::PointingHandCursor);
    gridLayout_3->addWidget(invitation, 0, 0, 1, 1);
    stackedWidget->addWidget(invitationPage);
    horizontalLayout_2->addWidget(stackedWidget);
    gridLayout->addWidget(contentFrame, 1, 0, 1, 1);
    retranslateUi(page);
}

void Ui_AudioPage::retranslateUi(QWidget* page) {
    page->setWindowTitle(QCoreApplication::translate("AudioPage", "Form"));
    addAudioButton->setText(QCoreApplication::translate("AudioPage", "+ Audio"));
    addAudioButton->setToolTip(QCoreApplication::translate("AudioPage", "Add music from an audio file."));
}

DndFilter::DndFilter(const QSet<QString>& extensions, QObject* parent) : QObject(parent), extensions_(extensions) {}

bool DndFilter::eventFilter(QObject* object, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        drag->ignore();
        if (MimeUtils::isMimeDataContainsSupportedFile(drag->mimeData(), extensions_, true)) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        }
        break;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        drop->ignore();
        if (MimeUtils::isMimeDataContainsSupportedFile(drop->mimeData(), extensions_, true))
            drop->accept();
        emit dropped(MimeUtils::extractFiles(drop->mimeData(), extensions_));
        reportMusicAdded("DndFilter::StatisticsHelper", Statistics::FilmMakerAddingMethod::DragAndDrop);
        break;
    }
    default: break;
    }
    return QObject::eventFilter(object, event);
}

AudioPage::AudioPage(QWidget* parent)
    : AbstractPage(parent),
      ui(std::make_unique<Ui_AudioPage>()),
      playbackController(std::make_unique<PlaybackController>()),
      loaderMovie(std::make_unique<QMovie>()) {
    ui->setupUi(this);
    ui->themedStackedWidget->setCurrentWidget(ui->loaderPage);
    themeAudio = std::make_unique<ThemeAudioImpl>(*this);
    addedAudio = std::make_unique<AddedAudioImpl>(*this);
    connect(ui->addAudioButton, &QToolButton::clicked, this, &AudioPage::addAction);
    ui->invitation->installEventFilter(new ClickHandler(this, [this] { addAction(); }));
    ui->stackedWidget->setCurrentWidget(ui->invitationPage);
    ui->stackedWidget->setAcceptDrops(true);
    QSet<QString> extensions;
    for (const QString& pattern : Filesystem::musicExtensions())
        extensions.insert(pattern);
    auto* filter = new DndFilter(extensions, this);
    connect(filter, &DndFilter::dropped, this, [this](const QStringList& files) { addedAudio->addFiles(files); });
    ui->stackedWidget->installEventFilter(filter);
    ui->audioListView->installEventFilter(filter);
    connect(playbackController.get(), &PlaybackController::playbackTimeChanged, this, &AudioPage::itemPlaybackChanged);
    connect(playbackController.get(), &PlaybackController::stopped, this, &AudioPage::itemPlaybackStopped);
    CompositionProviderRegistrator(playbackController.get(), false);
}

// The controller stops before the lists whose clips it may play go.
AudioPage::~AudioPage() = default;

void AudioPage::setTimeline(const Timeline::Object* timeline) { addedAudio->observe(timeline); }

SimpleAudioListModel* AudioPage::addedModel() const { return addedAudio->model(); }

void AudioPage::setDndInvitationPixmapPath(const QString& path) {
    dndInvitationPixmapPath_ = path;
    updateInvitation();
}

QString AudioPage::loaderGifPath() const { return loaderMovie->fileName(); }

void AudioPage::setLoaderGifPath(const QString& path) {
    loaderMovie->setFileName(path);
    ui->loader->setMovie(loaderMovie.get());
    loaderMovie->start();
}

void AudioPage::updateInvitation() {
    QString locale;
    if (const auto lookAndFeel = Korvel::App::Application::instance().GetLookAndFeel())
        locale = QString::fromStdString(lookAndFeel->GetCurrentLocale());
    ui->invitation->setPixmap(QPixmap(dndInvitationPixmapPath_.arg(locale)));
}

void AudioPage::addAction() {
    playbackController->stop();
    addedAudio->addFiles(Filesystem::openFiles(Filesystem::AudioKind));
}

void AudioPage::handleIndex(const QModelIndex& index, SimpleAudioListModel* model, const QVector<int>& roles) {
    using Description = SimpleAudioListModel::Description;
    const int row = index.row();
    if (row < 0 || row >= model->rowCount())
        return;
    for (const int role : roles) {
        // Each reaction may change the rows; read the row afresh.
        if (row >= model->rowCount())
            return;
        const Description item = model->item(row);
        switch (role) {
        case SimpleAudioListModel::PositionRole: playbackController->setPlayingPosition(item.position); break;
        case SimpleAudioListModel::ThrowOverRole:
            playbackController->stop();
            addedAudio->addFiles({item.path});
            reportMusicAdded("AudioPage::StatisticsHelper", Statistics::FilmMakerAddingMethod::SampleTrack,
                             item.category, item.clip && item.clip->name ? QString(*item.clip->name) : QString());
            break;
        case SimpleAudioListModel::PlayingStateRole:
            if (item.state == Description::PlayRequested) {
                // The old item hears of its stop before the list changes.
                playbackController->stop();
                playingModel = model;
                playbackController->play(item.clip, item.position);
            } else if (item.state == Description::StopRequested) {
                playbackController->stop();
            }
            break;
        default: break;
        }
    }
}

void AudioPage::itemPlaybackChanged(const Timeline::Clip* clip, long long position, long long duration) {
    if (!playingModel)
        return;
    const int row = playingModel->rowOf(clip);
    if (row < 0)
        return;
    const QModelIndex index = playingModel->index(row, 0);
    if (position == duration) {
        playingModel->setData(index, static_cast<int>(SimpleAudioListModel::Description::Stopped),
                              SimpleAudioListModel::PlayingStateRole);
        playingModel->setData(index, QVariant::fromValue<qint64>(0), SimpleAudioListModel::PositionRole);
        return;
    }
    playingModel->setData(index, static_cast<int>(SimpleAudioListModel::Description::Playing),
                          SimpleAudioListModel::PlayingStateRole);
    playingModel->setData(index, QVariant::fromValue<qint64>(duration), SimpleAudioListModel::DurationRole);
    playingModel->setData(index, QVariant::fromValue<qint64>(position), SimpleAudioListModel::PositionRole);
}

void AudioPage::itemPlaybackStopped(const Timeline::Clip* clip) {
    if (!clip || !playingModel)
        return;
    const int row = playingModel->rowOf(clip);
    if (row < 0)
        return;
    const bool blocked = playbackController->blockSignals(true);
    playingModel->setData(playingModel->index(row, 0), static_cast<int>(SimpleAudioListModel::Description::Stopped),
                          SimpleAudioListModel::PlayingStateRole);
    playbackController->blockSignals(blocked);
}

void AudioPage::showEvent(QShowEvent* event) {
    emit durationTextChangeRequested(addedAudio->totalDuration());
    AbstractPage::showEvent(event);
}

void AudioPage::hideEvent(QHideEvent* event) {
    playbackController->stop();
    AbstractPage::hideEvent(event);
}

void AudioPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        updateInvitation();
    }
    AbstractPage::changeEvent(event);
}

}  // namespace FilmMaker
