#pragma once

#include <Ziveva/Packets.h>

class QIODevice;

namespace Korvel::Ziveva {

// Cuts packets out of a stream of received bytes. Bytes before a signature
// are skipped; nothing is read past what was appended.
class PacketParser {
public:
    enum class Status {
        NeedMore,   // no whole packet buffered yet
        Complete,   // a valid packet was taken
        Rejected,   // an invalid packet was taken; the stream goes on after it
        Oversized,  // a size field over the caps: the stream can't be followed
    };

    void Append(const QByteArray& bytes);

    // The largest header and body sizes that a packet may announce before
    // it is Oversized; maxHeaderSize and maxBodySize until set.
    void SetLimits(int headerSize, int bodySize);

    // Takes the next packet from the buffer into `packet`, filled as far as
    // its bytes were there.
    Status Next(Packet& packet);

    // The bytes the last NeedMore lacked to go on; never reaches past the end
    // of the packet under way.
    int Needed() const { return needed_; }
    // Whether the last NeedMore was still looking for a signature.
    bool SearchingSignature() const { return searching_; }
    int Buffered() const { return buffer_.size(); }

private:
    Status NeedBytes(int total);
    Status Take(int size, Status status);

    QByteArray buffer_;
    int needed_ = signatureSize;
    bool searching_ = true;
    int maxHeader_ = maxHeaderSize;
    int maxBody_ = maxBodySize;
};

// Reads one packet from `device`, blocking for its bytes: up to 1000 ms for
// the start of a signature and up to 30000 ms for each further piece.
Packet ReadPacket(QIODevice* device);

}  // namespace Korvel::Ziveva
