#include "FakeYoutube.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>
#include <QtGui/QImage>
#include <QtNetwork/QNetworkReply>

const QByteArray FakeYoutube::clientSecret = "client-secret-x";
const QByteArray FakeYoutube::code = "auth-code-42";

namespace {

TestHttpServer::Answer json(int status, const QJsonObject& object) {
    TestHttpServer::Answer answer;
    answer.status = status;
    answer.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    answer.headers = {{"Content-Type", "application/json"}};
    return answer;
}

TestHttpServer::Answer status(int code) {
    TestHttpServer::Answer answer;
    answer.status = code;
    return answer;
}

QUrlQuery formOf(const QByteArray& body) { return QUrlQuery(QString::fromUtf8(body)); }

QString field(const QUrlQuery& query, const char* name) {
    return query.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
}

}  // namespace

FakeYoutube::FakeYoutube() {
    account = {{QStringLiteral("name"), QStringLiteral("Ann <b>Lee</b>")},
               {QStringLiteral("link"), server.url(QStringLiteral("/channel/ann")).toString()},
               {QStringLiteral("picture"), server.url(QStringLiteral("/picture")).toString()}};
    server.handle(QStringLiteral("/auth"), [this](const TestHttpServer::Request& request) {
        const QUrlQuery query(QUrl(request.path).query());
        challenge = field(query, "code_challenge").toLatin1();
        QUrl back(field(query, "redirect_uri"));
        QUrlQuery answer;
        answer.addQueryItem(QStringLiteral("code"), QString::fromLatin1(code));
        answer.addQueryItem(QStringLiteral("state"), forgedState.isEmpty() ? field(query, "state") : forgedState);
        back.setQuery(answer);
        TestHttpServer::Answer redirect;
        redirect.redirectTo = back.toString(QUrl::FullyEncoded);
        return redirect;
    });
    server.handle(QStringLiteral("/token"), [this](const TestHttpServer::Request& request) { return token(request); });
    server.handle(QStringLiteral("/account"), [this](const TestHttpServer::Request& request) {
        return authorized(request) ? json(200, account) : status(401);
    });
    server.handle(QStringLiteral("/picture"), [](const TestHttpServer::Request&) {
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(Qt::red);
        TestHttpServer::Answer answer;
        QBuffer buffer(&answer.body);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return answer;
    });
    server.handle(QStringLiteral("/upload"), [this](const TestHttpServer::Request& request) {
        if (!authorized(request))
            return status(401);
        metadata = QJsonDocument::fromJson(request.body).object();
        TestHttpServer::Answer answer;
        answer.headers = {{"Location", server.url(QStringLiteral("/session")).toEncoded()}};
        return answer;
    });
    server.handle(QStringLiteral("/session"), [this](const TestHttpServer::Request& request) { return chunk(request); });
}

Korvel::Social::OAuth2::AuthInfo FakeYoutube::authInfo() const {
    return {QStringLiteral("client-id-x"), QString::fromLatin1(clientSecret), QStringLiteral("scope-a scope-b"),
            QStringLiteral("http://127.0.0.1:0")};
}

Korvel::Social::YoutubeProtocol::Endpoints FakeYoutube::endpoints() const {
    return {server.url(QStringLiteral("/auth")), server.url(QStringLiteral("/token")),
            server.url(QStringLiteral("/account")), server.url(QStringLiteral("/upload?uploadType=resumable")),
            server.url(QStringLiteral("/watch")).toString() + QStringLiteral("?v=%1")};
}

void FakeYoutube::expireAccess() { access_ = "access-token-" + QByteArray::number(refreshes_ + 2); }

int FakeYoutube::requestsTo(const QString& path) const { return received(path).size(); }

QList<TestHttpServer::Request> FakeYoutube::received(const QString& path) const {
    QList<TestHttpServer::Request> matching;
    for (const TestHttpServer::Request& request : server.received())
        if (request.path.section(QLatin1Char('?'), 0, 0) == path)
            matching << request;
    return matching;
}

bool FakeYoutube::authorized(const TestHttpServer::Request& request) const {
    return request.headers.value("authorization") == "Bearer " + access_;
}

TestHttpServer::Answer FakeYoutube::token(const TestHttpServer::Request& request) {
    const QUrlQuery form = formOf(request.body);
    if (field(form, "client_secret").toLatin1() != clientSecret)
        return status(401);
    const QString grant = field(form, "grant_type");
    if (grant == QLatin1String("authorization_code")) {
        const QByteArray verifier = field(form, "code_verifier").toLatin1();
        const QByteArray expected = QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                                        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        if (field(form, "code").toLatin1() != code || verifier.isEmpty() || expected != challenge)
            return json(400, {{QStringLiteral("error"), QStringLiteral("invalid_grant")}});
        return json(200, {{QStringLiteral("access_token"), QString::fromLatin1(access_)},
                          {QStringLiteral("refresh_token"), QString::fromLatin1(refresh_)},
                          {QStringLiteral("expires_in"), 3600}});
    }
    if (grant == QLatin1String("refresh_token")) {
        ++refreshes_;
        if (refuseRefresh || field(form, "refresh_token").toLatin1() != refresh_)
            return json(400, {{QStringLiteral("error"), QStringLiteral("invalid_grant")}});
        return json(200, {{QStringLiteral("access_token"), QString::fromLatin1(access_)},
                          {QStringLiteral("expires_in"), 3600}});
    }
    return status(400);
}

TestHttpServer::Answer FakeYoutube::chunk(const TestHttpServer::Request& request) {
    if (!authorized(request))
        return status(401);
    const QByteArray range = request.headers.value("content-range");
    const qint64 total = range.mid(range.indexOf('/') + 1).toLongLong();
    const auto held = [this] {
        TestHttpServer::Answer answer = status(308);
        if (!stored.isEmpty())
            answer.headers = {{"Range", "bytes=0-" + QByteArray::number(stored.size() - 1)}};
        return answer;
    };
    if (range.startsWith("bytes */"))
        return held();
    if (failChunksWith)
        return status(failChunksWith);
    if (stallChunks) {
        TestHttpServer::Answer answer;
        answer.body = "{}";
        answer.holdAt = 0;
        return answer;
    }
    const qint64 first = range.mid(6, range.indexOf('-') - 6).toLongLong();
    // A chunk may repeat bytes the server holds, not skip any.
    if (first > stored.size())
        return status(400);
    stored.truncate(first);
    if (cutChunk.times > 0) {
        --cutChunk.times;
        stored += request.body.left(cutChunk.at);
        TestHttpServer::Answer answer;
        answer.hangUp = true;
        return answer;
    }
    stored += request.body;
    if (stored.size() < total)
        return held();
    return json(200, {{QStringLiteral("id"), QStringLiteral("vid/42")}});
}

Browser::Browser() {
    network_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

Browser::~Browser() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void Browser::open(const QUrl& address) {
    opened << address;
    if (follows)
        get(address, 0);
}

void Browser::get(const QUrl& address, int hops) {
    QNetworkReply* reply = network_.get(QNetworkRequest(address));
    connect(reply, &QNetworkReply::finished, this, [this, reply, hops] {
        reply->deleteLater();
        lastStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl next = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (next.isValid() && !next.isEmpty() && hops < 5)
            get(reply->url().resolved(next), hops + 1);
    });
}
