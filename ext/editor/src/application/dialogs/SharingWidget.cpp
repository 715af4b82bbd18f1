#include "dialogs/SharingWidget.h"

#include "dialogs/WidgetProxy.h"

#include <SocialIntegration/SocialIntegration.h>
#include <settings/Customization.h>
#include <settings/FileDialogs.h>
#include <settings/Filesystem.h>
#include <view/Export/ExportResultDialog.h>
#include <view/Export/ProgressDialog.h>
#include <widgets/KComboBox.h>

#include <appshell/AlertBox.h>
#include <qtaids/WidgetStyle.h>
#include <sharelink/WebAddress.h>
#include <sharelink/YoutubeProtocol.h>

#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Korvel::Social::RequestResult;
using Korvel::Social::YoutubeProtocol;

namespace {

template <class T>
T* named(QWidget* parent, const char* name) {
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

void fill(QComboBox* box, const Korvel::Social::Ability::VideoSharing::Field& field) {
    box->clear();
    for (const auto& [value, label] : field.options)
        box->addItem(label, value);
    box->setCurrentIndex(box->findData(field.defaultValue));
}

}  // namespace

struct SharingWidget::Impl {
    // The form.
    QLabel* userPic = nullptr;
    QLabel* login = nullptr;
    QLabel* userName = nullptr;
    QLabel* logout = nullptr;
    QLabel* labelTitle = nullptr;
    QLineEdit* title = nullptr;
    QLabel* labelResolution = nullptr;
    KComboBox* preset = nullptr;
    QLabel* labelTags = nullptr;
    QLineEdit* tags = nullptr;
    QLabel* labelCategory = nullptr;
    KComboBox* category = nullptr;
    QLabel* labelDescription = nullptr;
    QPlainTextEdit* description = nullptr;
    QLabel* labelPrivacy = nullptr;
    KComboBox* privacy = nullptr;
    QLabel* error = nullptr;
    QLabel* labelPath = nullptr;
    KComboBox* path = nullptr;
    QPushButton* browse = nullptr;
    QGroupBox* resolutionGroupBox = nullptr;
    QLabel* settings = nullptr;
    QGroupBox* estimatedSizeGroupBox = nullptr;
    QLabel* fileSize = nullptr;
    QGroupBox* durationGroupBox = nullptr;
    QLabel* duration = nullptr;
    QPushButton* exportButton = nullptr;

    QPointer<YoutubeProtocol> protocol;
    QSet<qint64> pending;
    QMap<qint64, QString> uploads;
    QPixmap noUserPicture;

    void build(SharingWidget* widget);
    void retranslateUi();
};

void SharingWidget::Impl::build(SharingWidget* widget) {
    widget->setObjectName(QStringLiteral("SharingWidget"));
    widget->resize(871, 471);
    auto* root = new QVBoxLayout(widget);
    root->setObjectName(QStringLiteral("verticalLayout_4"));
    root->setSpacing(24);
    root->setContentsMargins(32, 24, 24, 24);

    auto* user = new QHBoxLayout();
    user->setObjectName(QStringLiteral("horizontalLayout"));
    user->setSpacing(0);
    userPic = named<QLabel>(widget, "userPic");
    userPic->setAutoFillBackground(false);
    userPic->setFixedSize(48, 48);
    user->addWidget(userPic);
    auto* userFrame = named<QFrame>(widget, "userFrame");
    auto* userLayout = new QVBoxLayout(userFrame);
    userLayout->setObjectName(QStringLiteral("userLayout"));
    userLayout->addStretch();
    auto* names = new QHBoxLayout();
    names->setObjectName(QStringLiteral("horizontalLayout_3"));
    login = named<QLabel>(userFrame, "login");
    userName = named<QLabel>(userFrame, "userName");
    userName->setTextFormat(Qt::PlainText);
    logout = named<QLabel>(userFrame, "logout");
    for (QLabel* link : {login, logout})
        link->setTextFormat(Qt::RichText);
    names->addWidget(login);
    names->addWidget(userName);
    names->addWidget(logout);
    names->addStretch();
    userLayout->addLayout(names);
    userLayout->addStretch();
    user->addWidget(userFrame);
    root->addLayout(user);

    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(24);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    labelTitle = named<QLabel>(widget, "labelTitle");
    title = named<QLineEdit>(widget, "title");
    labelResolution = named<QLabel>(widget, "labelResolution");
    preset = named<KComboBox>(widget, "preset");
    labelTags = named<QLabel>(widget, "labelTags");
    tags = named<QLineEdit>(widget, "tags");
    labelCategory = named<QLabel>(widget, "labelCategory");
    category = named<KComboBox>(widget, "category");
    labelDescription = named<QLabel>(widget, "labelDescription");
    description = named<QPlainTextEdit>(widget, "description");
    description->setMaximumHeight(88);
    labelPrivacy = named<QLabel>(widget, "labelPrivacy");
    privacy = named<KComboBox>(widget, "privacy");
    error = named<QLabel>(widget, "error");
    error->setTextFormat(Qt::PlainText);
    error->setIndent(0);
    labelPath = named<QLabel>(widget, "labelPath");
    path = named<KComboBox>(widget, "path");
    path->setEditable(true);
    path->setMinimumWidth(140);
    path->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    path->setMinimumContentsLength(120);
    path->setProperty("widePopupEnabled", true);
    browse = named<QPushButton>(widget, "browse");
    grid->addWidget(labelTitle, 0, 0);
    grid->addWidget(title, 0, 1);
    grid->addWidget(labelResolution, 0, 2);
    grid->addWidget(preset, 0, 3);
    grid->addWidget(labelTags, 1, 0);
    grid->addWidget(tags, 1, 1);
    grid->addWidget(labelCategory, 1, 2);
    grid->addWidget(category, 1, 3);
    grid->addWidget(labelDescription, 2, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(description, 2, 1);
    grid->addWidget(labelPrivacy, 2, 2, Qt::AlignLeft | Qt::AlignTop);
    auto* privacyColumn = new QVBoxLayout();
    privacyColumn->setObjectName(QStringLiteral("verticalLayout_2"));
    privacyColumn->addWidget(privacy);
    privacyColumn->addStretch();
    grid->addLayout(privacyColumn, 2, 3);
    grid->addWidget(error, 3, 0, 1, 4);
    grid->addWidget(labelPath, 4, 0);
    auto* pathRow = new QHBoxLayout();
    pathRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    pathRow->setSpacing(16);
    pathRow->addWidget(path, 1);
    pathRow->addWidget(browse);
    grid->addLayout(pathRow, 4, 1, 1, 3);
    root->addLayout(grid, 1);

    auto* bottom = new QGridLayout();
    bottom->setObjectName(QStringLiteral("gridLayout_2"));
    bottom->setVerticalSpacing(0);
    bottom->setRowStretch(0, 1);
    bottom->setColumnStretch(0, 1);
    auto* figures = new QHBoxLayout();
    figures->setObjectName(QStringLiteral("horizontalLayout_4"));
    const auto group = [&](const char* name, const char* labelName, QLabel*& label) {
        auto* box = named<QGroupBox>(widget, name);
        label = named<QLabel>(box, labelName);
        label->setAlignment(Qt::AlignCenter);
        (new QVBoxLayout(box))->addWidget(label);
        figures->addWidget(box);
        return box;
    };
    resolutionGroupBox = group("resolutionGroupBox", "settings", settings);
    estimatedSizeGroupBox = group("estimatedSizeGroupBox", "fileSize", fileSize);
    durationGroupBox = group("durationGroupBox", "duration", duration);
    bottom->addLayout(figures, 0, 0);
    auto* exportColumn = new QVBoxLayout();
    exportColumn->setObjectName(QStringLiteral("verticalLayout"));
    exportColumn->addStretch();
    exportButton = named<QPushButton>(widget, "exportButton");
    exportButton->setAutoDefault(true);
    exportColumn->addWidget(exportButton);
    bottom->addLayout(exportColumn, 0, 1);
    root->addLayout(bottom);
    retranslateUi();
}

void SharingWidget::Impl::retranslateUi() {
    login->setText(SharingWidget::tr("<a href=\"#\">Sign In</a>"));
    logout->setText(SharingWidget::tr("<a href=\"#\"> Sign Out</a>"));
    labelTitle->setText(SharingWidget::tr("Title:"));
    labelResolution->setText(SharingWidget::tr("Resolution:"));
    labelTags->setText(SharingWidget::tr("Tags:"));
    labelCategory->setText(SharingWidget::tr("Category:"));
    labelDescription->setText(SharingWidget::tr("Description:"));
    labelPrivacy->setText(SharingWidget::tr("Privacy:"));
    labelPath->setText(SharingWidget::tr("Save to:"));
    browse->setText(SharingWidget::tr("Browse"));
    resolutionGroupBox->setTitle(SharingWidget::tr("Resolution"));
    estimatedSizeGroupBox->setTitle(SharingWidget::tr("Estimated size"));
    durationGroupBox->setTitle(SharingWidget::tr("Duration"));
    duration->clear();
}

SharingWidget::SharingWidget(QWidget* parent) : QWidget(parent), impl_(std::make_unique<Impl>()) {
    impl_->protocol = SocialIntegration::yotubeProtocol();
    impl_->build(this);
    impl_->description->setPlainText(tr("Created with %1").arg(Customization::productFullNameLocalized()) +
                                     QLatin1Char('\n') + Customization::homepageYoutubeLocalized());
    impl_->tags->setText(
        tr("%1, %2").arg(Customization::organizationName().toLower(), Customization::productFullName().toLower()));
    connect(impl_->browse, &QPushButton::clicked, this, [this] {
        const QString folder = Filesystem::browseDirectory(impl_->path->currentText());
        if (!folder.isEmpty())
            impl_->path->setEditText(folder);
    });
    connect(impl_->logout, &QLabel::linkActivated, this, [this] { signOut(); });
    connect(impl_->login, &QLabel::linkActivated, this, [this] { signIn(); });
    connect(impl_->exportButton, &QPushButton::clicked, this, &SharingWidget::exportClicked);
    Korvel::Util::ApplyWidgetStyle(impl_->exportButton, QStringLiteral("activeButton"), "styleHint");
    retranslate();
    refresh();
}

SharingWidget::~SharingWidget() {
    if (impl_->protocol)
        for (qint64 id : impl_->pending)
            impl_->protocol->cancel(id);
}

void SharingWidget::provideFilenameLineEdit(QLineEdit* edit) {
    (new WidgetProxy<QLineEdit>(edit, impl_->title))->makeProxy();
}

void SharingWidget::providePresetModel(QAbstractItemModel* model, QItemSelectionModel* selection) {
    impl_->preset->setModel(model);
    connect(selection, &QItemSelectionModel::currentRowChanged, impl_->preset,
            [this](const QModelIndex& current) { impl_->preset->setCurrentIndex(current.row()); });
    connect(impl_->preset, qOverload<int>(&QComboBox::activated), selection, [model, selection](int row) {
        selection->setCurrentIndex(model->index(row, 0), QItemSelectionModel::ClearAndSelect);
    });
    impl_->preset->setCurrentIndex(selection->currentIndex().row());
}

void SharingWidget::providePathCombobox(QComboBox* box) {
    (new WidgetProxy<QComboBox>(box, impl_->path))->makeProxy();
}

void SharingWidget::refresh() {
    YoutubeProtocol* protocol = impl_->protocol;
    const bool signedIn = protocol && protocol->loggedIn();
    impl_->login->setVisible(!signedIn);
    impl_->logout->setVisible(signedIn);
    if (signedIn) {
        impl_->pending << protocol->requestUserPicture(this, [this](qint64 id, RequestResult result, const QPixmap& picture) {
            impl_->pending.remove(id);
            if (result == Korvel::Social::Success)
                setUserPic(picture);
        });
        impl_->pending << protocol->requestUserName(this, [this](qint64 id, RequestResult result, const QString& name) {
            impl_->pending.remove(id);
            if (result == Korvel::Social::Success)
                impl_->userName->setText(name);
        });
    } else {
        setUserPic(impl_->noUserPicture);
        impl_->userName->setText(tr("- sign in to upload videos"));
    }
    if (!protocol)
        return;
    const auto fields = protocol->videoFields();
    fill(impl_->category, fields.value(YoutubeProtocol::FIELD_CATEGORY_ID));
    fill(impl_->privacy, fields.value(YoutubeProtocol::FIELD_PRIVACY));
}

void SharingWidget::displaySettings(const QString& text) { impl_->settings->setText(text); }

void SharingWidget::displayFileSize(const QString& text) { impl_->fileSize->setText(text); }

void SharingWidget::displayDuration(const QString& text) { impl_->duration->setText(text); }

void SharingWidget::displayError(const QString& text) { impl_->error->setText(text); }

bool SharingWidget::loggedIn() const { return impl_->protocol && impl_->protocol->loggedIn(); }

bool SharingWidget::accepted() {
    if (loggedIn())
        return true;
    const QString service = impl_->protocol ? impl_->protocol->serviceName() : QString();
    QPointer<Korvel::App::AlertBox> box = new Korvel::App::AlertBox(
        2, tr("Authorization"),
        tr("Would you like to upload your video to %1?\nIf not your video will be saved to disk only.").arg(service),
        QMessageBox::Ok | QMessageBox::No | QMessageBox::Close, this, Qt::Dialog);
    box->button(QMessageBox::Ok)->setText(tr("Yes, authorize"));
    box->button(QMessageBox::No)->setText(tr("Continue without authorization"));
    box->button(QMessageBox::Close)->hide();
    box->setEscapeButton(QMessageBox::Close);
    box->setProperty("styleHint", QStringLiteral("sharing-login-dialog"));
    // The sign-in's answer can come after the question is over; a failed
    // one is tried again on the next Ok.
    const auto request = std::make_shared<qint64>(-1);
    const auto done = std::make_shared<bool>(false);
    bool answer = false;
    for (;;) {
        const QMessageBox::StandardButton pressed = box->Exec();
        if (pressed != QMessageBox::Ok && *request >= 0 && impl_->protocol)
            impl_->protocol->cancel(*request);
        if (pressed == QMessageBox::No) {
            answer = true;
            break;
        }
        if (pressed != QMessageBox::Ok) {
            answer = false;
            break;
        }
        if (loggedIn() || *done) {
            answer = true;
            break;
        }
        if (*request < 0 && impl_->protocol) {
            if (box)
                box->setInformativeText(QString());
            *request = impl_->protocol->signIn({}, this, [this, box, done, request](qint64 id, RequestResult result) {
                if (result == Korvel::Social::Success) {
                    *done = true;
                    if (box)
                        box->button(QMessageBox::Ok)->click();
                } else if (*request == id) {
                    *request = -1;
                    if (box && impl_->protocol)
                        box->setInformativeText(impl_->protocol->signInError());
                }
                impl_->pending.remove(id);
                refresh();
            });
            impl_->pending << *request;
        }
    }
    delete box.data();
    return answer;
}

void SharingWidget::upload(const QString& path) {
    YoutubeProtocol* protocol = impl_->protocol;
    if (!protocol || !protocol->loggedIn())
        return;
    const QMap<QString, QString> fields{
        {YoutubeProtocol::FIELD_TITLE, impl_->title->text()},
        {YoutubeProtocol::FIELD_DESCRIPTION, impl_->description->toPlainText()},
        {YoutubeProtocol::FIELD_TAGS, impl_->tags->text()},
        {YoutubeProtocol::FIELD_CATEGORY_ID, impl_->category->currentData().toString()},
        {YoutubeProtocol::FIELD_PRIVACY, impl_->privacy->currentData().toString()}};
    QEventLoop loop;
    QPointer<ProgressDialog> progress = new ProgressDialog(this);
    progress->setMinimum(0);
    progress->setMaximum(100);
    progress->setValue(0);
    progress->setModal(true);
    progress->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    progress->setProperty("blockSpontaneousActivityFlag", true);
    progress->setWindowTitle(tr("Uploading video"));
    const auto finished = [this, progress, &loop](qint64 id, RequestResult result, const QUrl& video) {
        if (progress) {
            progress->disconnect(this);
            progress->close();
        }
        QTimer::singleShot(0, this, [this, id, result, video, &loop] {
            impl_->pending.remove(id);
            const QString file = impl_->uploads.value(id);
            const bool uploaded = result == Korvel::Social::Success && Korvel::Social::isWebAddress(video);
            ExportResultDialog report(parentWidget());
            report.setResult(uploaded ? ExportResultDialog::Success : ExportResultDialog::Failure);
            report.setOutputFileName(QFileInfo(file).fileName());
            if (uploaded)
                report.setAdditionalInfo(tr("Your video was successcully <a href=\"%1\">uploaded</a>.")
                                             .arg(video.toString(QUrl::FullyEncoded).toHtmlEscaped()));
            else
                report.setErrorDescription(
                    tr("Your video was saved to \"%1\", but uploading failed.").arg(QDir::toNativeSeparators(file)));
            if (report.exec() == QDialog::Accepted && report.openDirectorySelected())
                Filesystem::showFile(file);
            impl_->uploads.remove(id);
            loop.quit();
        });
    };
    const auto advanced = [this, progress](qint64, int percent) {
        if (!progress)
            return;
        progress->setValue(percent);
        progress->setLabelText(tr("Uploading video: %1 percents").arg(percent));
    };
    const qint64 id = protocol->upload(path, fields, this, finished, advanced);
    if (id < 0) {
        delete progress.data();
        return;
    }
    progress->show();
    connect(progress, &ProgressDialog::canceled, this, [this, id] {
        if (impl_->protocol)
            impl_->protocol->cancel(id);
    });
    impl_->uploads.insert(id, path);
    impl_->pending << id;
    loop.exec();
    delete progress.data();
}

QPixmap SharingWidget::noAuthenticatedPixmap() const { return impl_->noUserPicture; }

void SharingWidget::setNoAuthenticatedPixmap(const QPixmap& picture) { impl_->noUserPicture = picture; }

void SharingWidget::retranslate() {
    impl_->exportButton->setToolTip(tr("Start saving the project"));
    impl_->exportButton->setText(tr("Export"));
}

void SharingWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        impl_->retranslateUi();
        refresh();
        retranslate();
    }
}

void SharingWidget::signIn() {
    YoutubeProtocol* protocol = impl_->protocol;
    if (!protocol || protocol->loggedIn())
        return;
    displayError(QString());
    impl_->pending << protocol->signIn({}, this, [this](qint64 id, RequestResult result) {
        impl_->pending.remove(id);
        refresh();
        if (result == Korvel::Social::Failure && impl_->protocol)
            displayError(impl_->protocol->signInError());
    });
}

void SharingWidget::signOut() {
    YoutubeProtocol* protocol = impl_->protocol;
    if (!protocol || !protocol->loggedIn())
        return;
    protocol->signOut();
    refresh();
}

void SharingWidget::setUserPic(const QPixmap& picture) {
    const QSize size = impl_->userPic->size();
    QPixmap shown(size);
    shown.fill(Qt::transparent);
    if (!picture.isNull()) {
        QPainter painter(&shown);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        painter.drawRect(shown.rect());
    }
    impl_->userPic->setPixmap(shown);
}
