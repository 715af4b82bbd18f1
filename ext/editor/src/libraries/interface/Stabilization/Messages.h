#pragma once

#include <interface/Message/Types/Message.h>
#include <interface/Types/String.h>

#include <cstdint>

// File stabilization. Every message is routed by the path of the source
// file: the requester stays subscribed to that string for the whole job; a
// string destroyed before its job ends gets no more messages. The controller
// is subscribed to every Types::String.
namespace Stabilization {

class Object;

// Asks for a stabilized copy of part of the source file.
class FileStabilizeRequest : public Message::Types::Request<Types::String> {
public:
    FileStabilizeRequest(const Types::String* path, const Object* settings, int videoStreamIndex,
                         int audioStreamIndex, long long duration)
        : Request(path), settings(settings), videoStreamIndex(videoStreamIndex),
          audioStreamIndex(audioStreamIndex), duration(duration) {}

    // The stabilizer parameters with the source's stream indexes, position
    // and duration filled in; the job keeps a copy.
    const Object* settings;
    // Among all streams of the source; -1: the first video stream.
    int videoStreamIndex;
    // -1: every audio stream of the source.
    int audioStreamIndex;
    // Milliseconds from the source position on.
    long long duration;
};

class FileStabilizeCancelRequest : public Message::Types::Request<Types::String> {
public:
    explicit FileStabilizeCancelRequest(const Types::String* path) : Request(path) {}
};

class FileStabilizeNotification : public Message::Types::Notification<Types::String> {
public:
    // The values of status.
    enum Status : std::int32_t {
        // The job's progress changed.
        Progressing = 0,
        // Finished: the stabilizer wrote the output file in a full pass.
        Written = 1,
        // Finished with an output file not written in this run.
        Existing = 2,
        // Finished without an output file; errorCode says why.
        Failed = 3,
        Cancelled = 4,
    };

    FileStabilizeNotification(const Types::String* path, double progress, const Types::String* outputPath,
                              int status, int errorCode)
        : Notification(path), progress(progress), outputPath(outputPath), status(status),
          errorCode(errorCode) {}

    // 0 to 1.
    double progress;
    // The stabilized file once the job has finished, null before; the
    // publisher's string, valid while the message is delivered.
    const Types::String* outputPath;
    int status;
    // The processing error of the stabilizer, 0 when there was none.
    int errorCode;
};

}  // namespace Stabilization
