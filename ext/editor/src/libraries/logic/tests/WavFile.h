#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <cstdint>
#include <cstring>
#include <vector>

namespace CaptureTest {

// A WAV file as written: its layout checked, its samples read.
struct Wav {
    explicit Wav(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        auto u32 = [&](int at) {
            std::uint32_t v;
            std::memcpy(&v, bytes.constData() + at, 4);
            return v;
        };
        if (bytes.size() < 12 || bytes.left(4) != "RIFF" || bytes.mid(8, 4) != "WAVE" ||
            u32(4) != static_cast<std::uint32_t>(bytes.size() - 8))
            return;
        for (int at = 12; at + 8 <= bytes.size();) {
            const QByteArray id = bytes.mid(at, 4);
            const std::uint32_t size = u32(at + 4);
            if (id == "fmt ") {
                std::uint16_t ch;
                std::memcpy(&ch, bytes.constData() + at + 10, 2);
                channels = ch;
                rate = static_cast<int>(u32(at + 12));
            } else if (id == "data") {
                if (at + 8 + static_cast<long long>(size) != bytes.size())
                    return;
                samples.resize(size / 2);
                if (size > 0)
                    std::memcpy(samples.data(), bytes.constData() + at + 8, size);
                valid = channels > 0;
                return;
            }
            at += 8 + static_cast<int>(size + (size & 1));
        }
    }
    long long frames() const { return channels ? static_cast<long long>(samples.size()) / channels : 0; }

    bool valid = false;
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;
};

}  // namespace CaptureTest
