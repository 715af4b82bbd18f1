#include "dialogs/AuthWidget.h"

#include <sharelink/Ability.h>
#include <sharelink/WebAddress.h>

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace Korvel::Social {

namespace {

template <class T>
T* named(QWidget* parent, const char* name) {
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

struct AuthWidget::Impl {
    QLabel* networkLogo = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* loginPage = nullptr;
    QWidget* logoutPage = nullptr;
    QToolButton* loginButton = nullptr;
    QToolButton* logoutButton = nullptr;
    QLabel* statusLabel = nullptr;

    Ability::Auth* authorizer = nullptr;
    // Set when the authorizer is a Qt object, so that its end is seen.
    QPointer<QObject> guard;
    bool guarded = false;
    QString name;
    QUrl address;
    QSet<qint64> pending;

    Ability::Auth* live() const { return guarded && !guard ? nullptr : authorizer; }

    void build(AuthWidget* widget) {
        widget->setObjectName(QStringLiteral("AuthWidget"));
        widget->resize(331, 71);
        widget->setWindowTitle(AuthWidget::tr("Form"));
        auto* root = new QVBoxLayout(widget);
        root->setObjectName(QStringLiteral("verticalLayout_3"));
        root->setSpacing(14);
        auto* row = new QHBoxLayout();
        row->setObjectName(QStringLiteral("horizontalLayout"));
        row->setSpacing(16);
        root->addLayout(row);
        networkLogo = named<QLabel>(widget, "networkLogo");
        row->addWidget(networkLogo);
        stackedWidget = named<QStackedWidget>(widget, "stackedWidget");
        loginPage = named<QWidget>(stackedWidget, "loginPage");
        loginButton = named<QToolButton>(loginPage, "loginButton");
        (new QHBoxLayout(loginPage))->addWidget(loginButton);
        logoutPage = named<QWidget>(stackedWidget, "logoutPage");
        logoutButton = named<QToolButton>(logoutPage, "logoutButton");
        (new QHBoxLayout(logoutPage))->addWidget(logoutButton);
        stackedWidget->addWidget(loginPage);
        stackedWidget->addWidget(logoutPage);
        stackedWidget->setCurrentWidget(logoutPage);
        row->addWidget(stackedWidget);
        row->addStretch();
        statusLabel = named<QLabel>(widget, "statusLabel");
        statusLabel->setTextFormat(Qt::RichText);
        statusLabel->setOpenExternalLinks(true);
        statusLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        root->addWidget(statusLabel);
        loginButton->setText(AuthWidget::tr("Login"));
        logoutButton->setText(AuthWidget::tr("Logout"));
    }
};

AuthWidget::AuthWidget(QWidget* parent) : QWidget(parent), impl_(std::make_unique<Impl>()) {
    impl_->build(this);
    connect(impl_->loginButton, &QToolButton::clicked, this, &AuthWidget::login);
    connect(impl_->logoutButton, &QToolButton::clicked, this, &AuthWidget::logout);
}

AuthWidget::~AuthWidget() {
    if (Ability::Auth* authorizer = impl_->live())
        for (qint64 id : impl_->pending)
            authorizer->cancel(id);
}

void AuthWidget::setAuthorizer(Ability::Auth* authorizer) {
    impl_->authorizer = authorizer;
    impl_->guard = dynamic_cast<QObject*>(authorizer);
    impl_->guarded = impl_->guard;
    updateUi();
}

void AuthWidget::updateUi() {
    Ability::Auth* authorizer = impl_->live();
    if (!authorizer)
        return;
    const bool signedIn = authorizer->loggedIn();
    impl_->stackedWidget->setCurrentWidget(signedIn ? impl_->logoutPage : impl_->loginPage);
    impl_->statusLabel->setVisible(signedIn);
    impl_->networkLogo->setEnabled(signedIn);
    impl_->name.clear();
    impl_->address.clear();
    if (signedIn) {
        impl_->pending << authorizer->requestUserName(this, [this](qint64 id, RequestResult result, const QString& name) {
            impl_->pending.remove(id);
            if (result != Success)
                return;
            impl_->name = name;
            updateStatus();
        });
        impl_->pending << authorizer->requestUserUrl(this, [this](qint64 id, RequestResult result, const QUrl& address) {
            impl_->pending.remove(id);
            if (result != Success)
                return;
            impl_->address = address;
            updateStatus();
        });
    }
    update();
}

void AuthWidget::updateStatus() {
    const QUrl& address = impl_->address;
    if (impl_->name.isEmpty() || !isWebAddress(address))
        return;
    // Both come from the service: the address is quoted and both escaped.
    const QString link = QLatin1Char('"') + address.toString(QUrl::FullyEncoded).toHtmlEscaped() + QLatin1Char('"');
    impl_->statusLabel->setText(tr("You logged in as <a href=%1>%2</a>").arg(link, impl_->name.toHtmlEscaped()));
}

void AuthWidget::login() {
    Ability::Auth* authorizer = impl_->live();
    if (!authorizer)
        return;
    // A new try clears the reason of the last one.
    if (!authorizer->loggedIn())
        impl_->statusLabel->hide();
    impl_->pending << authorizer->signIn({}, this, [this](qint64 id, RequestResult result) {
        updateUi();
        impl_->pending.remove(id);
        Ability::Auth* authorizer = impl_->live();
        if (result != Failure || !authorizer)
            return;
        // Why, in place of the account line.
        impl_->statusLabel->setText(authorizer->signInError().toHtmlEscaped());
        impl_->statusLabel->setVisible(true);
    });
}

void AuthWidget::logout() {
    Ability::Auth* authorizer = impl_->live();
    if (!authorizer)
        return;
    authorizer->signOut();
    updateUi();
}

}  // namespace Korvel::Social
