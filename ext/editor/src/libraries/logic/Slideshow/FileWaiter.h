#pragma once

#include <interface/Media/View.h>

#include <QtCore/QObject>

#include <vector>

// Tells when every file of a list has opened or failed to open.
class FileWaiter : public QObject, public Media::View<Media::File> {
    Q_OBJECT

public:
    explicit FileWaiter(const std::vector<const Media::File*>& files, QObject* parent = nullptr);

    void fileOpened(const Media::File* file) override;
    void fileFailed(const Media::File* file) override;
    using Media::View<Media::File>::fileOpened;
    using Media::View<Media::File>::fileFailed;

signals:
    void filesHandled();

private:
    void impl(const Media::File* file);

    std::vector<const Media::File*> waiting_;
};
