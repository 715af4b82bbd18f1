#include "view/Collection/PromoFeedFetcher.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace EditorCollection {
namespace {

constexpr int maxRedirects = 5;

}  // namespace

bool isWebLink(const QUrl& url) {
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

PromoFeedFetcher::PromoFeedFetcher(int maxBytes, QObject* parent)
    : QObject(parent), maxBytes(maxBytes), network(new QNetworkAccessManager(this)) {}

PromoFeedFetcher::~PromoFeedFetcher() {
    if (reply) {
        reply->disconnect(this);
        reply->abort();
    }
}

void PromoFeedFetcher::fetch(const QUrl& url) {
    if (reply) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        reply = nullptr;
    }
    received.clear();
    if (!isWebLink(url)) {
        emit failed(QStringLiteral("Not a web address: ") + url.toString());
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);
    reply = network->get(request);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes)
            stop(QStringLiteral("The answer is too large"));
    });
    connect(reply, &QNetworkReply::readyRead, this, &PromoFeedFetcher::readSome);
    connect(reply, &QNetworkReply::finished, this, &PromoFeedFetcher::finish);
}

void PromoFeedFetcher::readSome() {
    received += reply->readAll();
    if (received.size() > maxBytes)
        stop(QStringLiteral("The answer is too large"));
}

void PromoFeedFetcher::finish() {
    received += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        stop(reply->errorString());
        return;
    }
    if (status < 200 || status > 299) {
        stop(QStringLiteral("HTTP status %1").arg(status));
        return;
    }
    if (received.size() > maxBytes) {
        stop(QStringLiteral("The answer is too large"));
        return;
    }
    reply->deleteLater();
    reply = nullptr;
    const QByteArray document = std::move(received);
    received.clear();
    emit fetched(document);
}

void PromoFeedFetcher::stop(const QString& reason) {
    QNetworkReply* ended = reply;
    reply = nullptr;
    received.clear();
    ended->disconnect(this);
    ended->abort();
    ended->deleteLater();
    emit failed(reason);
}

}  // namespace EditorCollection
