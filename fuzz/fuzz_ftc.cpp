// A tying material's .ftc text, read for pictures of a few sizes, once into
// an empty subtype list and once into one that is nearly full. The material
// keeps a known kind and mode, its texts stay within their lengths and its
// subtype is one of the list's.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "tying/materials.h"

namespace {

void Check(const TyingMaterial& m, const TyingSubtypes& subtypes) {
    FUZZ_CHECK(m.kind >= 0 && m.kind < kTyingKindCount);
    FUZZ_CHECK(m.description.size() <= kMaxMaterialDescriptionLength);
    FUZZ_CHECK(m.widthMode >= kSizePercent && m.widthMode <= kSizeFixed);
    FUZZ_CHECK(m.heightMode >= kSizePercent && m.heightMode <= kSizeFixed);
    FUZZ_CHECK(m.subtype >= -1 && m.subtype < subtypes.count);
    FUZZ_CHECK(subtypes.count >= 0 && subtypes.count <= kMaxTyingSubtypes);
    for (int i = 0; i < subtypes.count; ++i) FUZZ_CHECK(subtypes.names[i].size() <= kMaxSubtypeNameLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const int kSizes[][2] = {{0, 0}, {1, 1}, {40, 31}};
    for (const auto& picture : kSizes) {
        TyingSubtypes subtypes;
        TyingMaterial m;
        if (parseTyingMaterialText(text, picture[0], picture[1], m, subtypes)) Check(m, subtypes);
        FUZZ_CHECK(subtypes.count <= 1);  // one material names at most one subtype at a time
    }

    static TyingSubtypes nearlyFull;
    for (int i = 0; i < kMaxTyingSubtypes - 1; ++i) nearlyFull.names[i] = "kind " + std::to_string(i);
    nearlyFull.count = kMaxTyingSubtypes - 1;
    TyingMaterial m;
    if (parseTyingMaterialText(text, 40, 31, m, nearlyFull)) Check(m, nearlyFull);
    FUZZ_CHECK(nearlyFull.count <= kMaxTyingSubtypes);
    return 0;
}
