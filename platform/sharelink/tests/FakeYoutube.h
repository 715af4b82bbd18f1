#pragma once

#include "TestHttpServer.h"

#include <sharelink/AuthInfo.h>
#include <sharelink/YoutubeProtocol.h>

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>

// The video-hosting service played on 127.0.0.1: authorization (approves
// at once), token, account, picture and resumable upload endpoints.
class FakeYoutube {
public:
    FakeYoutube();

    Korvel::Social::OAuth2::AuthInfo authInfo() const;
    Korvel::Social::YoutubeProtocol::Endpoints endpoints() const;
    // A token the service no longer takes; the refresh token gives a new one.
    void expireAccess();
    int refreshes() const { return refreshes_; }
    int requestsTo(const QString& path) const;
    // The requests of a path, with their headers and bodies.
    QList<TestHttpServer::Request> received(const QString& path) const;

    TestHttpServer server;
    // Knobs.
    QString forgedState;         // the authorization sends this state back
    bool refuseRefresh = false;  // the refresh token is refused
    // Keeps this much of a chunk and hangs up, so many times.
    struct {
        int at = 0;
        int times = 0;
    } cutChunk;
    int failChunksWith = 0;      // answers chunks with this status
    bool stallChunks = false;    // answers no chunk
    QJsonObject account;
    // What arrived.
    QByteArray stored;
    QJsonObject metadata;
    QByteArray challenge;

    static const QByteArray clientSecret;
    static const QByteArray code;

private:
    TestHttpServer::Answer token(const TestHttpServer::Request& request);
    TestHttpServer::Answer chunk(const TestHttpServer::Request& request);
    bool authorized(const TestHttpServer::Request& request) const;

    QByteArray access_ = "access-token-1";
    QByteArray refresh_ = "refresh-token-1";
    int refreshes_ = 0;
};

// Opens addresses given to QDesktopServices as a browser does: follows
// redirects, to the loopback address too.
class Browser : public QObject {
    Q_OBJECT

public:
    Browser();
    ~Browser() override;

    QList<QUrl> opened;
    // Status of the last page reached.
    int lastStatus = 0;
    // False: a user who leaves the pages opened unanswered.
    bool follows = true;

public slots:
    void open(const QUrl& address);

private:
    void get(const QUrl& address, int hops);
    QNetworkAccessManager network_;
};
