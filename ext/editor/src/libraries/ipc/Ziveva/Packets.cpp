#include <Ziveva/Packets.h>

#include <Ziveva/BinUtils.h>

#include <glog/logging.h>

namespace Korvel::Ziveva {

const char rawSignature[24] = "<KORVEL:ZIRIVA:IPC:1.0>";
const QByteArray signature(rawSignature);
const QByteArray commandStatus("STATUS");
const QByteArray commandResult("RESULT");
const QByteArray commandMessage("MESSAGE");

namespace {

const QByteArray noError("OK");
const QByteArray errorUnknown("UNKNOWN");
const QByteArray errorNotSent("NOT SENT");
const QByteArray errorNotWritten("NOT WRITTEN");
const QByteArray errorNoRecipient("NO RECIPIENT");

QByteArray LengthPrefixed(const QByteArray& data) {
    return PackNumber<int>(data.size()) + data;
}

// The id in the first 8 bytes of a body; 0 when the body is shorter.
long long ParseId(const QByteArray& body) {
    return body.size() >= 8 ? UnpackNumber<long long>(body, 0) : 0;
}

}  // namespace

int MaxIntroductionHeaderSize(const QByteArray& contextName) {
    return 4 + contextName.size() + 4 + commandMessage.size() + 4 + 2;
}

int MaxIntroductionSize(const QByteArray& contextName) {
    return signatureSize + 4 + 2 + MaxIntroductionHeaderSize(contextName) + maxIntroductionBodySize;
}

bool Packet::IsValid() const {
    return headerSize >= 14 && !command.isEmpty() && bodySize >= 4 && body.size() >= 4;
}

QByteArray CreatePacket(const QByteArray& contextName, const QByteArray& command, const QByteArray& body) {
    const QByteArray header =
        LengthPrefixed(contextName) + LengthPrefixed(command) + PackNumber<int>(body.size()) + CalcCRC(body);
    return signature + PackNumber<int>(header.size()) + CalcCRC(header) + header + body;
}

QByteArray CreateBodyMessage(long long id, const QByteArray& name, const QByteArray& payload) {
    return PackNumber<long long>(id) + LengthPrefixed(name) + LengthPrefixed(payload);
}

QByteArray CreateBodyStatus(const BodyStatus& members, const QList<long long>& processes) {
    QByteArray body = PackNumber<int>(members.size());
    for (const QByteArray& name : members)
        body += LengthPrefixed(name);
    if (processes.isEmpty())
        return body;
    body += PackNumber<int>(processes.size());
    for (long long process : processes)
        body += PackNumber<long long>(process);
    return body;
}

QByteArray CreateBodyResult(long long id, const QByteArray& errorText, const QByteArray& description) {
    return PackNumber<long long>(id) + LengthPrefixed(errorText) + LengthPrefixed(description);
}

bool ParseByteArray(const QByteArray& data, QByteArray& out, int& pos) {
    if (data.size() < 4)
        return false;
    const int length = UnpackNumber<int>(data, 0);
    if (length < 0 || data.size() - 4 < length)
        return false;
    out = data.mid(4, length);
    pos += length + 4;
    return true;
}

BodyMessage ParseBodyMessage(const QByteArray& body) {
    BodyMessage message;
    message.id = ParseId(body);
    int pos = 8;
    if (!ParseByteArray(body.mid(pos), message.name, pos)) {
        LOG(ERROR) << "Can't parse a client name";
        return message;
    }
    if (!ParseByteArray(body.mid(pos), message.payload, pos))
        LOG(ERROR) << "Can't parse a message";
    return message;
}

BodyResult ParseBodyResult(const QByteArray& body) {
    BodyResult result;
    result.id = ParseId(body);
    int pos = 8;
    if (!ParseByteArray(body.mid(pos), result.errorText, pos)) {
        LOG(ERROR) << "Can't parse an error code";
        return result;
    }
    if (!ParseByteArray(body.mid(pos), result.description, pos))
        LOG(ERROR) << "Can't parse an error description";
    return result;
}

namespace {

// The names of a status body and the position after them.
BodyStatus ParseStatusNames(const QByteArray& body, int& pos) {
    if (body.size() < 4)
        return {};
    const int count = UnpackNumber<int>(body, 0);
    if (count <= 0 || (body.size() - 4) / 4 < count)
        return {};
    BodyStatus members;
    pos = 4;
    for (int i = 0; i < count; ++i) {
        QByteArray name;
        if (!ParseByteArray(body.mid(pos), name, pos))
            return {};
        members.append(name);
    }
    return members;
}

}  // namespace

BodyStatus ParseBodyStatus(const QByteArray& body) {
    int pos = 0;
    return ParseStatusNames(body, pos);
}

QList<long long> ParseBodyStatusProcesses(const QByteArray& body) {
    int pos = 0;
    const BodyStatus members = ParseStatusNames(body, pos);
    if (members.isEmpty() || body.size() - pos != 4 + 8 * members.size() ||
        UnpackNumber<int>(body, pos) != members.size())
        return {};
    QList<long long> processes;
    for (pos += 4; pos < body.size(); pos += 8)
        processes.append(UnpackNumber<long long>(body, pos));
    return processes;
}

const QHash<QByteArray, ErrorCode>& GetErrorCodes() {
    static const QHash<QByteArray, ErrorCode> codes{
        {noError, Ok}, {errorNotSent, NotSent}, {errorNotWritten, NotWritten}, {errorNoRecipient, NoRecipient}};
    return codes;
}

ErrorCode ConvertErrorCode(const QByteArray& text) {
    return GetErrorCodes().value(DecodeName(text).toUtf8(), Unknown);
}

QString DecodeName(const QByteArray& text) {
    const int zero = text.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? text : text.left(zero));
}

QString GetErrorString(ErrorCode code) {
    const QHash<QByteArray, ErrorCode>& codes = GetErrorCodes();
    for (auto it = codes.begin(); it != codes.end(); ++it)
        if (it.value() == code)
            return QString::fromLatin1(it.key());
    return QString::fromLatin1(errorUnknown);
}

}  // namespace Korvel::Ziveva
