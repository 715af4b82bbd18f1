#pragma once

#include <interface/Composition/Object.h>
#include <interface/Media/File.h>
#include <interface/Preview/View.h>

#include <memory>
#include <string>
#include <vector>

// The preview controller of one item kind: takes the previews with their
// sample files, and reports a composition for every preview with a target
// (none without one). Like the real one, it closes (here: deletes) the files
// of a preview when the preview is removed or the controller goes.
template <class T>
class FakePreviewController : public Preview::View<T> {
public:
    FakePreviewController() : PubSub::Agent("PreviewController") { this->owner.adder.subscribeAll(this->typeName()); }
    ~FakePreviewController() override {
        std::vector<const Preview::Object<T>*> owned;
        for (const auto& entry : this->objects)
            owned.push_back(entry.first);
        for (const Preview::Object<T>* preview : owned) {
            this->doRemove(preview);
            closeFiles(preview);
        }
    }

    std::vector<std::string> log;

protected:
    // An add is reported as one change once its composition is built.
    void addRequested(Preview::Object<T>* preview) override {
        log.push_back("add");
        Preview::View<T>::addRequested(preview);
        if (preview->target)
            this->change(preview)->composition = build(preview->target);
    }
    // A change comes with its rebuilt composition.
    void changeRequested(Preview::Object<T>* preview, Preview::Object<T>* wanted) override {
        log.push_back("change");
        wanted->composition = build(wanted->target);
        Preview::View<T>::changeRequested(preview, wanted);
    }
    void removeRequested(Preview::Object<T>* preview) override {
        log.push_back("remove");
        Preview::View<T>::removeRequested(preview);
        closeFiles(preview);
    }

private:
    static void closeFiles(const Preview::Object<T>* preview) {
        for (const Media::File* file : preview->files)
            delete file;
    }
    const Composition::Object* build(const T* target) {
        if (!target)
            return nullptr;
        compositions.push_back(std::make_unique<Composition::Object>());
        return compositions.back().get();
    }
    std::vector<std::unique_ptr<Composition::Object>> compositions;
};
