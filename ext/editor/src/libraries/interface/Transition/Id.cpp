#include "interface/Transition/Id.h"

namespace Transition::Id {

const std::string Unknown = "a549f16a-3002-48ef-864c-5927572855f6";
const std::string FadeInFadeOut = "a0476d04-6c9e-4e8f-a0d7-b8365c8fad40";
const std::string Crossfade = "171d91b7-88b4-47d2-a151-72a7e3b4fc52";
const std::string KenBurns = "2fca13ac-caff-4c69-adf6-999c03dab5b1";
const std::string Blur = "aea885b5-7dcd-410e-94d6-31a40edb40a4";
const std::string OrigamiPleats = "eccf26ce-0804-42e4-9de8-a4c983b6a0ae";
const std::string OrigamiValley = "544a34ae-9957-442f-8ac2-e77c01fc8f81";
const std::string OrigamiFlips = "e521aa82-a5fb-42ef-be7b-28809073c09f";
const std::string Smear = "149d362d-9033-4727-9bac-70aa81638de6";
const std::string BarnDoor = "0a82178e-13f9-4cf8-a6ca-dd9e2b518b0c";
const std::string Circle = "b77da379-849f-4817-996a-f741247d06ee";
const std::string Cube = "b08009b6-6864-44a6-a4ee-1bfa7dbd6c8d";
const std::string SlidingDoor = "c379ebc9-2bc2-403a-a7a3-46295601b3c2";
const std::string Slide = "04bb87a6-1a21-4e86-8df6-7e39b627fb7d";
const std::string Radial = "b95596a6-823c-4810-ac9a-8865952a21df";
const std::string DirectCrossFade = "5e3aae7c-a268-4d74-ac1f-beac12ec1c1c";
const std::string Wipe = "f4e36db1-2bd7-4dd5-9038-603cb13efe14";
const std::string Matrix = "7876b484-a122-4935-b99e-874e8021709a";
const std::string Snake = "505f4c0e-1e6a-42fc-af60-d4200885a6ab";
const std::string Ripple = "b923cbf1-47d2-42af-a470-286ac05b9887";
const std::string Zoom = "ab033fab-6eec-4d52-ad49-5016b1c6d1ca";
const std::string Scale = "e483122f-89e2-4280-b6c9-d198bf598644";
const std::string Blinds = "5aa22a87-b3ea-44d4-aad5-14659f47a550";
const std::string Push = "3c6984e5-8659-423f-abdf-0e2c8f1a75a2";
const std::string Lens = "6a1debf7-2d96-4225-ad77-1e7eaec3c14c";
const std::string Spiral = "b0015729-e62f-438b-ae72-0159af63be96";
const std::string Disintegrate = "24a31900-9654-4dd5-8895-50d9aaa30f25";
const std::string Shatter = "0421d02c-2693-46f1-874f-f54a76becef1";
const std::string RippleSmooth = "4f114f1a-046f-4b73-a6b5-3201e3f6f3e6";
const std::string Pinwheel = "4404244b-0335-4c0d-b4c2-66c141c8c5cf";
const std::string Pixels = "d8328c04-be9d-4cb2-8298-1834965ed66f";
const std::string Roll = "0ae4e754-fb4e-457e-90f1-5d8544fb1a61";
const std::string Twist = "123daeeb-2603-4268-8e84-b37289090ac8";
const std::string Waterbrush = "4b3d0c45-135d-4fee-9d7b-d569e9a3ceee";
const std::string Pageturn = "2297d6ab-7f31-4171-81b0-0e6025310304";
const std::string Cross = "582d7d88-3a7c-4d52-9e27-d71ae531f0bb";
const std::string Pieces = "422de25e-3660-46cf-b598-819fa34f6cff";
const std::string Flash = "695f107e-d494-45cf-a244-4fc7dc0230b6";
const std::string Spin = "7575ca6e-bc13-418c-a1f0-ccfef55be6f7";
const std::string Puzzle = "1861f4ac-4aac-4426-848b-e9f1c1501757";
const std::string Mosaic = "cf6b36d4-7d69-4abb-b554-3a87672784e8";
const std::string AudioCrossfade = "1808c972-d33f-484b-9a88-df088faf3be4";

}  // namespace Transition::Id
