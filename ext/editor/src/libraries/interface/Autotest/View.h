#pragma once

#include <interface/Autotest/Details/ObjectViewBase.h>

namespace Autotest {

// The view of the test descriptions: each change of a followed description
// whose current action differs from before calls stepChanged and then the
// callback of the new current action. The callbacks return only when their
// action has finished and do nothing here. The most-derived class names the
// agent and chooses what the view follows.
class View : protected Details::ObjectViewBase {
public:
    using Details::ObjectViewBase::autotestChanged;

    void autotestChanged(const Object* object, const Object* old, const Object* current) override;

    virtual void openProject(const Object* object) {}
    virtual void setExportSettings(const Object* object) {}
    virtual void startExport(const Object* object) {}
    virtual void exitEditor(const Object* object) {}
    virtual void checkVideoEffects(const Object* object) {}
    virtual void checkTransitions(const Object* object) {}
    virtual void openFiles(const Object* object) {}
    virtual void stepChanged(const Object* object) {}
};

}  // namespace Autotest
