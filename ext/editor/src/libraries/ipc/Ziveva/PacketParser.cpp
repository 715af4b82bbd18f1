#include <Ziveva/PacketParser.h>

#include <Ziveva/BinUtils.h>
#include <Ziveva/IOUtils.h>

#include <QtCore/QIODevice>

#include <glog/logging.h>

namespace Korvel::Ziveva {

namespace {

constexpr int prefixSize = 23 + 4 + 2;  // signature, header size, header checksum

// The length of the longest end of `data` that begins a signature.
int PartialSignature(const QByteArray& data) {
    for (int length = std::min(data.size(), signature.size() - 1); length > 0; --length)
        if (data.endsWith(signature.left(length)))
            return length;
    return 0;
}

}  // namespace

void PacketParser::Append(const QByteArray& bytes) {
    buffer_ += bytes;
}

void PacketParser::SetLimits(int headerSize, int bodySize) {
    maxHeader_ = headerSize;
    maxBody_ = bodySize;
}

PacketParser::Status PacketParser::NeedBytes(int total) {
    searching_ = false;
    needed_ = total - buffer_.size();
    return Status::NeedMore;
}

PacketParser::Status PacketParser::Take(int size, Status status) {
    buffer_.remove(0, size);
    needed_ = signature.size();
    searching_ = true;
    return status;
}

PacketParser::Status PacketParser::Next(Packet& packet) {
    packet = Packet();
    const int at = buffer_.indexOf(signature);
    if (at < 0) {
        buffer_.remove(0, buffer_.size() - PartialSignature(buffer_));
        searching_ = true;
        needed_ = signature.size() - buffer_.size();
        return Status::NeedMore;
    }
    buffer_.remove(0, at);
    if (buffer_.size() < prefixSize)
        return NeedBytes(prefixSize);

    packet.headerSize = UnpackNumber<int>(buffer_, 23);
    packet.headerChecksum = UnpackNumber<unsigned short>(buffer_, 27);
    if (packet.headerSize < 14)
        return Take(prefixSize, Status::Rejected);
    if (packet.headerSize > maxHeader_) {
        LOG(ERROR) << "A header size of " << packet.headerSize << " is over the limit of " << maxHeader_;
        return Status::Oversized;
    }
    const int headerEnd = prefixSize + packet.headerSize;
    if (buffer_.size() < headerEnd)
        return NeedBytes(headerEnd);

    const QByteArray header = buffer_.mid(prefixSize, packet.headerSize);
    const unsigned short headerChecksum = Crc16(header);
    if (headerChecksum != packet.headerChecksum) {
        LOG(ERROR) << "Invalid header checksum " << headerChecksum << " (expected: " << packet.headerChecksum << ")";
        return Take(headerEnd, Status::Rejected);
    }
    int pos = 0;
    if (!ParseByteArray(header, packet.contextName, pos)) {
        LOG(ERROR) << "Can't parse a context name";
        return Take(headerEnd, Status::Rejected);
    }
    if (!ParseByteArray(header.mid(pos), packet.command, pos)) {
        LOG(ERROR) << "Can't parse a command";
        packet.contextName.clear();
        return Take(headerEnd, Status::Rejected);
    }
    if (header.size() - pos < 6) {
        LOG(ERROR) << "Can't read a body size";
        return Take(headerEnd, Status::Rejected);
    }
    packet.bodySize = UnpackNumber<int>(header, pos);
    packet.bodyChecksum = UnpackNumber<unsigned short>(header, pos + 4);
    if (packet.command.isEmpty() || packet.bodySize < 4)
        return Take(headerEnd, Status::Rejected);
    if (packet.bodySize > maxBody_) {
        LOG(ERROR) << "A body size of " << packet.bodySize << " is over the limit of " << maxBody_;
        return Status::Oversized;
    }
    const int bodyEnd = headerEnd + packet.bodySize;
    if (buffer_.size() < bodyEnd)
        return NeedBytes(bodyEnd);

    const QByteArray body = buffer_.mid(headerEnd, packet.bodySize);
    const unsigned short bodyChecksum = Crc16(body);
    if (bodyChecksum != packet.bodyChecksum) {
        LOG(ERROR) << "Invalid body checksum " << bodyChecksum << " (expected: " << packet.bodyChecksum << ")";
        return Take(bodyEnd, Status::Rejected);
    }
    packet.body = body;
    return Take(bodyEnd, Status::Complete);
}

Packet ReadPacket(QIODevice* device) {
    PacketParser parser;
    Packet packet;
    while (parser.Next(packet) == PacketParser::Status::NeedMore) {
        const bool searching = parser.SearchingSignature();
        const bool sizeFields = !searching && parser.Buffered() < prefixSize;
        const int wanted = parser.Needed();
        const QByteArray bytes = ReadDataWithTimeout(device, wanted, searching ? 1000 : sizeFields ? 500 : 30000);
        parser.Append(bytes);
        if (bytes.size() == wanted)
            continue;
        if (searching || parser.Buffered() < prefixSize - 2) {
            LOG(ERROR) << "Can't read a header size: " << 0;
            break;
        }
        if (sizeFields) {
            // Read on with the checksum taken as 0.
            LOG(ERROR) << "Can't read a header checksum: " << 0;
            parser.Append(QByteArray(prefixSize - parser.Buffered(), '\0'));
            continue;
        }
        parser.Next(packet);
        break;
    }
    return packet;
}

}  // namespace Korvel::Ziveva
