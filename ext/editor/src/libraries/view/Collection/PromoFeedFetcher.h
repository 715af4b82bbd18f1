#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace EditorCollection {

// Whether the address is an http(s) link to a host.
bool isWebLink(const QUrl& url);

// Downloads the promotion feed document: http(s) addresses only, redirects
// only to addresses as safe, and at most `maxBytes`; a larger answer is
// cut off and fails. Ends with exactly one of the two signals per fetch.
// GUI thread.
class PromoFeedFetcher : public QObject {
    Q_OBJECT

public:
    explicit PromoFeedFetcher(int maxBytes, QObject* parent = nullptr);
    ~PromoFeedFetcher() override;

    // Starts the download; a running one is abandoned first.
    void fetch(const QUrl& url);

signals:
    void fetched(const QByteArray& document);
    void failed(const QString& reason);

private:
    void readSome();
    void finish();
    void stop(const QString& reason);

    const int maxBytes;
    QNetworkAccessManager* network;
    QNetworkReply* reply = nullptr;
    QByteArray received;
};

}  // namespace EditorCollection
