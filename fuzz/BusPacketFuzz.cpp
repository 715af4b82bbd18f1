// Reads each input as a byte stream arriving on a bus connection: once
// through the blocking packet reader and once through the per-connection
// parser in pieces, then parses the bodies of the packets found and hands
// every message payload (and the input itself) to the text command
// protocol. Any outcome is fine; crashes, hangs and reads past the input
// are not.
#include <Protocols/DefaultProtocol/DefaultProtocol.h>
#include <Protocols/DefaultProtocol/DefaultProtocolEvents.h>
#include <Ziveva/PacketParser.h>
#include <Ziveva/PeerChecks.h>

#include <glog/logging.h>

#include <QtCore/QBuffer>

#include <cstdint>

namespace {

using namespace Korvel::Ziveva;

// Touches what it is told, so the dispatch is not optimized away.
class Handler final : public Korvel::App::DefaultProtocolEvents {
public:
    void OnOpenProject(const QString& path) override { length += path.size(); }
    void OnAddFiles(const QStringList& files) override { length += files.size(); }
    void OnErrorMessage(const QByteArray& message) override { length += message.size(); }
    long long length = 0;
};

void Take(const Packet& packet, Korvel::App::DefaultProtocol& protocol) {
    if (!packet.IsValid())
        return;
    const BodyMessage message = ParseBodyMessage(packet.body);
    ClientNameFault(message.payload);
    ForLog(message.name);
    protocol.ParseMessageAndExecCallBack(message.payload);
    for (const QByteArray& name : ParseBodyStatus(packet.body))
        DecodeName(name);
    ConvertErrorCode(ParseBodyResult(packet.body).errorText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        FLAGS_minloglevel = google::GLOG_FATAL;
        return true;
    }();
    (void)quiet;
    static Handler handler;
    static Korvel::App::DefaultProtocol protocol;
    static const bool registered = (protocol.RegisterEventHandler(&handler), true);
    (void)registered;

    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    while (!buffer.atEnd())
        Take(ReadPacket(&buffer), protocol);

    PacketParser parser;
    const int piece = size > 0 ? 1 + data[0] % 64 : 1;
    for (int at = 0; at < bytes.size(); at += piece) {
        parser.Append(bytes.mid(at, piece));
        Packet packet;
        for (PacketParser::Status status = parser.Next(packet); status != PacketParser::Status::NeedMore;
             status = parser.Next(packet)) {
            if (status == PacketParser::Status::Oversized)
                return 0;
            Take(packet, protocol);
        }
    }
    protocol.ParseMessageAndExecCallBack(bytes);
    return 0;
}
