#pragma once

#include <interface/Autotest/View.h>

#include <QtCore/QStringList>

#include <map>
#include <memory>

namespace Autotest {

class ResultLogger;

// Reads the self-test options of the command line and, once the editor is
// ready, hands one test description with its report writer to the model.
// The writer lives until its description is removed, which writes the
// report. GUI thread only.
class Parser : private View {
public:
    Parser();
    ~Parser() override;

    // True, and test mode from then on, when the arguments (the program
    // first) parse and hold "test-mode".
    bool parse(const QStringList& arguments);
    bool isTestMode() const;
    // In test mode creates the description and its writer and asks for
    // the description's addition.
    void start();

    void fillAutotest(Object* object) const;
    void fillLogger(ResultLogger* logger) const;

    // Writes the report of the removed description.
    void autotestRemoved(const Object* object) override;
    // Whether a test whose report is written failed (see ResultLogger).
    bool hasFailed() const;
    using View::autotestRemoved;

private:
    struct Options;
    std::unique_ptr<Options> options_;
    std::map<const Object*, std::unique_ptr<ResultLogger>> loggers_;
    bool testMode_ = false;
    bool failed_ = false;
};

}  // namespace Autotest
