#include "SampleGraph.h"

namespace Sample {

SERIALIZE_DEFINE(Frame, "Sample::Frame")
SERIALIZE_DEFINE(Item, "Sample::Item")
SERIALIZE_DEFINE(Scene, "Sample::Scene")
SERIALIZE_DEFINE(Media, "Sample::Media")
SERIALIZE_DEFINE(Node, "Sample::Node")
SERIALIZE_DEFINE(Shape, "Sample::Shape")
SERIALIZE_DEFINE(Square, "Sample::Square")
SERIALIZE_DEFINE(FrameLink, "Sample::FrameLink")

}  // namespace Sample
