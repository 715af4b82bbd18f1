#include "sharelink/Pkce.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRandomGenerator>

namespace Korvel::Social::Pkce {

namespace {

QByteArray urlSafe(const QByteArray& data) {
    return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

}  // namespace

QByteArray randomToken(int bytes) {
    QByteArray data(bytes, Qt::Uninitialized);
    for (char& byte : data)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return urlSafe(data);
}

QByteArray challenge(const QByteArray& verifier) {
    return urlSafe(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256));
}

}  // namespace Korvel::Social::Pkce
