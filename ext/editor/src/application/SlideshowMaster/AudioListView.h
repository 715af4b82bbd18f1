#pragma once

#include <QtCore/QSet>
#include <QtWidgets/QListView>

// The music list: takes drops of music files and folders and hands the
// music files found to whoever adds them.
class AudioListView : public QListView {
    Q_OBJECT

public:
    explicit AudioListView(QWidget* parent = nullptr);

Q_SIGNALS:
    // The music files of a drop, folders searched; may be empty.
    void filesAdded(const QStringList& files);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Accepts the event as a copy when it carries music or a folder.
    void take(QDropEvent* event);

    QSet<QString> extensions;
};
