/*
 * Simulates the rod and the fly line as two chains of points held in one shared state, g. BuildRod
 * walks from the hand to the tip and bends each segment toward a target. StepLine advances the
 * line by one frame: it fits the number of points to the length, runs the model named by g.model,
 * then settles the status and the speed of the far end. The tuning functions only change g, so
 * they take effect at the next step, and whichever sets g.model last decides the model.
 */
#include "sim/rod_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace {

// Gravity per frame for a fly-line point and a leader point, before the
// divisor of the default model.
constexpr double kLineGravity = 9.8;
constexpr double kLeaderGravity = 4.0;
constexpr double kGravityStep = 3.1667 / 30.0;
// Above this height a constrained point feeds the correction back into its
// velocity; lower it is (nearly) on the water and keeps its drift.
constexpr double kFollowHeight = -4.9;
// A resting end whose last segment stretches past 1.6 segments is lifted.
constexpr double kLiftStretch = 0.26667;
// A rod length of 100 inches gives 37 whole segments, before the cap in BuildRod.
constexpr double kRodSegmentsPerInch = 1.0 / 2.7;
// Runs of this many stretched points pass the full backward pull on.
constexpr double kBackwardRun = 180.0;

constexpr LineConstants kConstantsBeforeVisit{150, 50, 45, 45, 10};
// Indexed by skill 0 to 2. Less tension drag means a smaller gravity divisor in StepDefault, so a
// taut line drops faster at higher skill.
constexpr int kSkillTensionDrag[3] = {25, 20, 15};

// Point 0 of the line is the rod tip and point line.count is the far end, so count + 1 entries are
// in use. The corrections need no reset, because StepAlternative writes those it reads earlier in
// the same step.
struct RodLineState {
    Rod rod;
    FlyLine line;
    LineConstants constants = kConstantsBeforeVisit;
    LineModel model = LineModel::Default;
    PhysicsTuning tuning;
    // The alternative model's constraint corrections of this step.
    Vec3 corrections[kLineArraySize]{};
};

RodLineState g;

// An exact comparison is enough, since Constrain stores true zeros when it leaves a point alone.
bool IsZero(const Vec3& v) {
    return v.x == 0.0 && v.y == 0.0 && v.z == 0.0;
}

// The constraint that keeps point i within one segment of point i - 1.
// True when it moved the point; k is then how far beyond its free motion
// (zero otherwise).
bool Constrain(FlyLine& line, int i, Vec3& k) {
    // Point i - 1 must already have its final place for this step, so callers go from the rod
    // outward. A gap of two segments halves d. The length kept in dist is the one before
    // shortening, which StepLine later uses to detect a lifted end.
    const Vec3 d = line.pos[i] - line.pos[i - 1];
    const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    line.dist[i] = len;
    k = Vec3{};
    if (!(len > kLineSegment)) return false;
    line.pos[i] = line.pos[i - 1] + d * (kLineSegment / len);
    // Reads the velocity as it stands at the call. StepDefault has already applied gravity,
    // damping or water rules by then, while StepAlternative has not, so moving either call changes
    // what k measures.
    k = line.pos[i] - (line.oldPos[i] + line.vel[i]);
    return true;
}

double PointGravity(int i, int count, double leaderLength) {
    // The leader takes the last six points per foot. With 180 points and a 10 foot leader, points
    // up to 120 get line gravity and the rest the lighter value.
    return i <= count - 6.0 * leaderLength ? kLineGravity : kLeaderGravity;
}

void StepDefault(const WaterStepInputs& step, const WaterContext& water, LineStatus& status) {
    FlyLine& line = g.line;
    const LineConstants& c = g.constants;
    // airDamping counts thousandths of speed lost per frame: 90 leaves a factor of 0.91.
    const double damping = 1.0 - c.airDamping / 1000.0;
    Vec3 previousK{};  // the correction of point i - 1 in this step
    for (int i = 1; i <= line.count; ++i) {
        line.oldPos[i] = line.pos[i];
        line.pos[i] = line.pos[i] + line.vel[i];
        Vec3& v = line.vel[i];
        if (line.pos[i].z > kWaterLevel) {
            // Sideways speed and the pull passed on by the previous point both weaken gravity,
            // which keeps a fast or taut line in the air. With speedDrag 45, a horizontal speed of
            // 0.1 alone makes the divisor 5.5.
            const double divisor =
                1.0 + c.speedDrag * HorizontalLength(v) + c.tensionDrag * HorizontalLength(previousK);
            v.z -= PointGravity(i, line.count, step.leaderLength) * kGravityStep / divisor;
            v = v * damping;
        } else if (line.pos[i].z < kWaterLevel) {
            ApplyWaterRules(line, i, v, step, water, status);
        }
        Vec3 k;
        if (Constrain(line, i, k) && line.pos[i].z > kFollowHeight) v = v + k * (c.followGain / 1000.0);
        // Stored even when the constraint did not act, so that a slack point hands zero tension to
        // the next one.
        previousK = k;
    }
}

void StepAlternative(const WaterStepInputs& step, const WaterContext& water, LineStatus& status) {
    FlyLine& line = g.line;
    const PhysicsTuning& t = g.tuning;
    // The pull settings hold ten times the percentage in the file: PULL_FORWARD 50 is stored as
    // 500 and becomes 0.5 here.
    const double pull = static_cast<float>(t.forwardPull / 1000.0f);
    const double drag = 1.0 - t.airDrag / 1000.0;
    const double terminal = t.terminalVelocity;
    // The tip is placed by ResizeLine and never constrained; a zero here makes the backward pass
    // end its run at the rod and leave the tip's velocity alone.
    g.corrections[0] = Vec3{};
    for (int i = 1; i <= line.count; ++i) {
        line.oldPos[i] = line.pos[i];
        line.pos[i] = line.pos[i] + line.vel[i];
        Vec3& v = line.vel[i];
        const bool moved = Constrain(line, i, g.corrections[i]);
        if (moved && line.pos[i].z > kFollowHeight) {
            const Vec3 moved = line.pos[i] - line.oldPos[i];
            // Blends the old velocity with the distance the point really moved this frame, so a
            // dragged point takes on the motion of the line ahead of it. At a pull of 0.5 and a
            // factor of 1 each counts half.
            v.x = (1.0 - pull) * v.x + pull * moved.x * t.xFactor;
            v.y = (1.0 - pull) * v.y + pull * moved.y * t.yFactor;
            v.z = (1.0 - pull) * v.z + pull * moved.z * t.zFactor;
        }
        v = v * drag;
        if (line.pos[i].z > kWaterLevel) {
            v.z -= PointGravity(i, line.count, step.leaderLength) * t.gravityScale * kGravityStep;
            v.z = std::clamp(v.z, -terminal, terminal);
        } else if (line.pos[i].z < kWaterLevel) {
            ApplyWaterRules(line, i, v, step, water, status);
        }
    }
    // Tension travels back toward the rod along runs of stretched points.
    int run = 0;
    // Positions are already final, so this pass shows up only in the next step's motion. It runs
    // from the far end because run counts the unbroken stretched points from there up to j: 45 of
    // them pass on a quarter of the pull, 180 or more all of it.
    for (int j = line.count - 2; j >= 0; --j) {
        if (IsZero(g.corrections[j])) {
            run = 0;
        } else {
            ++run;
        }
        const double f = std::min(run / kBackwardRun, 1.0);
        line.vel[j] = line.vel[j] - g.corrections[j + 1] * (f * t.backwardPull * 0.001);
    }
}

// ---------------------------------------------------------------------------
// Tuning files

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Folds only the letters A to Z, so the result does not depend on the locale.
bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char ch) {
            return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The whole token must be a number that fits an int; otherwise out keeps its value. "45x" is
// refused. The plus sign is removed first because from_chars does not accept one.
bool ParseWholeInt(std::string_view token, int& out) {
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || end != token.data() + token.size() || token.empty()) return false;
    out = value;
    return true;
}

// A decimal number at the start of the text (the rest is ignored); false
// when there is none or it is not finite.
bool ParseLeadingNumber(std::string_view text, double& out) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Requiring a digit or a point keeps out the words for infinity and NaN, which from_chars
    // would read, as well as a second sign.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return false;
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end == text.data() || !std::isfinite(value)) return false;
    out = negative ? -value : value;
    return true;
}

// Stores a scaled value unless it does not fit a float.
void StoreTuning(float& field, double value) {
    const float f = static_cast<float>(value);
    if (std::isfinite(f) && std::fabs(value) <= 3.0e38) field = f;
}

// Handles one "key = value" line. Lines without an equals sign, with nothing after it or with an
// unknown key change nothing.
void ApplyPhysicsLine(std::string_view line) {
    if (line.size() < 2) return;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq + 1 == line.size()) return;
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string_view value = Trim(line.substr(eq + 1));
    PhysicsTuning& t = g.tuning;
    if (SameNoCase(key, "SYSTEM")) {
        // This can only switch the alternative model on, and only for a capital N. Returning to
        // the default is left to the caller, as ReadPhysics does before it parses.
        if (!value.empty() && value.front() == 'N') g.model = LineModel::Alternative;
        return;
    }
    struct Entry {
        const char* key;
        float PhysicsTuning::*field;
        double scale;
    };
    // The scales turn file units into those StepAlternative expects: GRAVITY 100 becomes a factor
    // of 1.0, and AIR_DRAG 5 becomes 50, which is a loss of 5 percent per frame.
    static constexpr Entry kEntries[] = {
        {"GRAVITY", &PhysicsTuning::gravityScale, 0.01},
        {"PULL_FORWARD", &PhysicsTuning::forwardPull, 10.0},
        {"PULL_BACKWARD", &PhysicsTuning::backwardPull, 10.0},
        {"AIR_DRAG", &PhysicsTuning::airDrag, 10.0},
        {"TERMINAL_VELOCITY", &PhysicsTuning::terminalVelocity, 1.0},
        {"X_FACTOR", &PhysicsTuning::xFactor, 1.0},
        {"Y_FACTOR", &PhysicsTuning::yFactor, 1.0},
        {"Z_FACTOR", &PhysicsTuning::zFactor, 1.0},
    };
    for (const Entry& e : kEntries) {
        if (!SameNoCase(key, e.key)) continue;
        double number = 0.0;
        if (ParseLeadingNumber(value, number)) StoreTuning(t.*(e.field), number * e.scale);
        return;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Rod

const Rod& CurrentRod() {
    return g.rod;
}

// Stiffness falls from hand to tip, with integer division at each stage. For 40 segments and
// weight 6, segment 0 has k = 23 and gives 176, while segment 39 has k = 3 and gives 2. At weight
// 0 that last one becomes 0, which BuildRod handles separately.
int RodSegmentStiffness(int segment, int segments, int rodWeight) {
    if (segments <= 0) return 0;
    const int k = 20 * (segments - segment) / segments + 3;
    return (k * k / 6) * (rodWeight + 2) / 4;
}

void BuildRod(double elevation, double sideways, int rodLength, int rodWeight, double tension,
              const Vec3* target) {
    Rod& rod = g.rod;
    const double e = elevation, w = sideways;
    // Raising the rod draws the hand back, and below the vertical the hand also drops. At 45
    // degrees y is 0 and z is about -2.14.
    rod.hand = Vec3{0.2, 0.5 - e / 90.0, -1.5};
    if (e < 90.0) rod.hand.z -= std::fabs(90.0 - std::trunc(e)) / 70.0;
    const double reach = rodLength / 12.0;
    const double er = DegToRad(e), wr = DegToRad(w);
    rod.unbentTip = rod.hand + Vec3{-std::sin(wr), std::cos(er) * std::cos(wr), std::sin(er)} * reach;

    int n = static_cast<int>(std::trunc(rodLength * kRodSegmentsPerInch));
    n = std::clamp(n, 0, kMaxRodSegments);
    // Entries of points, screenX and screenY past this count keep values from earlier builds, so
    // readers must stop at segments.
    rod.segments = n;

    Vec3 r = rod.hand;
    // The angles carry over from segment to segment, so the bend builds up toward the soft tip.
    // Without a target both aims stay 0 and tension bends the rod toward level and straight ahead.
    double p = e, q = w;
    for (int i = 0; i < n; ++i) {
        double thetaV = 0.0, thetaH = 0.0;
        if (target) {
            const double dx = target->x - r.x, dy = target->y - r.y;
            const double horizontal = std::sqrt(dx * dx + dy * dy);
            const double v = std::atan((r.z - target->z) / horizontal);
            const double h = std::atan(dx / dy);
            // A target straight above or on the point gives no direction.
            thetaV = std::isnan(v) ? 0.0 : -RadToDeg(v);
            thetaH = std::isnan(h) ? 0.0 : -RadToDeg(h);
        }
        const int stiffness = RodSegmentStiffness(i, n, rodWeight);
        // The softest segments of a very light rod have no stiffness: any
        // tension bends them fully.
        double f = stiffness > 0 ? std::min(tension / stiffness, 1.0) : (tension > 0.0 ? 1.0 : 0.0);
        // Moves the angle the fraction f of the way to the target. With tension 44 and stiffness
        // 176, f is 0.25, and a segment at 60 degrees aimed at -20 comes to 40.
        if (p > thetaV) p = p + (thetaV - p) * f;
        p = std::max(p, thetaV);
        q = q + (thetaH - q) * f;

        // Exactly upright would put the segment on the eye's plane; lean it back.
        const double pStep = p == 90.0 ? 90.01 : p;
        const double pr = DegToRad(pStep), qr = DegToRad(q);
        r.y += std::cos(pr) * std::cos(qr) * kRodSegmentLength;
        r.z += std::sin(pr) * kRodSegmentLength;
        const double side = std::sin(qr) * std::cos(DegToRad(p)) * kRodSegmentLength;
        r.x = r.y >= 0.0 ? r.x - side : r.x + side;

        rod.points[i] = r;
        // Only points in front of the eye are projected; the others get the marker that DrawLine
        // refuses to draw.
        if (r.y > 0.0) {
            Project(r, rod.screenX[i], rod.screenY[i]);
        } else {
            rod.screenX[i] = kNotVisibleX;
            rod.screenY[i] = kNotVisibleX;
        }
    }
    rod.tip = n > 0 ? rod.points[n - 1] : rod.hand;
}

// ---------------------------------------------------------------------------
// Line

FlyLine& CurrentFlyLine() {
    return g.line;
}

int LinePointsFor(double lineLength) {
    const double points = 6.0 * lineLength;
    // Written as a negation so that NaN also gives 0 points. The cap comes before the cast, so the
    // cast stays within int. A length of 12.4 feet gives 74 points.
    if (!(points > 0.0)) return 0;
    if (points >= kMaxLinePoints) return kMaxLinePoints;
    return static_cast<int>(points);
}

// Line is added and removed at the rod, so the far end keeps its place and speed. The tip velocity
// comes from prevTip, which StepLine updates at the end of each frame.
void ResizeLine(double lineLength, const Vec3& rodTip) {
    FlyLine& line = g.line;
    const int oldCount = line.count;
    const int newCount = LinePointsFor(lineLength);
    const Vec3 tipVelocity = (rodTip - line.prevTip) * 10.0;
    if (newCount > oldCount) {
        const int k = newCount - oldCount;
        // Goes from the far end down, because an ascending copy would overwrite points not yet
        // moved. Growing from 60 to 63 moves point 60 to 63 and puts points 0 to 3 at the tip.
        for (int j = oldCount; j >= 0; --j) {
            line.pos[j + k] = line.pos[j];
            line.vel[j + k] = line.vel[j];
        }
        for (int j = 0; j <= k; ++j) {
            line.pos[j] = rodTip;
            line.vel[j] = tipVelocity;
        }
    } else if (newCount < oldCount) {
        const int cut = oldCount - newCount;
        // Ascending order is needed here, since each source lies above its destination.
        for (int i = 1; i <= newCount; ++i) {
            line.pos[i] = line.pos[i + cut];
            line.vel[i] = line.vel[i + cut];
        }
    }
    line.count = newCount;
    const int feet = (lineLength > 0.0 && lineLength < 1.0e6) ? static_cast<int>(lineLength) : 0;
    // Six points per foot would exceed 1000 from 167 feet on, so the count of feet stops at 166.
    line.wholeFeet = 6 * feet > 1000 ? 166 : feet;
    line.pos[0] = rodTip;
    line.vel[0] = tipVelocity;
}

// ---------------------------------------------------------------------------
// Models and tuning

const LineConstants& CurrentLineConstants() {
    return g.constants;
}

LineModel CurrentLineModel() {
    return g.model;
}

const PhysicsTuning& CurrentPhysicsTuning() {
    return g.tuning;
}

void SetLineModel(LineModel model) {
    g.model = model;
}

// Expects five whole numbers in the order of fields, then a word. A word starting with "new" in
// either case selects the alternative model; another word or none selects the default.
void ParseLineSet(const char* text, size_t size) {
    const std::string_view all(text, size);
    int* const fields[5] = {&g.constants.followGain, &g.constants.secondValue, &g.constants.speedDrag,
                            &g.constants.tensionDrag, &g.constants.airDamping};
    size_t at = 0;
    const auto nextToken = [&]() {
        const auto isSpace = [](char ch) {
            return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
        };
        while (at < all.size() && isSpace(all[at])) ++at;
        const size_t start = at;
        while (at < all.size() && !isSpace(all[at])) ++at;
        return all.substr(start, at - start);
    };
    // A number that cannot be read keeps the constant it stands for.
    for (int* field : fields) ParseWholeInt(nextToken(), *field);
    const std::string_view word = nextToken().substr(0, 3);
    g.model = SameNoCase(word, "new") ? LineModel::Alternative : LineModel::Default;
}

// A missing file leaves both the constants and the model as they were, unlike ReadPhysics, which
// resets the model first.
bool ReadLineSet() {
    std::string text;
    if (!ReadWholeFile(kLineSetFile, text)) return false;
    ParseLineSet(text.data(), text.size());
    return true;
}

void ParsePhysics(const char* text, size_t size) {
    constexpr size_t kMaxLine = 199;
    const std::string_view all(text, size);
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find('\n', at);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Whatever follows the first 199 characters of a line is not read.
        if (line.size() > kMaxLine) line = line.substr(0, kMaxLine);
        ApplyPhysicsLine(line);
    }
}

// Tuning values that the file does not name keep what they held before, even when the model falls
// back to the default.
bool ReadPhysics() {
    g.model = LineModel::Default;
    std::string text;
    if (!ReadWholeFile(kPhysicsFile, text)) return false;
    ParsePhysics(text.data(), text.size());
    return true;
}

// Replaces whatever ParseLineSet stored and returns to the default model, so a line-set file must
// be read after this call to have effect. Skills outside 0 to 2 take the nearest value.
void SetSkillConstants(int skill) {
    const int s = std::clamp(skill, 0, 2);
    g.constants = LineConstants{150, 50, 45, kSkillTensionDrag[s], 90};
    g.model = LineModel::Default;
}

// ---------------------------------------------------------------------------
// The step

void StepLine(double lineLength, const Vec3& rodTip, bool sinkLine, bool suppressRings, double leaderLength,
              int rodWeight, double flySinkSpeed, const WaterContext& water, Vec3& endPosition,
              LineStatus& status) {
    FlyLine& line = g.line;
    ResizeLine(lineLength, rodTip);

    // Judged on the height before the end moves this frame; the status then goes through the model
    // to the water rules.
    const double endZ = line.pos[line.count].z;
    status = (endZ > kSurfaceBandLow && endZ < kSurfaceBandHigh) ? kLineResting : kLineFree;

    WaterStepInputs step;
    step.leaderLength = leaderLength;
    step.sinkLine = sinkLine;
    step.suppressRings = suppressRings;
    step.rodWeight = rodWeight;
    step.flySinkSpeed = flySinkSpeed;
    if (g.model == LineModel::Alternative) {
        StepAlternative(step, water, status);
    } else {
        StepDefault(step, water, status);
    }

    const int n = line.count;
    // dist[n] was measured by Constrain during this step. With a count of 0 it is the unused entry
    // 0, which stays 0, so no lift is reported.
    if (status == kLineResting && line.dist[n] > kLiftStretch) status = kLineLifted;
    endPosition = line.pos[n];
    // Set after the model has run, so it replaces the vertical speed for the next frame. A
    // flySinkSpeed of 3 gives -0.01 per frame.
    if (line.pos[n].z <= kWaterLevel && flySinkSpeed > 0.0) line.vel[n].z = -flySinkSpeed / 300.0;
    // Must come after ResizeLine has used the old tip, or the tip velocity would be zero in every
    // frame.
    line.prevTip = rodTip;
}

void ResetRodLine() {
    g.rod = Rod{};
    FlyLine& line = g.line;
    line.count = 0;
    for (int i = 0; i < kLineArraySize; ++i) {
        line.pos[i] = line.vel[i] = line.oldPos[i] = Vec3{};
        line.dist[i] = 0.0;
    }
    line.prevTip = Vec3{};
    line.wholeFeet = 0;
    line.sinkLength = 0.0f;
    g.constants = kConstantsBeforeVisit;
    g.model = LineModel::Default;
    g.tuning = PhysicsTuning{};
}
