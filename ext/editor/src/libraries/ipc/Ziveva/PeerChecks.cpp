#include <Ziveva/PeerChecks.h>

#include <Ziveva/Packets.h>

#include <QtCore/QTextCodec>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace Korvel::Ziveva {

bool ReadPeerCredentials(long long descriptor, PeerCredentials& credentials) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (descriptor < 0 || getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
        size != sizeof(peer))
        return false;
    credentials.processId = peer.pid;
    credentials.userId = peer.uid;
    return true;
}

bool IsPeerOfThisUser(long long descriptor, PeerCredentials& credentials) {
    return ReadPeerCredentials(descriptor, credentials) && credentials.userId == getuid();
}

QString ClientNameFault(const QByteArray& name) {
    if (name.isEmpty())
        return QStringLiteral("the name is empty");
    if (name.size() > maxClientNameSize)
        return QStringLiteral("the name is longer than %1 bytes").arg(maxClientNameSize);
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(name.constData(), name.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return QStringLiteral("the name is not UTF-8");
    for (const QChar character : text)
        if (character.category() == QChar::Other_Control)
            return QStringLiteral("the name holds a control character");
    return {};
}

std::string ForLog(const QByteArray& bytes, int limit) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    const int shown = std::min(bytes.size(), limit);
    for (int i = 0; i < shown; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            text += char(byte);
        } else {
            text += "\\x";
            text += digits[byte >> 4];
            text += digits[byte & 0xF];
        }
    }
    if (shown < bytes.size())
        text += "... (" + std::to_string(bytes.size()) + " bytes)";
    return text;
}

}  // namespace Korvel::Ziveva
