#pragma once

namespace Preview {

// What a sample-media preview adds to its composition for its target, kept
// until the next target: the destructor takes it away again.
class AbstractConnector {
public:
    virtual ~AbstractConnector() = default;
    virtual void connect() = 0;
};

}  // namespace Preview
