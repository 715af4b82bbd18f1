#include "view/Collection/CategoryItemWidget.h"

#include "view/Collection/CategoryRoles.h"

#include <qtwidgetry/ExtendedLabel.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QVariant>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

void Ui_CategoryItemWidget::setupUi(QFrame* widget) {
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("CategoryItemWidget"));
    widget->resize(449, 45);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    horizontalLayout_2 = new QHBoxLayout(widget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    name = new Korvel::Gui::ExtendedLabel(widget);
    name->setObjectName(QStringLiteral("name"));
    name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    name->setProperty("selected", false);
    horizontalLayout_2->addWidget(name);
    controlsFrame = new QFrame(widget);
    controlsFrame->setObjectName(QStringLiteral("controlsFrame"));
    controlsFrame->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    controlsFrame->setMinimumSize(0, 0);
    controlsFrame->setFrameShape(QFrame::NoFrame);
    controlsFrame->setFrameShadow(QFrame::Raised);
    horizontalLayout = new QHBoxLayout(controlsFrame);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    errorLabel = new QLabel(controlsFrame);
    errorLabel->setObjectName(QStringLiteral("errorLabel"));
    horizontalLayout->addWidget(errorLabel);
    progressLabel = new QLabel(controlsFrame);
    progressLabel->setObjectName(QStringLiteral("progressLabel"));
    progressLabel->setMinimumSize(0, 0);
    progressLabel->setSizeIncrement(0, 0);
    horizontalLayout->addWidget(progressLabel);
    downloadButton = new QToolButton(controlsFrame);
    downloadButton->setObjectName(QStringLiteral("downloadButton"));
    horizontalLayout->addWidget(downloadButton);
    horizontalLayout_2->addWidget(controlsFrame);
    horizontalLayout_2->setStretch(0, 1);
    retranslateUi(widget);
}

void Ui_CategoryItemWidget::retranslateUi(QFrame* widget) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("CategoryItemWidget", text); };
    widget->setWindowTitle(tr("CollectionItemWidget"));
    name->setText(QString());
    errorLabel->setToolTip(tr("Downloading failed"));
    errorLabel->setText(QString());
    progressLabel->setText(QString());
    downloadButton->setToolTip(tr("Click to download current category"));
    downloadButton->setText(QString());
}

CategoryItemWidget::CategoryItemWidget(const QModelIndex& index, QWidget* parent)
    : QFrame(parent), ui_(std::make_unique<Ui_CategoryItemWidget>()), index_(index) {
    ui_->setupUi(this);
    connect(ui_->downloadButton, &QToolButton::clicked, this, [this] { emit downloadRequested(this); });
    ui_->errorLabel->hide();
    ui_->controlsFrame->hide();
    ui_->progressLabel->setMovie(&loadMovie_);
    updateState();
}

CategoryItemWidget::~CategoryItemWidget() = default;

void CategoryItemWidget::updateState() {
    using namespace EditorCollection;
    const bool downloading = index_.data(DownloadingRole).toBool();
    const bool downloadable = index_.data(DownloadableRole).toBool();
    const bool failed = index_.data(DownloadFailedRole).toBool();
    ui_->name->SetOriginalText(index_.data(Qt::DisplayRole).toString());
    ui_->controlsFrame->setVisible(downloadable && selected_);
    ui_->downloadButton->setVisible(!downloading);
    ui_->progressLabel->setVisible(downloading);
    ui_->errorLabel->setVisible(failed);
}

void CategoryItemWidget::setSelected(bool selected) {
    if (selected == selected_)
        return;
    selected_ = selected;
    ui_->name->setProperty("selected", selected);
    style()->unpolish(ui_->name);
    style()->polish(ui_->name);
    if (index_.data(EditorCollection::DownloadableRole).toBool())
        ui_->controlsFrame->setVisible(selected);
}

void CategoryItemWidget::showHoverAnimation(bool hovered) {
    QMovie* movie = hovered ? &selectedLoadMovie_ : &loadMovie_;
    if (ui_->progressLabel->movie() != movie)
        ui_->progressLabel->setMovie(movie);
}

QString CategoryItemWidget::loadGif() const { return loadMovie_.fileName(); }

void CategoryItemWidget::setLoadGif(const QString& file) {
    loadMovie_.setFileName(file);
    loadMovie_.start();
}

QString CategoryItemWidget::selectedLoadGif() const { return selectedLoadMovie_.fileName(); }

void CategoryItemWidget::setSelectedLoadGif(const QString& file) {
    selectedLoadMovie_.setFileName(file);
    selectedLoadMovie_.start();
}

void CategoryItemWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        ui_->retranslateUi(this);
    QFrame::changeEvent(event);
}
