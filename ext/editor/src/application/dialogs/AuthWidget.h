#pragma once

#include <QtWidgets/QWidget>

#include <memory>

namespace Korvel::Social {

namespace Ability {
class Auth;
}

// Signs the user in to and out of the video-hosting account and shows the
// account: a logo, Login or Logout, and "You logged in as" with a link to
// the account's page once its name and address have arrived. Pending
// requests are cancelled when the widget goes; their answers never reach
// it. GUI thread only.
class AuthWidget : public QWidget {
    Q_OBJECT

public:
    explicit AuthWidget(QWidget* parent = nullptr);
    ~AuthWidget() override;

    // Not owned; a protocol object that goes first counts as none.
    void setAuthorizer(Ability::Auth* authorizer);
    void updateUi();
    // Writes the account line when both the name and the address are known.
    void updateStatus();

public slots:
    void login();
    void logout();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::Social
