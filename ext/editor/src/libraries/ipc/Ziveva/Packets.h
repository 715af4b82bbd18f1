#pragma once

#include <Ziveva/ErrorCode.h>

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>

namespace Korvel::Ziveva {

// The fixed strings of the bus.
extern const char rawSignature[24];
constexpr int signatureSize = 23;
extern const QByteArray signature;
extern const QByteArray commandStatus;
extern const QByteArray commandResult;
extern const QByteArray commandMessage;

// Sizes no packet of the suite comes near; a peer that announces more is
// dropped before anything is buffered.
constexpr int maxHeaderSize = 64 * 1024;
constexpr int maxBodySize = 64 * 1024 * 1024;
constexpr int maxClientNameSize = 256;

// The largest packet with which a client of the context introduces itself,
// and its header: its name in the body, beside a recipient name that is
// tolerated there, each of at most maxClientNameSize bytes.
constexpr int maxIntroductionBodySize = 8 + 2 * (4 + maxClientNameSize);
int MaxIntroductionHeaderSize(const QByteArray& contextName);
int MaxIntroductionSize(const QByteArray& contextName);

// A packet as far as the reader got; IsValid tells whether it got through.
struct Packet {
    int headerSize = 0;
    unsigned short headerChecksum = 0;
    QByteArray contextName;
    QByteArray command;
    int bodySize = 0;
    unsigned short bodyChecksum = 0;
    QByteArray body;

    bool IsValid() const;
};

struct BodyMessage {
    long long id = 0;
    QByteArray name;
    QByteArray payload;
};

using BodyStatus = QList<QByteArray>;

struct BodyResult {
    long long id = 0;
    QByteArray errorText;
    QByteArray description;
};

QByteArray CreatePacket(const QByteArray& contextName, const QByteArray& command, const QByteArray& body);
QByteArray CreateBodyMessage(long long id, const QByteArray& name, const QByteArray& payload);
// A serving endpoint of this library adds, after the names, the process it
// admitted under each of them: a count equal to the member count and one
// 8-byte process id per name, in their order. Readers of the plain body
// ignore those bytes.
QByteArray CreateBodyStatus(const BodyStatus& members, const QList<long long>& processes = {});
QByteArray CreateBodyResult(long long id, const QByteArray& errorText, const QByteArray& description);

// Reads one length-prefixed array at the start of `data` into `out` and adds
// its size to `pos`; on failure changes neither.
bool ParseByteArray(const QByteArray& data, QByteArray& out, int& pos);

// Parsed as far as they hold; a field that fails stays empty.
BodyMessage ParseBodyMessage(const QByteArray& body);
BodyResult ParseBodyResult(const QByteArray& body);
// Empty unless every announced name parses.
BodyStatus ParseBodyStatus(const QByteArray& body);
// The processes after the names, one per member; empty when the body has
// none or they do not match the names.
QList<long long> ParseBodyStatusProcesses(const QByteArray& body);

// Error text to code, without "UNKNOWN".
const QHash<QByteArray, ErrorCode>& GetErrorCodes();
// The code of `text` up to its first zero byte; Unknown when none matches.
ErrorCode ConvertErrorCode(const QByteArray& text);

// `text` up to its first zero byte, as UTF-8.
QString DecodeName(const QByteArray& text);

}  // namespace Korvel::Ziveva
