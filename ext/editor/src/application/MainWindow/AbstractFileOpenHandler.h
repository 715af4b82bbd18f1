#pragma once

#include <interface/Media/Messages.h>
#include <interface/Media/View.h>
#include <interface/PubSub/Subscriber.h>

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <set>

// Watches the files that a model is adding, waits until none of them is
// still opening, and then has the subclass report every file that can not
// be used. One report runs at a time across all handlers: a report that
// comes due while another runs is skipped, and the next qualifying file
// change brings it back. GUI thread only.
class AbstractFileOpenHandler : public QObject,
                                public Media::View<Media::File>,
                                public PubSub::Subscriber<Media::FileOpenFailedNotification> {
    Q_OBJECT

public:
    // What is wrong with a file. A partly usable file opened, but the media
    // engine left part of it out (a video without a picture to decode).
    enum Failure { Usable = 0, NoVideoTrack = 1, NoAudioTrack = 2, Failed = 3, PartlyUsable = 4 };

    explicit AbstractFileOpenHandler(QObject* parent);

    // Follows the file until it is reported or the media controller removes it.
    void watchFile(const Media::File* file);

    void fileChanged(const Media::File* file, const Media::File* old, const Media::File* now) override;
    void fileRemoved(const Media::File* file) override;
    // Keeps the reasons the file could not be opened for.
    void notify(const Media::FileOpenFailedNotification& notification) override;
    virtual Failure resolve(const Media::File* file) const;

public slots:
    // Runs the subclass's report unless a report is running.
    void processErrors();

protected:
    // The followed files that resolve to a failure, by address.
    std::set<const Media::File*> makeFilesAnalyze() const;
    // One line for each of the files: its path and why it can't be used.
    QString failureDetail(const std::set<const Media::File*>& files) const;
    // Stops following the file.
    void forgetFile(const Media::File* file);
    // The report; called only from processErrors.
    virtual void makeProcessErrors() = 0;

private:
    // What the media engine said of each followed file that failed to open.
    QMap<const Media::File*, QStringList> reasons_;
    QTimer reportTimer_;
};
