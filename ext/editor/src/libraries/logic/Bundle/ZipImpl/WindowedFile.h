#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QIODevice>

namespace Bundle {

// A file opened for reading whose bytes are read through a window kept in
// memory, for a reader that seeks before nearly every small read (the zip
// reader walking its directory): a read inside the window costs no call of
// the system, and a seek keeps the window.
class WindowedFile : public QIODevice {
public:
    explicit WindowedFile(const QString& path);
    ~WindowedFile() override;

    // Read-only modes only.
    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QFile file_;
    qint64 size_ = 0;  // as opened
    QByteArray window_;
    qint64 windowStart_ = 0;
    qint64 windowFilled_ = 0;
};

}  // namespace Bundle
