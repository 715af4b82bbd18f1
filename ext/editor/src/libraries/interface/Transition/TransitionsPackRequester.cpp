#include "interface/Transition/TransitionsPackRequester.h"

namespace Transition {

TransitionsPackRequester::TransitionsPackRequester(TransitionsPack pack)
    : PubSub::Agent("Transition::TransitionsPackRequester") {
    const Details::TransitionsPackRequest request(pack);
    PubSub::publish(request);
    presets = request.presets;
}

}  // namespace Transition
