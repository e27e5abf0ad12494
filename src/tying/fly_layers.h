#pragma once
// The fly on the bench: a list of at most twenty layers of material, the
// hook first, with the rules that place a new layer on the hook, the edits
// the bench's buttons make to the selected layer, where each layer is drawn,
// and whether the finished fly floats or sinks.
#include <string_view>

#include "tying/materials.h"

inline constexpr int kMaxTyingLayers = 20;

// The bench's design area is the top-left 800 x 600 of the 1024 x 768
// screen; the hook's point sits on the tip of the vice.
inline constexpr int kViceTipX = 383;
inline constexpr int kViceTipY = 305;

// Natural size of a layer's picture, in the bench's percent units.
inline constexpr int kNaturalPercent = 20;
inline constexpr int kMaxPercent = 40;
inline constexpr int kMinOffset = -150;
// A layer may end at most this far right of the hook's right anchor.
inline constexpr int kMaxOverhang = 150;
inline constexpr int kMaxLift = 100;

// The bench's fixed buttons. The ones that edit the selected layer run from
// kBenchLeftButton to kBenchResetButton.
enum BenchButton : int {
    kBenchKindButton = 0,  // 0..6: Hook ... Hackle
    kBenchSaveButton = 7,
    kBenchQuitButton = 8,
    kBenchPage1Button = 9,
    kBenchPage2Button = 10,
    kBenchHelpButton = 11,
    kBenchOkButton = 12,
    kBenchLeftButton = 13,
    kBenchRightButton = 14,
    kBenchUpButton = 15,
    kBenchDownButton = 16,
    kBenchWiderButton = 17,
    kBenchNarrowerButton = 18,
    kBenchTallerButton = 19,
    kBenchShorterButton = 20,
    kBenchChangeButton = 21,
    kBenchClockwiseButton = 22,
    kBenchCounterButton = 23,
    kBenchTaperMoreButton = 24,
    kBenchTaperLessButton = 25,
    kBenchNextButton = 26,
    kBenchPrevButton = 27,
    kBenchRemoveButton = 28,
    kBenchLighterButton = 29,
    kBenchDarkerButton = 30,
    kBenchRedButton = 31,
    kBenchYellowButton = 32,
    kBenchOrangeButton = 33,
    kBenchGreenButton = 34,
    kBenchBlueButton = 35,
    kBenchPurpleButton = 36,
    kBenchResetButton = 37,
    kBenchFixedButtons = 38,
    // The buttons of an open list (materials, subtypes, food types) start here.
    kBenchListButton = 38,
};

struct TyingLayer {
    int material = -1;  // index into the material list
    int offset = 0;     // along the hook, from its left anchor
    int widthPercent = kNaturalPercent;
    int heightPercent = kNaturalPercent;
    int span = 0;  // length covered by a stretched material
    float taper = 0.0f;
    int turn = 0;  // degrees, positive counter-clockwise
    int lift = 0;  // pixels, positive downwards
    // Colour steps added to the picture's 5-6-5 channels.
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct TiedFly {
    TyingLayer layers[kMaxTyingLayers];
    int count = 0;
    int selected = 0;
    // Set by the hook layer: the hook's anchors on the bench.
    int hookLeft = 0;
    int hookRight = 0;
    int hookY = 0;
    bool changed = false;  // a layer other than a hook was added
};

// The hook's outline as last drawn: for each screen column the topmost row
// of the hook's picture, -1 where it has none. Tails and wings start on it.
struct HookOutline {
    const int* topRows = nullptr;
    int width = 0;
};

// Adds a layer of the material at the end and selects it, placed by its
// kind's rules. A thread when the fly has one already replaces that thread.
// The index of the new (or replaced) layer; -1 when the material is unknown
// or the fly already has twenty layers (nothing changes then).
int addTyingLayer(TiedFly& fly, int materialIndex, const HookOutline& outline);

// The selected layer's size, offset and lift as for a new layer of its
// material (the placement rules above); its turn, taper and colours stay.
void placeTyingLayer(TiedFly& fly, int layer, const HookOutline& outline);

// One step of an editing button (kBenchLeftButton .. kBenchResetButton) on
// the selected layer. The hook (layer 0) is never edited; Next, Prev. and
// Remove work on any layer. False when nothing changed.
bool editTyingLayer(TiedFly& fly, int button, const HookOutline& outline);

// Where a layer is drawn on the screen and at what size.
struct LayerPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int anchorX = 0;  // the layer's left anchor point on the screen
    int anchorY = 0;
};
LayerPlacement layerPlacement(const TiedFly& fly, int layer);

// A hook of one of these subtypes makes the fly sink: "wet", "streamer",
// "nymph", "scud", "salmon" or "steelhead" in any case.
bool sinkingHookSubtype(std::string_view subtype);

// How the saved fly floats or sinks, and the food type it is saved under.
struct TiedFlyBuoyancy {
    int floating = 0;  // FLOATING, 0 for a sinking fly
    int sinkRate = 0;  // SINK RATE, 0 for a floating fly
    int foodType = 0;
};
// Sums buoyancy x size over the layers; foodType is what the player chose
// (a swimmer that floats becomes a floater and a floater that sinks a swimmer).
TiedFlyBuoyancy tiedFlyBuoyancy(const TiedFly& fly, int foodType);
