#pragma once

// The kinds of item that the collections hold, declared only.
namespace Effect {
class Object;
}
namespace Import {
class Object;
}
namespace Overlay {
class Preset;
}
namespace Transition {
class Object;
}
