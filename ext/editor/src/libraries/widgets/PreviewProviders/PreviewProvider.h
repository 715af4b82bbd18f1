#pragma once

#include <interface/CompositionProvider/CompositionProvider.h>
#include <interface/CompositionProvider/Registrator.h>
#include <interface/Media/File.h>
#include <interface/Preview/View.h>
#include <interface/Types/String.h>

#include <memory>
#include <string>
#include <vector>

// Offers the preview of one item of kind T on sample pictures to the
// player: it holds one preview object of the sample files and a fixed
// length, lets the preview controller build its composition, and shows and
// restarts that composition whenever the controller reports it. The
// most-derived class names the agent.
template <class T>
class PreviewProvider : public CompositionProvider, public Preview::View<T> {
public:
    using PreviewObject = Preview::Object<T>;

    // The provider's own preview object while the controller holds it, else
    // null.
    const PreviewObject* preview() const {
        return this->previewIsObserved(&preview_) ? &preview_ : nullptr;
    }

protected:
    PreviewProvider(QObject* parent, const std::vector<std::string>& pictures, long long duration)
        : CompositionProvider(parent) {
        for (const std::string& picture : pictures)
            paths_.push_back(std::make_unique<Types::String>(QString::fromStdString(picture)));
        makeFiles();
        preview_.duration = duration;
        offer();
        CompositionProviderRegistrator(this, false);
    }

    // The sample files go with the preview to its controller, whose engine
    // has them closed; a preview that no controller took keeps them here.
    ~PreviewProvider() override {
        if (this->previewIsObserved(&preview_)) {
            this->doRemove(&preview_);
            return;
        }
        if (filesTaken_)
            return;
        for (const Media::File* file : preview_.files)
            delete file;
    }

    // Asks the controller to preview `target`.
    void setTarget(const T* target) {
        if (!this->previewIsObserved(&preview_)) {
            preview_.target = target;
            offer();
            return;
        }
        PreviewObject wanted(preview_);
        wanted.target = target;
        this->doChange(&preview_, &wanted);
    }

private:
    void previewChanged(const PreviewObject* preview, const PreviewObject* previous) override {
        setComposition(preview->composition);
        if (preview->composition)
            emit restartRequested();
    }

    // Offers the preview to a controller. Files that a controller took went
    // with it when it ended the preview, so a new offer brings new ones.
    void offer() {
        if (filesTaken_)
            makeFiles();
        this->doAdd(&preview_, false);
        filesTaken_ = this->previewIsObserved(&preview_);
    }
    void makeFiles() {
        preview_.files.clear();
        for (const auto& path : paths_) {
            auto* file = new Media::File;
            file->path = path.get();
            preview_.files.push_back(file);
        }
    }

    std::vector<std::unique_ptr<Types::String>> paths_;
    PreviewObject preview_;
    bool filesTaken_ = false;
};
