#pragma once

#include <interface/Types/String.h>

#include <QtCore/QString>

namespace Stabilization {

// The files of one stabilization job in the stabilized-files folder: the
// output "<stem>-<n>.mp4", the temporary file that the encoder writes
// beside it ("<output>.temp") and the transforms file "<stem>-<n>.txt".
// Every file that the job may leave behind is recorded as a leftover until
// it is gone. Not thread-safe.
class JobFiles {
public:
    // Names the output and transforms files after `stem` with the next free
    // number and creates the transforms file empty, making the folder when
    // missing. Throws FilterException (TE_STABILIZED_PATH_UNUSABLE) when the
    // file cannot be created. Jobs naming at the same time get different
    // numbers.
    void name(const QString& stem);
    bool isNamed() const { return !transforms_.isEmpty(); }
    // Empty until named, and after a failure.
    const Types::String& output() const { return output_; }
    const QString& transforms() const { return transforms_; }
    // The temporary output, recorded; made on the first call.
    QString temporary();
    void dropOutput() { output_.clear(); }

    // Ends the job's files by the job's `result` (FileStabilizer::Result).
    // A complete job's temporary file becomes the output. A job still
    // without result stopped short: it fails with TE_UNKNOWN. A failed or
    // cancelled job, or a move that fails (TE_OUTPUT_FAILED), keeps no
    // output path. The temporary and transforms files are deleted.
    void finish(int& result, int& errorCode);

private:
    Types::String output_;
    QString temporary_;
    QString transforms_;
};

}  // namespace Stabilization
