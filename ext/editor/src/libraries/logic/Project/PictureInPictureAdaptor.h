#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// The window of picture-in-picture effects of archives before version 13
// (offset and scale) becomes the transform that places the picture in it.
class PictureInPictureAdaptor : public AbstractAdaptor {
public:
    PictureInPictureAdaptor();
    ~PictureInPictureAdaptor() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
