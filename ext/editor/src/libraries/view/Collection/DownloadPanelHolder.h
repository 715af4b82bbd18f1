#pragma once

#include <interface/Download/View.h>

#include <QtWidgets/QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace EditorCollection {

// The panel of the downloads in progress: how many items wait or load, their
// mean progress, and a button that stops them all. It follows every download
// object added after it exists and hides while none of them waits. GUI
// thread only.
template <class T>
class DownloadPanelHolder : public QWidget, private Download::View<T> {
public:
    explicit DownloadPanelHolder(QWidget* parent = nullptr);

    // Asks every followed object's owner to drop all its entries.
    void stopAll();

private:
    void downloadChanged() override;

    QLabel* count_;
    QProgressBar* progress_;
    QPushButton* stop_;
};

}  // namespace EditorCollection
