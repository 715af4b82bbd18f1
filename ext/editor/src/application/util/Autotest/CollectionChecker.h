#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <chrono>

class EffectPreviewProvider;
class TransitionPreviewProvider;

namespace Checker {

// Renders every video effect, or every transition, of the collections
// through a preview provider and saves `frameCount` frames of each preview
// as PNG images named "<path><name>_<time in µs>.png". The path is a plain
// prefix; each item's name is its translated tag made safe for a file name
// and unique within the check. An item whose stream does not come within
// the wait limit is logged as failed and skipped. GUI thread only.
class CollectionChecker {
public:
    CollectionChecker(EffectPreviewProvider* effects, TransitionPreviewProvider* transitions);
    virtual ~CollectionChecker();

    void checkVideoEffects(int frameCount, QString path);
    void checkTransitions(int frameCount, QString path);

    // How long an item's preview stream may take to become available.
    std::chrono::milliseconds waitLimit{std::chrono::seconds(30)};

private:
    EffectPreviewProvider* effects_;
    TransitionPreviewProvider* transitions_;
};

void checkVideoEffects(int frameCount, QString path, EffectPreviewProvider* provider);
void checkTransitions(int frameCount, QString path, TransitionPreviewProvider* provider);

// The display name as a file name: separators and other characters that
// file systems refuse become "_", and a name already in `taken` gets
// "-2", "-3", ... appended. The result is added to `taken`.
QString safeUniqueName(const QString& name, QStringList& taken);

}  // namespace Checker
