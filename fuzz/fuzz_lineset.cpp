// The line constants file on any input: it is always read once it opens,
// reads the same way twice, keeps the constants it cannot read, and the line
// then steps with what was read.
#include <cstdint>

#include "fuzz_support.h"
#include "sim/rod_line.h"

namespace {

bool Same(const LineConstants& a, const LineConstants& b) {
    return a.followGain == b.followGain && a.secondValue == b.secondValue && a.speedDrag == b.speedDrag &&
           a.tensionDrag == b.tensionDrag && a.airDamping == b.airDamping;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzProgramFolder();
    ResetRodLine();
    WriteFuzzInput("lineset.txt", data, size);
    FUZZ_CHECK(ReadLineSet());
    const LineConstants first = CurrentLineConstants();
    const LineModel model = CurrentLineModel();
    FUZZ_CHECK(model == LineModel::Default || model == LineModel::Alternative);
    // Nothing at all in the file: every constant keeps its value.
    if (size == 0) FUZZ_CHECK(Same(first, LineConstants{}) && model == LineModel::Default);

    ResetRodLine();
    FUZZ_CHECK(ReadLineSet());
    FUZZ_CHECK(Same(first, CurrentLineConstants()));
    FUZZ_CHECK(CurrentLineModel() == model);

    // A few frames of a short line in the air with these constants.
    SetLineModel(LineModel::Default);
    Vec3 fly;
    LineStatus status;
    for (int f = 0; f < 8; ++f) {
        StepLine(2.0, Vec3{0.2, 8.0, 3.0 + 0.1 * f}, false, false, 1.0, 6, 0.0, WaterContext{}, fly, status);
    }
    return 0;
}
