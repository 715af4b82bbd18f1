#include "interface/Effect/Id.h"

namespace Effect::Id {

const std::string Unknown = "f7912bf2-b3b8-4d86-9ac1-7dc59b0d2bef";
const std::string Sharpen = "c60d4a11-b946-49db-ab9d-93898ce04e54";
const std::string RetroArtefacts = "e8400386-05fe-428e-97e6-5a52eaed904c";
const std::string RetroColors = "72984ac5-3af2-4c27-8342-d940507f188f";
const std::string Flip = "45fc4a8b-2261-452e-90e2-fb882118a392";
const std::string Mirror = "ef8bf68b-761a-48c2-8923-6ff4137819f9";
const std::string Blur = "5cd3b609-1357-4f98-86c7-1302c9dea530";
const std::string CameraShake = "49faba34-ebef-42cd-a315-efb43d76cbb0";
const std::string AddNoize = "87824c03-f25f-4043-9cb6-3a90eb27b699";
const std::string Invert = "d20134d6-99d6-4b3f-b2b6-30e460012f51";
const std::string FlyingObjects = "d3d9f297-74da-41d6-a955-8109cbed0020";
const std::string PopArt = "2647e4b8-5689-4bf1-b45f-7f4b3b35e49b";
const std::string Twirl = "b6202955-dc7b-4592-9b42-d812d47d240c";
const std::string Vertigo = "d01a98be-9a59-4217-95f5-06a955782b8a";
const std::string VHS = "5830bcba-b2de-4f36-9230-636b6263c9be";
const std::string Stripes = "4ddc3604-027d-433b-9837-1c4870fb32e0";
const std::string Mosaic = "7e31a057-3681-47b8-a842-337cb0200d84";
const std::string Posterize = "9218c5c2-64b4-4676-b4d3-f861cb80aae4";
const std::string FindEdges = "333ac8ef-3fba-4491-b936-de0c3e9d1b16";
const std::string OilPaint = "1e308612-4ad6-4590-80a1-4cdc9dfa30e7";
const std::string GlassMosaic = "804fa74a-f079-4538-a588-6cfa4f20ea81";
const std::string Erosion = "0429bc71-f252-4a38-9ac2-57689f07ec46";
const std::string Diffuse = "43ce922f-5666-492c-ad2d-b08da41e3b26";
const std::string TiltShift = "bea0efc7-dbab-44fd-ae07-6c4801ade623";
const std::string FishEye = "7f10aa3a-79c9-4bdf-9a5c-7005690a961a";
const std::string ColorBrush = "342d639d-1182-4b70-b071-1831d484cb85";
const std::string FilmStrip = "23426fc3-a681-413a-a9fe-340503101431";
const std::string ColorMixBurn = "e738de79-e6e1-4d25-9ae2-6bec3b427525";
const std::string ColorSelect = "5899d84f-ec6c-4896-b9b9-8c2556468536";
const std::string ColorMixExchange = "72edac99-e300-45d8-8e57-0f7bfef3bf54";
const std::string ColorMixField = "4675ad3e-cffd-4979-ae1f-5cbf07e8cbdd";
const std::string MotionBlur = "95743761-e5fa-4bc7-9553-30450ad0bae7";
const std::string BokehBlur = "103da8a8-713c-4618-b11e-52cf492e2061";
const std::string LensFlare = "e1cbf0ef-3d75-4626-aaaf-c41e47c9c9c4";
const std::string LightLeaks = "f0c18b60-b891-453d-b80e-dedd20f349fb";
const std::string HalfTone = "6ebb17e3-db4e-4cd4-9948-a154a43f3282";
const std::string VignetteFilter = "523d41e0-d692-4e08-817a-cc69788c6ab2";
const std::string ColorFilter = "5b9d1194-edb7-44fa-a01c-3f4ed2b160e8";
const std::string Echo = "2f95ac2d-7ee2-4f3e-8391-9a1ee8674521";
const std::string Reverberation = "a27e835a-0cd2-4194-9817-834ca4fca27f";
const std::string Muffle = "4e96f14f-3abe-46e7-9600-6b7cba9702c2";
const std::string Phone = "75ec87aa-b009-4e27-8b9a-716e5c8eca42";
const std::string Radio = "4c412762-56f7-4703-a840-ea2ccf5f7321";
const std::string Pitch = "6282435b-aef6-47fd-a234-9eb95a83ea58";
const std::string Robot = "a10632bf-c9ad-4399-ab6b-cf2fd39b93f6";

const std::string AutoEnhance = "d1e2a357-7d46-41c8-a6ba-6bccf926c77e";
const std::string ManualEnhance = "7cbc055b-98bf-4fcc-be7d-f431a05e608a";
const std::string PictureInPicture = "f60a32dd-2591-4cd3-859a-69f9c6a6838f";
const std::string SideBySide = "daa4afbf-4572-45ff-9d7d-6c4bccb2e121";
const std::string Cutaway = "51041e43-84ea-4e84-b26b-34b68240f8ec";
const std::string Opacity = "139fbe65-4066-476f-987c-a143f5bcbab7";
const std::string ChromaKey = "a19188b6-c1fc-49e1-9395-8e8c2c17078b";
const std::string Crop = "85d96ab3-23ff-4b5d-9249-2e6e239d1445";
const std::string Transpose = "ca7a128c-90f0-4faf-afe2-1756a37379c8";
const std::string FixVertVideo = "5b04a03a-bdca-4988-b10a-5c3d50303ab9";
const std::string MaskConceal = "41fd2dcc-3529-4e95-a94c-d7ed349d56ed";
const std::string MaskHighlight = "b384a817-878d-4637-ac3f-c47ac104d6db";
const std::string AudioEqualizer = "edb66866-0bfe-40ad-9669-7152e1e31a1d";
const std::string NoiseSuppress = "08fa3c82-5bea-4629-b7d5-d62b5bc3f7e5";

}  // namespace Effect::Id

namespace Effect::Group {

const std::string GroupPip = "bf86d91d-8347-4030-9e6c-2872dfcf1628";
const std::string GroupVideoEnhance = "608e3b3a-b396-44e8-8cab-88c0a729b2f9";
const std::string GroupZoom = "d405a097-0ee0-4b72-830e-683899314730";
const std::string GroupAudio = "820c9391-6388-49f7-83a2-590014abcfa3";
const std::string GroupAudioNoiseReduction = "4b8b30d0-f345-48c1-b8d3-acca60bf2083";

}  // namespace Effect::Group
