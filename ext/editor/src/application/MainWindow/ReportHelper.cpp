#include "MainWindow/ReportHelper.h"

#include "MainWindow/ProgressEngine.h"

#include <interface/Report/Object.h>
#include <interface/Types/String.h>
#include <util/Dialog/Dialog.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <typeinfo>

ReportHelper::ReportHelper(QWidget* parent) : PubSub::Agent("Report::Helper"), QObject(parent), window_(parent) {
    owner.adder.subscribeAll(typeName());
    PubSub::Subscriber<Report::Info, Report::Warning, Report::Error>::subscribeAll(typeid(Report::Object).name());
}

ReportHelper::~ReportHelper() {
    // The engines would outlive the helper they point to.
    auto engines = std::move(engines_);
    for (const auto& entry : engines)
        delete entry.second;
}

void ReportHelper::setAutotestMode(bool autotest) { autotest_ = autotest; }

void ReportHelper::addRequested(Report::Progress* progress) {
    if (autotest_ || !progress)
        return;
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent || progress->uniqueModal)
        parent = window_;
    engines_[progress] = new ProgressEngine(parent, progress, *this);
}

void ReportHelper::release(const Report::Progress* progress) { engines_.erase(progress); }

void ReportHelper::notify(const Report::Info& message) { show(message.title, message.text); }

void ReportHelper::notify(const Report::Warning& message) { show(message.title, message.text); }

void ReportHelper::notify(const Report::Error& message) { show(message.title, message.text); }

void ReportHelper::show(const Types::String* title, const Types::String* text) const {
    if (autotest_)
        return;
    Dialog::showWarning(title ? QString(*title) : QString(), text ? QString(*text) : QString());
}
