// The alternative line model's tuning file on any input: reading it never
// fails once the file opens, leaves every value a finite number, reads the
// same way twice, and the line then steps with what was read.
#include <cmath>
#include <cstdint>

#include "fuzz_support.h"
#include "sim/rod_line.h"

namespace {

bool Same(const PhysicsTuning& a, const PhysicsTuning& b) {
    return a.gravityScale == b.gravityScale && a.forwardPull == b.forwardPull &&
           a.backwardPull == b.backwardPull && a.airDrag == b.airDrag &&
           a.terminalVelocity == b.terminalVelocity && a.xFactor == b.xFactor && a.yFactor == b.yFactor &&
           a.zFactor == b.zFactor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzProgramFolder();
    ResetRodLine();
    SetLineModel(LineModel::Alternative);
    WriteFuzzInput("physics.txt", data, size);
    FUZZ_CHECK(ReadPhysics());
    const PhysicsTuning first = CurrentPhysicsTuning();
    const float values[] = {first.gravityScale,     first.forwardPull, first.backwardPull, first.airDrag,
                            first.terminalVelocity, first.xFactor,     first.yFactor,      first.zFactor};
    for (float v : values) FUZZ_CHECK(std::isfinite(v));
    const LineModel model = CurrentLineModel();
    FUZZ_CHECK(model == LineModel::Default || model == LineModel::Alternative);

    ResetRodLine();
    FUZZ_CHECK(ReadPhysics());
    FUZZ_CHECK(Same(first, CurrentPhysicsTuning()));
    FUZZ_CHECK(CurrentLineModel() == model);

    // A few frames of a short line in the air with these values.
    SetLineModel(LineModel::Alternative);
    Vec3 fly;
    LineStatus status;
    for (int f = 0; f < 8; ++f) {
        StepLine(2.0, Vec3{0.2, 8.0, 3.0 + 0.1 * f}, false, false, 1.0, 6, 0.0, WaterContext{}, fly, status);
    }
    return 0;
}
