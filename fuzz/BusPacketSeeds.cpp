// Writes the seed corpus of bus_packet_fuzz into the folder given as the only
// argument: a packet of each command, each text command as a message
// payload, every result text, a stream of several packets, and packets after
// garbage.
#include <Protocols/DefaultProtocol/DefaultProtocol.h>
#include <Ziveva/Packets.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cstdio>

namespace {

using namespace Korvel::Ziveva;

bool Write(const QDir& folder, const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Message(long long id, const QByteArray& name, const QByteArray& payload) {
    return CreatePacket("suite", commandMessage, CreateBodyMessage(id, name, payload));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    const Korvel::App::DefaultProtocol protocol;
    bool written = true;

    const QByteArray introduction = Message(0, {}, "editor");
    const QByteArray status = CreatePacket("suite", commandStatus, CreateBodyStatus({"capture", "editor"}));
    written &= Write(folder, "introduction.bin", introduction);
    written &= Write(folder, "status.bin", status);
    for (const ErrorCode code : {Ok, NotWritten, NoRecipient, Unknown})
        written &= Write(folder, QString("result-%1.bin").arg(int(code)),
                         CreatePacket("suite", commandResult, CreateBodyResult(7, GetErrorString(code).toLatin1(), {})));

    const std::pair<const char*, QByteArray> commands[] = {
        {"open-project", protocol.OpenProject("/home/user/Projects/trip.rmpj")},
        {"add-files", protocol.AddFiles({"/home/user/a.mp4", "/home/user/b.png"})},
        {"change-locale", protocol.ChangeLocale("de_DE")},
        {"start-from", protocol.StartFrom("capture")},
        {"request-availability", protocol.RequestAvailability("editor")},
        {"available-state", protocol.AvailableState("capture")},
        {"prepare-to-capture", protocol.PrepareToStartCapture("editor")},
        {"switch-preset-tab", protocol.SwitchPresetTab("titles")},
    };
    QByteArray stream = introduction + status;
    for (const auto& [name, payload] : commands) {
        const QByteArray packet = Message(3, "capture", payload);
        written &= Write(folder, QString("message-%1.bin").arg(name), packet);
        stream += packet;
    }
    written &= Write(folder, "stream.bin", stream);
    written &= Write(folder, "garbage-before.bin", "xx<KOR" + introduction + QByteArray(3, '\0') + status);
    return written ? 0 : 1;
}
