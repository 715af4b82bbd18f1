#include "view/Collection/DownloadPanelHolder.h"

#include <interface/Import/Object.h>

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace EditorCollection {

namespace {
constexpr int downloadEnded = 2;
}

template <class T>
DownloadPanelHolder<T>::DownloadPanelHolder(QWidget* parent)
    : PubSub::Agent("DownloadPanelGuiHolder"),
      QWidget(parent),
      count_(new QLabel(this)),
      progress_(new QProgressBar(this)),
      stop_(new QPushButton(this)) {
    count_->setObjectName(QStringLiteral("downloadCount"));
    progress_->setObjectName(QStringLiteral("downloadProgress"));
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    stop_->setObjectName(QStringLiteral("stopDownloads"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(count_);
    layout->addWidget(progress_, 1);
    layout->addWidget(stop_);
    connect(stop_, &QPushButton::clicked, this, [this] { stopAll(); });
    this->observer.adder.subscribeAll(this->typeName());
    hide();
}

template <class T>
void DownloadPanelHolder<T>::stopAll() {
    std::vector<const Download::Object<T>*> followed;
    for (const auto& entry : this->objects)
        followed.push_back(entry.first);
    for (const auto* object : followed)
        if (this->downloadIsObserved(object) && !object->entries.empty()) {
            auto chain = this->change(object);
            chain->entries.clear();
        }
}

template <class T>
void DownloadPanelHolder<T>::downloadChanged() {
    // An item that several objects want counts once, with its furthest progress.
    std::map<const T*, double> waiting;
    for (const auto& followed : this->objects)
        for (const auto& entry : followed.first->entries)
            if (entry.second.state != downloadEnded) {
                double& progress = waiting[entry.first];
                progress = std::max(progress, entry.second.progress);
            }
    double sum = 0;
    for (const auto& item : waiting)
        sum += item.second;
    count_->setText(QString::number(waiting.size()));
    progress_->setValue(waiting.empty() ? 0 : int(std::lround(100 * sum / waiting.size())));
    setVisible(!waiting.empty());
}

template class DownloadPanelHolder<Import::Object>;

}  // namespace EditorCollection
