#pragma once

#include <engine/IDataOutput.h>

#include <basekit/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <utility>

namespace Korvel::Core {

// A file output for the engine's muxers. Making it touches no file: the
// muxer writes a part file beside the path and puts it in place only when
// the file is complete.
class DataOutputFF final : public IDataOutput {
public:
    static boost::intrusive_ptr<DataOutputFF> Create(const Korvel::ioPath& path) { return new DataOutputFF(path); }

    const Korvel::ioPath& GetPath() const override { return path_; }

private:
    explicit DataOutputFF(Korvel::ioPath path) : path_(std::move(path)) {}

    const Korvel::ioPath path_;
};

}  // namespace Korvel::Core
