#pragma once

#include "sharelink/Ability.h"
#include "sharelink/AuthInfo.h"

#include <QtCore/QObject>

#include <memory>

class O0AbstractStore;
class QPixmap;

namespace Korvel::Social {

// Signs in to YouTube with OAuth 2 for installed applications (the system
// browser, a redirect to 127.0.0.1, an authorization code with PKCE S256
// and a checked state) and uploads videos resumably. An access token that
// the service refuses is refreshed once and the request repeated. Tokens
// live only in the store (in memory when none is set) and are never
// logged. Requests answer as Ability::Auth says. One sign-in is pending at
// a time: a new one cancels it, and it fails when the browser has not
// answered within the sign-in time. GUI thread only.
class YoutubeProtocol : public QObject, public Ability::Auth {
public:
    // The service's addresses.
    struct Endpoints {
        QUrl authorization;
        QUrl token;
        // A JSON document of the account: "name", "link", "picture".
        QUrl account;
        // Where resumable uploads start.
        QUrl upload;
        // The address of an uploaded video; "%1" stands for its id.
        QString video;
    };
    static Endpoints defaultEndpoints();

    static const QString FIELD_TITLE;
    static const QString FIELD_DESCRIPTION;
    static const QString FIELD_TAGS;
    static const QString FIELD_CATEGORY_ID;
    static const QString FIELD_PRIVACY;

    using PictureCallback = std::function<void(qint64 id, RequestResult result, const QPixmap& picture)>;
    using UploadCallback = std::function<void(qint64 id, RequestResult result, const QUrl& video)>;
    using ProgressCallback = std::function<void(qint64 id, int percent)>;

    YoutubeProtocol(const OAuth2::AuthInfo& info, QObject* parent = nullptr);
    // Pending requests answer Cancelled.
    ~YoutubeProtocol() override;

    void setEndpoints(const Endpoints& endpoints);
    // Not owned; must outlive the protocol. Null keeps tokens in memory.
    void setStore(O0AbstractStore* store);
    // Named in the requests' User-Agent.
    void setApplicationName(const QString& name);
    // The bytes sent per upload request; a multiple of 256 KiB.
    void setChunkSize(qint64 bytes);
    // How long a sign-in waits for the browser; five minutes at first.
    void setSignInTimeout(int milliseconds);

    QString serviceName() const;
    QMap<QString, Ability::VideoSharing::Field> videoFields() const;

    bool loggedIn() const override;
    qint64 signIn(const QMap<QString, QString>& parameters, QObject* context, const Callback& done) override;
    QString signInError() const override;
    void signOut() override;
    qint64 requestUserName(QObject* context, const NameCallback& done) override;
    qint64 requestUserUrl(QObject* context, const UrlCallback& done) override;
    qint64 requestUserPicture(QObject* context, const PictureCallback& done);
    // Uploads the file with the fields named FIELD_*; -1 when nobody is
    // signed in or the file cannot be read.
    qint64 upload(const QString& path, const QMap<QString, QString>& parameters, QObject* context,
                  const UploadCallback& done, const ProgressCallback& progress);
    void cancel(qint64 id) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::Social
