/*
 * Keeps a fly as an ordered stack of material layers, the hook at index 0, and turns that stack
 * into screen rectangles and into the buoyancy figures a saved fly carries. Adding a hook sets the
 * frame, its left and right columns and its row, against which the other layers are placed, so
 * nothing else is accepted before it. A new layer gets starting numbers from the placement rules,
 * edits then nudge those stored numbers, and the rectangle is worked out afresh on each request.
 * The fly and the hook outline come in as arguments; only two looked-up food types outlive a call.
 */
#include "tying/fly_layers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/def_file.h"
#include "content/species.h"

namespace {

int HookLength(const TiedFly& fly) {
    return fly.hookRight - fly.hookLeft;
}

// The hook's anchors on the bench, with its point on the vice tip.
void SetHookFrame(TiedFly& fly, const TyingMaterial& hook) {
    // Picture column option1 lands on the vice tip, so the picture starts at kViceTipX - option1
    // and an anchor column is added to that. With option1 30 and anchorLeft 10, hookLeft is 20
    // columns left of the tip.
    fly.hookLeft = hook.anchorLeft + kViceTipX - hook.option1;
    fly.hookRight = hook.anchorRight + kViceTipX - hook.option1;
    fly.hookY = hook.anchorY + kViceTipY - hook.option2;
}

// The lift that puts a layer's anchor on the hook's outline at its column.
int LiftOnOutline(const TiedFly& fly, int offset, const HookOutline& outline) {
    const int column = fly.hookLeft + offset;
    // With no outline learnt yet, or a column off it, the layer simply stays on the hook's row.
    if (!outline.topRows || column < 0 || column >= outline.width) return 0;
    const int top = outline.topRows[column];
    if (top < 0) return 0;
    // Screen rows grow downward, so a negative lift raises: an outline top at row 290 with hookY
    // 300 gives -10.
    return std::clamp(top - fly.hookY, -kMaxLift, kMaxLift);
}

// The placement rules of a new layer: size, offset, span and lift.
void Place(TiedFly& fly, int index, const HookOutline& outline) {
    TyingLayer& layer = fly.layers[index];
    const TyingMaterial* m = material(layer.material);
    // Only size, offset, span and lift start over here. Taper, turn and tint are left alone, so a
    // layer swapped with Change keeps them.
    layer.widthPercent = kNaturalPercent;
    layer.heightPercent = kNaturalPercent;
    layer.offset = 0;
    layer.span = 0;
    layer.lift = 0;
    if (!m || m->kind == kTyingHook) return;
    const int length = HookLength(fly);
    // Brings the picture's right anchor to 85% of the hook's length at natural size. With length
    // 100 and anchors 10 and 40 the offset is 55, the picture starts at hookLeft + 45, and column
    // 40 falls on hookLeft + 85.
    if (m->kind == kTyingWing) layer.offset = length * 85 / 100 - m->anchorRight + m->anchorLeft;
    if (m->kind == kTyingHackle && m->widthMode == kSizePercent)
        layer.offset = length * 9 / 10 - m->anchorRight + m->anchorLeft;
    // The picture starts anchorLeft columns before the hook, so this span ends it exactly at
    // hookRight while the offset is 0. The body and thread rules below must come later, because
    // they replace this value.
    if (m->widthMode == kSizeScale) layer.span = m->anchorLeft - fly.hookLeft + fly.hookRight;
    if (m->kind == kTyingBody) layer.span = length * 16 / 20;
    if (m->kind == kTyingThread) layer.span = length;
    if (m->kind == kTyingRib && index >= 3) {
        const TyingLayer& before = fly.layers[index - 2];
        const TyingMaterial* under = material(before.material);
        if (under && under->kind == kTyingBody) {
            layer.span = before.span;
            layer.offset = before.offset;
        }
    }
    // Comes last because the finished offset picks the outline column that is looked up.
    if (m->kind == kTyingTail || m->kind == kTyingWing)
        layer.lift = LiftOnOutline(fly, layer.offset, outline);
}

int ThreadLayer(const TiedFly& fly) {
    for (int i = 0; i < fly.count; ++i) {
        const TyingMaterial* m = material(fly.layers[i].material);
        if (m && m->kind == kTyingThread) return i;
    }
    return -1;
}

// The material before this one among those of the same kind and subtype,
// wrapping round to the last.
int PreviousAlike(int index) {
    const TyingMaterial* m = material(index);
    if (!m) return index;
    const int n = materialCount();
    for (int step = 1; step <= n; ++step) {
        // The extra + n keeps the remainder from being negative: index 1, step 3 of 5 gives -2,
        // then 3. Step n arrives back at index itself, so a material with no companion returns its
        // own index.
        const int candidate = ((index - step) % n + n) % n;
        const TyingMaterial* other = material(candidate);
        if (other && other->kind == m->kind && other->subtype == m->subtype) return candidate;
    }
    return index;
}

bool Step(int& value, int delta, int low, int high) {
    const int next = std::clamp(value + delta, low, high);
    if (next == value) return false;
    value = next;
    return true;
}

// Colour steps: red and blue are 5-bit channels, green 6-bit.
bool Tint(TyingLayer& layer, int red, int green, int blue) {
    bool changed = Step(layer.red, red, -31, 31);
    // The step stands before the || so that it runs even when an earlier channel has changed; the
    // other way round, green and blue would be skipped.
    changed = Step(layer.green, green, -63, 63) || changed;
    changed = Step(layer.blue, blue, -31, 31) || changed;
    return changed;
}

int LayerRight(const TiedFly& fly, int index) {
    const LayerPlacement p = layerPlacement(fly, index);
    return p.x + p.width;
}

bool Remove(TiedFly& fly) {
    const int i = fly.selected;
    if (i < 0 || i >= fly.count) return false;
    if (i == 0 && fly.count > 1) return false;  // the hook goes last
    // Closing the gap in order matters, since the layers are drawn in array order.
    for (int k = i; k + 1 < fly.count; ++k) fly.layers[k] = fly.layers[k + 1];
    fly.layers[--fly.count] = TyingLayer{};
    // After a removal from the middle the selection keeps its number and so lands on the layer
    // that followed. Removing the last of four selects index 2, and an emptied fly selects 0.
    if (fly.selected >= fly.count) fly.selected = std::max(fly.count - 1, 0);
    return true;
}

}  // namespace

// Returns the layer's index, or -1 with the fly unchanged when the material is unknown, there is
// no hook yet, or the stack is full.
int addTyingLayer(TiedFly& fly, int materialIndex, const HookOutline& outline) {
    const TyingMaterial* m = material(materialIndex);
    if (!m) return -1;
    if (m->kind == kTyingHook) {
        // The hook is always layer 0: a second hook takes the first one's place.
        SetHookFrame(fly, *m);
        // The count is raised only for an empty fly, so a replacement hook keeps the layers
        // already tied. Their stored offsets and spans stay, now measured from the new frame.
        if (fly.count == 0) fly.count = 1;
        fly.layers[0] = TyingLayer{};
        fly.layers[0].material = materialIndex;
        fly.selected = 0;
        return 0;
    }
    // Everything else is tied onto a hook.
    if (fly.count == 0) return -1;
    // A fly holds one thread layer: a new thread takes over the old one's index, and this works
    // even when the stack is full.
    int index = m->kind == kTyingThread ? ThreadLayer(fly) : -1;
    if (index < 0) {
        if (fly.count >= kMaxTyingLayers) return -1;
        index = fly.count++;
    }
    fly.layers[index] = TyingLayer{};
    fly.layers[index].material = materialIndex;
    Place(fly, index, outline);
    fly.selected = index;
    fly.changed = true;
    return index;
}

// Gives a tied layer its starting placement again. Index 0 is refused because the hook defines the
// frame instead of being placed in it.
void placeTyingLayer(TiedFly& fly, int layer, const HookOutline& outline) {
    if (layer > 0 && layer < fly.count) Place(fly, layer, outline);
}

// The result tells whether the edit had an effect; an edit stopped at a limit returns false.
// Selecting and removing are handled first because they also apply to the hook, while the other
// edits need a layer above index 0.
bool editTyingLayer(TiedFly& fly, int button, const HookOutline& outline) {
    if (fly.count == 0) return false;
    switch (button) {
        case kBenchNextButton:
            fly.selected = (fly.selected + 1) % fly.count;
            return fly.count > 1;
        case kBenchPrevButton:
            // Adding the count first avoids a negative remainder: from layer 0 of 4 this gives 3.
            fly.selected = (fly.selected + fly.count - 1) % fly.count;
            return fly.count > 1;
        case kBenchRemoveButton:
            return Remove(fly);
        default:
            break;
    }
    const int i = fly.selected;
    if (i <= 0 || i >= fly.count) return false;
    TyingLayer& layer = fly.layers[i];
    const TyingMaterial* m = material(layer.material);
    if (!m) return false;
    switch (button) {
        case kBenchLeftButton:
            if (layer.offset - 1 < kMinOffset) return false;
            --layer.offset;
            return true;
        case kBenchRightButton: {
            // The right limit depends on the drawn rectangle, so the layer is moved first,
            // measured through the fly, and put back if it reaches too far.
            const TyingLayer before = layer;
            ++layer.offset;
            if (LayerRight(fly, i) > fly.hookRight + kMaxOverhang) {
                layer = before;
                return false;
            }
            return true;
        }
        case kBenchUpButton:
            return Step(layer.lift, -1, -kMaxLift, kMaxLift);
        case kBenchDownButton:
            return Step(layer.lift, 1, -kMaxLift, kMaxLift);
        case kBenchWiderButton:
        case kBenchNarrowerButton: {
            const int delta = button == kBenchWiderButton ? 1 : -1;
            if (m->widthMode == kSizePercent) return Step(layer.widthPercent, delta, 1, kMaxPercent);
            if (m->widthMode == kSizeScale) {
                // A span already past the limit may still be narrowed.
                const int high = std::max(m->pictureWidth - 1, 1);
                // Step is not used here because its clamp would make an over-wide span jump to the
                // limit: for a picture 60 wide, a span of 80 should narrow to 79, not 59.
                if (delta > 0 && layer.span >= high) return false;
                if (delta < 0 && layer.span <= 1) return false;
                layer.span += delta;
                return true;
            }
            return false;
        }
        case kBenchTallerButton:
        case kBenchShorterButton: {
            const int delta = button == kBenchTallerButton ? 1 : -1;
            if (m->heightMode == kSizePercent) return Step(layer.heightPercent, delta, 1, kMaxPercent);
            if (m->heightMode == kSizeScale) return Step(layer.heightPercent, delta, 1, 1 << 20);
            return false;
        }
        case kBenchTaperMoreButton:
            layer.taper += 0.0001f;
            return true;
        case kBenchTaperLessButton:
            layer.taper -= 0.0001f;
            return true;
        case kBenchClockwiseButton:
            layer.turn -= 2;
            return true;
        case kBenchCounterButton:
            layer.turn += 2;
            return true;
        case kBenchChangeButton: {
            const int other = PreviousAlike(layer.material);
            if (other == layer.material) return false;
            layer.material = other;
            // The other picture has its own anchors and size modes, so the old placement numbers
            // no longer fit it.
            Place(fly, i, outline);
            return true;
        }
        case kBenchLighterButton:
            // Green has twice as many levels as red and blue, so it moves by 2 to keep the shift
            // even.
            return Tint(layer, 1, 2, 1);
        case kBenchDarkerButton:
            return Tint(layer, -1, -2, -1);
        case kBenchRedButton:
            return Tint(layer, 1, -1, -1);
        case kBenchYellowButton:
            return Tint(layer, 1, 2, -2);
        case kBenchOrangeButton:
            return Tint(layer, 2, 1, -2);
        case kBenchGreenButton:
            return Tint(layer, -1, 2, -1);
        case kBenchBlueButton:
            return Tint(layer, -1, -1, 1);
        case kBenchPurpleButton:
            return Tint(layer, 1, -2, 1);
        case kBenchResetButton: {
            const bool tinted = layer.red != 0 || layer.green != 0 || layer.blue != 0;
            layer.red = layer.green = layer.blue = 0;
            return tinted;
        }
        default:
            return false;
    }
}

LayerPlacement layerPlacement(const TiedFly& fly, int index) {
    LayerPlacement p;
    if (index < 0 || index >= fly.count) return p;
    const TyingLayer& layer = fly.layers[index];
    const TyingMaterial* m = material(layer.material);
    if (!m) return p;
    const int wp = layer.widthPercent, hp = layer.heightPercent;
    if (m->kind == kTyingHook && index == 0) {
        // Scaled by its percents about the vice tip, where its point sits.
        p.width = m->pictureWidth * wp / kNaturalPercent;
        p.height = m->pictureHeight * hp / kNaturalPercent;
        p.x = kViceTipX - m->option1 * wp / kNaturalPercent;
        p.y = kViceTipY - m->option2 * hp / kNaturalPercent;
        p.anchorX = kViceTipX;
        p.anchorY = kViceTipY;
        return p;
    }
    // Thread ignores its stored span and takes the current hook's length, so it still fits after
    // the hook is replaced.
    const int span = m->kind == kTyingThread ? HookLength(fly) : layer.span;
    switch (m->widthMode) {
        case kSizeScale:
            p.width = span;
            p.x = fly.hookLeft - m->anchorLeft + layer.offset;
            break;
        case kSizeFixed:
            p.width = m->pictureWidth;
            p.x = fly.hookLeft + layer.offset - m->anchorLeft;
            break;
        default:
            p.width = m->pictureWidth * wp / kNaturalPercent;
            // The anchor is scaled with the width, which keeps it on the same screen column while
            // the picture is resized: at twice the natural percent, an anchor at 10 puts the
            // picture's edge 20 columns to the left.
            p.x = fly.hookLeft + layer.offset - m->anchorLeft * wp / kNaturalPercent;
            break;
    }
    if (m->heightMode == kSizeFixed) {
        p.height = m->pictureHeight;
        p.y = fly.hookY - m->anchorY + layer.lift;
    } else {
        p.height = m->pictureHeight * hp / kNaturalPercent;
        p.y = fly.hookY - m->anchorY * hp / kNaturalPercent + layer.lift;
    }
    p.anchorX = fly.hookLeft + layer.offset;
    p.anchorY = fly.hookY + layer.lift;
    return p;
}

bool sinkingHookSubtype(std::string_view subtype) {
    for (std::string_view s : {"wet", "streamer", "nymph", "scud", "salmon", "steelhead"})
        if (equalNoCase(subtype, s)) return true;
    return false;
}

TiedFlyBuoyancy tiedFlyBuoyancy(const TiedFly& fly, int foodType) {
    double sum = 0.0;
    bool sinkingHook = false;
    for (int i = 0; i < fly.count; ++i) {
        const TyingLayer& layer = fly.layers[i];
        const TyingMaterial* m = material(layer.material);
        if (!m) continue;
        if (m->kind == kTyingHook && sinkingHookSubtype(subtypeName(m->subtype))) sinkingHook = true;
        // Each material's buoyancy is weighted by its size, and a fixed width counts as 1. Width
        // 30 and height 20 percent give 1.5, so a buoyancy of 2 adds 3.
        double size = 1.0;
        if (m->widthMode == kSizePercent) size = layer.widthPercent / 20.0;
        if (m->widthMode == kSizeScale) size = layer.span / 50.0;
        if (m->heightMode == kSizePercent) size *= layer.heightPercent / 20.0;
        sum += m->buoyancy * size;
    }
    static const int kFloater = foodTypeFromKey("MISC_FLOATER");
    static const int kSwimmer = foodTypeFromKey("MISC_SWIMMER");
    TiedFlyBuoyancy out;
    out.foodType = foodType;
    // A sum of exactly 0 sinks, and a sinking hook overrides any positive sum.
    if (sum > 0.0 && !sinkingHook) {
        // A fly that floats is never saved as FLOATING 0, which reads as sinking.
        out.floating = std::clamp(static_cast<int>(sum / 1.5), 1, 10);
        out.sinkRate = 0;
        if (foodType == kSwimmer) out.foodType = kFloater;
    } else {
        out.floating = 0;
        // A sum of -7 gives 3. A positive sum on a sinking hook comes out negative here and is
        // raised to 1.
        out.sinkRate = std::clamp(static_cast<int>(-sum / 2.0), 1, 5);
        // The two general food types are swapped to agree with the result, so the bench's "Don't
        // Know", which passes MISC_FLOATER, becomes MISC_SWIMMER for a sinking fly. Other choices
        // are kept.
        if (foodType == kFloater) out.foodType = kSwimmer;
    }
    return out;
}
