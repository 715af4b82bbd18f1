#pragma once

#include <interface/Composition/Object.h>
#include <interface/Preview/View.h>

#include <memory>
#include <string>
#include <vector>

// The preview controller of one item kind: takes the previews, and reports
// a composition for every preview with a target (none without one).
template <class T>
class FakePreviewController : public Preview::View<T> {
public:
    FakePreviewController() : PubSub::Agent("PreviewController") { this->owner.adder.subscribeAll(this->typeName()); }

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
    }

private:
    const Composition::Object* build(const T* target) {
        if (!target)
            return nullptr;
        compositions.push_back(std::make_unique<Composition::Object>());
        return compositions.back().get();
    }
    std::vector<std::unique_ptr<Composition::Object>> compositions;
};
