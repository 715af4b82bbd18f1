#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// Archives before version 4 number the tracks of clip timings 1 to 5; they
// take the numbers of the track types.
class TrackValueAdapter : public AbstractAdaptor {
public:
    TrackValueAdapter();
    ~TrackValueAdapter() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
