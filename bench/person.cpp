#include "person.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "content/flies.h"
#include "content/site_maps.h"
#include "content/species.h"
#include "fish/catch_state.h"
#include "fish/fishing_draw.h"
#include "fish/guide.h"
#include "fish/panel.h"
#include "fish/rings.h"
#include "fish/screen_ids.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "sim/rod_input.h"
#include "sim/rod_line.h"
#include "sim/world.h"
#include "support/sdl_events.h"

namespace play {

namespace {

// BROOKVANE_PLAY_TRACE=1 prints what the person does and hears.
bool Tracing() {
    static const bool on = std::getenv("BROOKVANE_PLAY_TRACE") != nullptr;
    return on;
}

constexpr double kPi = 3.14159265358979;
// A mouse reports its motion every 8 ms: five reports a frame.
constexpr int kMouseReportsPerFrame = 5;

// The pointer row of a rod elevation while the pointer steers the rod.
double RowOf(double elevation) {
    return elevation * 4.0;
}
// The pointer column that swings the rod towards a heading (degrees, + to the right).
double ColumnOf(double heading) {
    return 200.0 + 10.0 * heading;
}

// A hand's stroke: from rest to rest with the speed rising and falling
// smoothly (the path of least jerk), s(0) = 0, s(1) = 1.
double StrokeShape(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * t * (10.0 + t * (-15.0 + 6.0 * t));
}

}  // namespace

Person::Person(Game& game, int skill, uint32_t seed) : game_(game), skill_(skill), rand_(seed) {
    hand_.strokeSpeed = Uniform(0.85, 1.15);
    hand_.pauseSeconds = Uniform(0.30, 0.40);
    hand_.backAngle = Uniform(125.0, 145.0);
    hand_.forwardAngle = Uniform(40.0, 55.0);
    hand_.aimError = Uniform(1.5, 3.0);
    hand_.reaction = Uniform(0.25, 0.45);
}

double Person::Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rand_);
}

double Person::Jitter(double spread) {
    return Uniform(-spread, spread);
}

void Person::Frame() {
    game_.Frame();
    bool strikeHeard = false;
    for (std::string& name : game_.TakeHeard()) {
        if (Tracing()) std::printf("%7.2f heard %s\n", game_.MinutesOnSite(), name.c_str());
        // What the guide says of the casting changes the hand.
        if (name == "GROUNDING_BEHIND_YOU") {
            hand_.backAngle = std::max(105.0, hand_.backAngle - 8.0);
            hand_.pauseSeconds = std::max(0.25, hand_.pauseSeconds - 0.03);
        } else if (name.rfind("EARLY_FORWARD_STROKE_", 0) == 0) {
            hand_.pauseSeconds = std::min(0.5, hand_.pauseSeconds + 0.05);
        }
        strikeHeard =
            strikeHeard || name.rfind("SURFACE_STRIKE_", 0) == 0 || name.rfind("SUBSURFACE_STRIKE_", 0) == 0;
        heard_.push_back(std::move(name));
        if (heard_.size() > 8) heard_.pop_front();
    }
    // The last two feet of line: a take twitches them onto the fly, and a
    // fish swimming off with the fly draws them after it.
    const FlyLine& line = CurrentFlyLine();
    double twitch = 0.0;
    for (int k = 0; k < kWatchedPoints; ++k) {
        const int i = line.count - 1 - k;
        const Vec3 p = i >= 0 ? line.pos[i] : Vec3{};
        if (watchedValid_) twitch = std::max(twitch, Distance(p, watched_[size_t(k)]));
        watched_[size_t(k)] = p;
    }
    watchedValid_ = line.count > kWatchedPoints;
    const CatchState& c = Catch();
    const bool hooked = c.hookedFish >= 0;
    // The take shows on the screen as the line's twitch, the guide's word or,
    // once the hook is set, the tension meter.
    if (hooked && takeSeenFrame_ < 0 && (strikeHeard || twitch > 0.3 || c.fishOn)) {
        takeSeenFrame_ = game_.FramesOnSite();
        reactionFrames_ = std::lround(std::clamp(hand_.reaction + Jitter(0.1), 0.2, 0.5) / kFrameSeconds);
        ++result_.takes;
        game_.Capture("take");
        if (Tracing())
            std::printf("%7.2f take seen (%s)\n", game_.MinutesOnSite(),
                        strikeHeard    ? "the guide"
                        : twitch > 0.3 ? "the line"
                                       : "the meter");
    }
    if (!hooked) takeSeenFrame_ = -1;
    tensionSeen_.push_back(c.tension);
    if (tensionSeen_.size() > 8) tensionSeen_.pop_front();
    WatchRings();
}

void Person::Frames(int n) {
    for (int i = 0; i < n && game_.Fishing(); ++i) Frame();
}

void Person::PushPointerTo(double x, double y) {
    const int dx = static_cast<int>(std::lround(x)) - PointerX();
    const int dy = static_cast<int>(std::lround(y)) - PointerY();
    if (dx != 0 || dy != 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        SDL_PushEvent(&e);
    }
}

bool Person::Stroke(double x, double y, double seconds, bool interruptible) {
    const double x0 = PointerX(), y0 = PointerY();
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
    // The reports of one frame add up before the frame reads them; each
    // carries the hand's position at its own 8 ms.
    for (int f = 1; f <= frames; ++f) {
        if (!game_.Fishing()) return false;
        if (interruptible && ReactedToTake()) return false;
        int px = PointerX(), py = PointerY();
        for (int r = 1; r <= kMouseReportsPerFrame; ++r) {
            const double t = (f - 1 + double(r) / kMouseReportsPerFrame) / frames;
            const double s = StrokeShape(t);
            const int tx = static_cast<int>(std::lround(x0 + (x - x0) * s));
            const int ty = static_cast<int>(std::lround(y0 + (y - y0) * s));
            if (tx != px || ty != py) {
                SDL_Event e{};
                e.type = SDL_MOUSEMOTION;
                e.motion.xrel = tx - px;
                e.motion.yrel = ty - py;
                SDL_PushEvent(&e);
                px = tx;
                py = ty;
            }
        }
        Frame();
    }
    return true;
}

bool Person::TakePending() const {
    return takeSeenFrame_ >= 0 && Catch().hookedFish >= 0;
}

bool Person::ReactedToTake() const {
    return TakePending() && game_.FramesOnSite() >= takeSeenFrame_ + reactionFrames_;
}

bool Person::HookUnset() const {
    return Catch().hookedFish >= 0 && !Catch().fishOn;
}

double Person::SeenTension() const {
    return tensionSeen_.empty() ? 0.0 : tensionSeen_.front();
}

void Person::WatchRings() {
    // New particles: a slot whose life went up this frame. The rings of one
    // splash all begin where it was, so they are gathered by place; the
    // ones the line and the fly start as they land lie on the line, and the
    // person knows where that is.
    if (ringLife_.empty()) ringLife_.assign(kRingSlots, 0);
    const FlyLine& line = CurrentFlyLine();
    struct Burst {
        double x, y;
        int count;
    };
    Burst bursts[16];
    int burstCount = 0;
    for (int i = 0; i < kRingSlots; ++i) {
        const RingParticle& p = RingAt(i);
        const int before = ringLife_[size_t(i)];
        ringLife_[size_t(i)] = p.life;
        if (p.life <= before || p.life == 0) continue;
        bool onLine = false;
        for (int k = line.count; k >= 0 && !onLine; k -= 3) {
            const Vec3& q = line.pos[k];
            if (q.z > -4.9) continue;
            const double dx = q.x - p.position.x, dy = q.y - p.position.y;
            onLine = dx * dx + dy * dy < 2.0 * 2.0;
        }
        if (onLine) continue;
        int b = 0;
        while (b < burstCount && std::hypot(bursts[b].x - p.position.x, bursts[b].y - p.position.y) > 1.5)
            ++b;
        if (b == burstCount) {
            if (burstCount == 16) continue;
            bursts[burstCount++] = {p.position.x, p.position.y, 0};
        }
        ++bursts[b].count;
    }
    // A rise is a burst of rings; a fish just under the surface leaves a
    // few every frame. Both show where a fish is feeding.
    for (int b = 0; b < burstCount; ++b) {
        if (bursts[b].count < 4) continue;
        rises_.push_back({bursts[b].x, bursts[b].y, game_.FramesOnSite()});
        if (rises_.size() > 32) rises_.pop_front();
    }
}

// ---------------------------------------------------------------------------
// The panel and the fly box.

void Person::Key(int scancode) {
    PushKey(static_cast<SDL_Scancode>(scancode), true);
    Frame();
    PushKey(static_cast<SDL_Scancode>(scancode), false);
    Frame();
}

void Person::ClickAt(int x, int y) {
    // The hand takes the pointer there, rests a moment, and clicks.
    const double seconds = Uniform(0.25, 0.45) / hand_.strokeSpeed;
    Stroke(x + Jitter(2.0), y + Jitter(2.0), seconds, false);
    Frames(static_cast<int>(Uniform(2, 5)));
    PushMouseButton(SDL_BUTTON_LEFT, true);
    Frame();
    PushMouseButton(SDL_BUTTON_LEFT, false);
    Frame();
}

bool Person::ClickButton(int button) {
    if (!ButtonVisible(button)) return false;
    const ButtonSlot& b = ButtonSlotAt(button);
    ClickAt(b.x + b.width / 2, b.y + b.height / 2);
    return true;
}

bool Person::WaitFor(bool (*ready)(), int frames) {
    for (int i = 0; i < frames && game_.Fishing(); ++i) {
        if (ready()) return true;
        Frame();
    }
    return ready();
}

namespace {

bool BoxShown() {
    const TacklePanel& p = Panel();
    return p.flyBoxOpen && !p.slideRunning && p.slideStep == 0 && ButtonVisible(kBtnCheckHatch);
}
bool BoxGone() {
    return !Panel().flyBoxOpen;
}
bool NetDone() {
    return Panel().netPhase == 0;
}
bool GuideQuiet() {
    return !CategoryPlaying(4) && GuideSilence() > 1.1;
}

// The middle of fly box cell i on the screen.
void CellCentre(int cell, int& x, int& y) {
    const int w = GraphicsScreenWidth();
    x = LayoutScaled(366 + 163 * (cell % 3) + 75, w);
    y = LayoutScaled(268 + 135 * (cell / 3) + 50, w);
}

// The box a natural's flies are kept in, by the labels of the box buttons.
int BoxFor(int foodType) {
    const FoodTypeInfo* info = foodTypeInfo(foodType);
    return info ? info->box : kAllFliesBox;
}

int BoxButton(int box) {
    return box == kAllFliesBox ? kBtnBuiltInBoxLast : kBtnBuiltInBoxFirst + box;
}

// The grade the guide gave the colour of the fly just tied on, -1 when it
// did not say; -2 when it said the fly is not of the netted kind.
int VerdictOf(const std::string& name) {
    if (name.rfind("FLY_MATCH_", 0) == 0) return std::atoi(name.c_str() + 10);
    if (name.rfind("FLY_NOT_", 0) == 0) return -2;
    return -1;
}

}  // namespace

bool Person::OpenFlyBox() {
    if (!Panel().panelOpen) Key(SDL_SCANCODE_SPACE);
    if (!Panel().flyBoxOpen && !ClickButton(kBtnFlyBox)) return false;
    return WaitFor(BoxShown, 150);
}

bool Person::CloseFlyBox() {
    if (Panel().flyBoxOpen && !ClickButton(kBtnFlyBoxOk)) return false;
    return WaitFor(BoxGone, 150);
}

bool Person::OpenBox(int box) {
    const int shown = GameTackle().flyBox;
    if (shown == box) return true;
    if (!ClickButton(BoxButton(box))) return false;
    Frames(3);
    return WaitFor(BoxShown, 200);
}

void Person::PanelAway() {
    if (Panel().flyBoxOpen) CloseFlyBox();
    WaitFor(GuideQuiet, 100);
    if (Panel().panelOpen) Key(SDL_SCANCODE_SPACE);
    // The rod in hand, held low.
    Stroke(ColumnOf(0.0), RowOf(12.0), 0.4, false);
}

int Person::NetNatural() {
    if (!ClickButton(kBtnCheckHatch)) return -1;
    Frames(3);
    WaitFor(NetDone, 200);
    return Panel().netted;
}

void Person::HoverCell(int cell) {
    int x = 0, y = 0;
    CellCentre(cell, x, y);
    Stroke(x + Jitter(10.0), y + Jitter(8.0), Uniform(0.2, 0.4) / hand_.strokeSpeed, false);
    // Long enough to read the card.
    Frames(static_cast<int>(Uniform(15, 30)));
}

bool Person::TieOnBest(int naturalType) {
    // The box of the natural's kind, then every fly: the cards of the
    // flies on each page are read until flies of that kind turn up.
    struct Found {
        int cell;
        std::string folder;
    };
    std::vector<Found> found;
    for (int box : {BoxFor(naturalType), kAllFliesBox}) {
        if (!found.empty()) break;
        if (!OpenBox(box)) continue;
        std::vector<std::string> seen;
        for (int page = 0; page < 8; ++page) {
            bool repeated = false;
            for (int i = 0; i < kFlyBoxSlots; ++i) {
                const FlyPattern& fly = Panel().cells[size_t(i)];
                if (fly.folder.empty()) continue;
                if (std::find(seen.begin(), seen.end(), fly.folder) != seen.end()) {
                    repeated = true;
                    continue;
                }
                seen.push_back(fly.folder);
                HoverCell(i);
                if (fly.type == naturalType) found.push_back({i, fly.folder});
            }
            if (repeated || !found.empty() || !ButtonVisible(kBtnNextBoxPage)) break;
            ClickButton(kBtnNextBoxPage);
            Frames(3);
            WaitFor(BoxShown, 200);
        }
    }
    if (found.empty()) return false;

    // Each fly of the kind tied on in turn while the guide thinks little of
    // its colour; the one it liked best stays on.
    int best = -1, bestGrade = -3;
    for (size_t k = 0; k < found.size() && k < 5; ++k) {
        const Found& f = found[k];
        if (Panel().cells[size_t(f.cell)].folder != f.folder) break;  // the box moved on
        WaitFor(GuideQuiet, 150);
        int grade = -1;
        for (int attempt = 0; attempt < 2 && grade == -1; ++attempt) {
            int x = 0, y = 0;
            CellCentre(f.cell, x, y);
            ClickAt(x, y);
            for (int i = 0; i < 60 && grade == -1; ++i) {
                for (const std::string& h : heard_) grade = std::max(grade, VerdictOf(h));
                heard_.clear();
                if (grade == -1) Frame();
            }
            if (grade == -1) WaitFor(GuideQuiet, 150);
        }
        if (grade > bestGrade) {
            bestGrade = grade;
            best = int(k);
        }
        if (grade >= 6) break;
    }
    if (best < 0) return false;
    const Found& f = found[size_t(best)];
    if (GameTackle().flyFolder != f.folder && Panel().cells[size_t(f.cell)].folder == f.folder) {
        int x = 0, y = 0;
        CellCentre(f.cell, x, y);
        ClickAt(x, y);
    }
    return GameTackle().flySlot >= 0;
}

void Person::ChooseHookSize(int natural) {
    // The open box draws the tied fly and the netted natural side by side
    // on one scale; the person picks the hook whose fly looks as long as
    // the natural, as near as the eye can tell.
    const Hatch& hatch = CurrentVisit().site.life.hatch;
    if (natural < 0 || natural >= hatch.foodItemCount) return;
    const FlyPattern& fly = GameTackle().tiedFly;
    if (fly.bigHookGap <= 0) return;
    const int w = GraphicsScreenWidth();
    const ImageSlot& big = ImageSlotAt(kPicBigFly);
    const int bigWidth = (big.unscaled & 1) ? ImageWidth(kPicBigFly) : ImageWidth(kPicBigFly) * 1024 / w;
    const double scale = bigWidth * (45.0 / fly.bigHookGap) / 254.0;
    const double naturalWidth = hatch.foodItems[size_t(natural)].length * 1343.0 * Uniform(0.9, 1.1);
    int bestSize = GameTackle().hookSize;
    double bestError = 1e9;
    for (int size = fly.smallestHookNumber; size <= fly.largestHookNumber; size += 2) {
        const double drawn = scale * (30 - size) * 0.00533 * 1343.0;
        const double error = std::fabs(drawn - naturalWidth);
        if (error < bestError) {
            bestError = error;
            bestSize = size;
        }
    }
    const int before = GameTackle().hookSize;
    if (bestSize == before) return;
    WaitFor(GuideQuiet, 150);
    heard_.clear();
    if (!ClickButton(kBtnHookSizeFirst + bestSize / 2 - 1)) return;
    bool worse = false;
    for (int i = 0; i < 40 && !worse; ++i) {
        for (const std::string& h : heard_) worse = worse || h == "PREV_SIZE_BETTER";
        if (!worse) Frame();
    }
    // The guide says the hook before was the better one: back to it.
    if (worse) ClickButton(kBtnHookSizeFirst + before / 2 - 1);
}

bool Person::ChooseFly() {
    if (!OpenFlyBox()) return false;
    if (natural_ < 0) {
        WaitFor(GuideQuiet, 150);
        natural_ = NetNatural();
        if (natural_ < 0) natural_ = NetNatural();
        if (natural_ < 0) return false;
        naturalType_ = CurrentVisit().site.life.hatch.foodItems[size_t(natural_)].type;
        game_.Capture("netted");
        result_.natural = CurrentVisit().site.life.hatch.foodItems[size_t(natural_)].name;
    }
    if (!TieOnBest(naturalType_)) {
        // Nothing of that kind in the box: whatever fly is in the first cell.
        if (GameTackle().flySlot < 0) {
            for (int i = 0; i < kFlyBoxSlots; ++i)
                if (!Panel().cells[size_t(i)].folder.empty()) {
                    int x = 0, y = 0;
                    CellCentre(i, x, y);
                    ClickAt(x, y);
                    break;
                }
        }
    }
    if (GameTackle().flySlot < 0) return false;
    ChooseHookSize(natural_);
    if (result_.fly.empty()) {
        result_.fly = GameTackle().flyFolder;
        result_.hookSize = GameTackle().hookSize;
    }
    PanelAway();
    return true;
}

// ---------------------------------------------------------------------------
// Casting and the drift.

void Person::DriftAt(double x, double y, double& dx, double& dy) const {
    // How the fly drifts, as the person has watched it go on earlier
    // drifts; before that, how the water and the naturals on it move.
    if (driftSeen_ > 0) {
        dx = driftX_;
        dy = driftY_;
        return;
    }
    currentAt(x, y, dx, dy);
}

Person::Target Person::PickTarget() {
    const long now = game_.FramesOnSite();
    // The newest rise within reach: the fly goes down a few feet above it,
    // so that it drifts over the fish.
    while (!rises_.empty() && now - rises_.front().frame > 15 * 25) rises_.pop_front();
    for (auto it = rises_.rbegin(); it != rises_.rend(); ++it) {
        const double d = std::hypot(it->x, it->y);
        const double a = std::atan2(it->x, it->y) * 180.0 / kPi;
        if (d < 14.0 || d > std::min(55.0, longestOut_ + 8.0) || std::fabs(a) > 18.0) continue;
        double dx = 0.0, dy = 0.0;
        DriftAt(it->x, it->y, dx, dy);
        const double c = std::hypot(dx, dy);
        Target t;
        t.rise = true;
        t.riseX = it->x;
        t.riseY = it->y;
        // As far above it as the fly drifts in a few seconds.
        const double above = std::min(5.0, c / kFrameSeconds * Uniform(3.0, 7.0));
        t.x = it->x - (c > 0.0 ? dx / c * above : 0.0) + Jitter(1.0);
        t.y = it->y - (c > 0.0 ? dy / c * above : 0.0) + Jitter(1.0);
        rises_.erase(std::next(it).base());
        return t;
    }
    // No rise: the water fished over in a fan.
    for (int tries = 0; tries < 20; ++tries) {
        const double d = Uniform(18.0, std::min(42.0, longestOut_ + 8.0));
        const double a = Uniform(-17.0, 17.0) * kPi / 180.0;
        Target t;
        t.x = t.riseX = std::sin(a) * d;
        t.y = t.riseY = std::cos(a) * d;
        if (isWater(t.x, t.y)) return t;
    }
    Target t;
    t.y = t.riseY = 25.0;
    return t;
}

void Person::Strip() {
    PushMouseButton(SDL_BUTTON_RIGHT, true);
    Frame();
    PushMouseButton(SDL_BUTTON_RIGHT, false);
    Frames(2 + static_cast<int>(Uniform(0, 3)));
}

void Person::ReelFor(int frames) {
    PushMouseButton(SDL_BUTTON_LEFT, true);
    Frames(frames);
    PushMouseButton(SDL_BUTTON_LEFT, false);
    Frame();
}

void Person::SetLineFor(double distance) {
    // The fly comes down a little beyond the line out; the last cast tells by how much.
    const double want = std::clamp(distance - 4.0 + lengthCorrection_ - 5.0 * failStreak_, 10.0, 60.0);
    for (int i = 0; i < 20 && Catch().lineOut + 1.5 < want && game_.Fishing() && !ReactedToTake(); ++i)
        Strip();
    if (Catch().lineOut > want + 1.5 && !ReactedToTake()) {
        const int frames = static_cast<int>((Catch().lineOut - want) / 0.2);
        ReelFor(std::min(frames, 250));
    }
}

void Person::Cast(const Target& target) {
    ++result_.casts;
    const double aimed = std::atan2(target.x, target.y) * 180.0 / kPi;
    // The cast is swung towards its side: the back stroke carries the rod
    // across to the far side and the forward stroke sweeps it back through
    // the line of the cast, so the hand's path on the mouse is a diagonal.
    // How far to swing for an angle is what the person learns cast by cast.
    const double swing = std::clamp(aimed * swingGain_ + aimBias_ + Jitter(hand_.aimError), -20.0, 20.0);
    const double from = std::clamp(ColumnOf(-swing), 0.0, double(kRodAreaWidth));
    const double to = std::clamp(ColumnOf(swing), 0.0, double(kRodAreaWidth));
    auto pace = [&](double seconds) { return seconds / (hand_.strokeSpeed * Uniform(0.8, 1.2)); };
    // The rod low and round to the start of the swing, the back stroke,
    // the pause while the line straightens behind, the forward stroke
    // stopped high, and the rod lowered as the line falls.
    if (!Stroke(to, RowOf(15.0 + Jitter(3.0)), pace(0.3))) return;
    if (!Stroke(from, RowOf(hand_.backAngle + Jitter(5.0)), pace(0.3))) return;
    Frames(static_cast<int>(std::lround((hand_.pauseSeconds + Jitter(0.08)) / kFrameSeconds)));
    if (!Stroke(to, RowOf(hand_.forwardAngle + Jitter(5.0)), pace(0.25))) return;
    if (!Stroke(to, RowOf(10.0 + Jitter(2.0)), pace(0.7))) return;
    // Until the line is down.
    for (int i = 0; i < 50 && Catch().flyPosition.z > -4.95 && !ReactedToTake(); ++i) Frame();
    // Where it came down, against where it was meant to.
    const Vec3 fly = Catch().flyPosition;
    if (Tracing())
        std::printf("%7.2f cast %s to %.1f %.1f line %.1f swing %.1f: fly at %.1f %.1f %.2f\n",
                    game_.MinutesOnSite(), target.rise ? "(rise)" : "", target.x, target.y, Catch().lineOut,
                    swing, fly.x, fly.y, fly.z);
    if (result_.casts <= 2) game_.Capture("cast");
    const bool out =
        fly.z <= -4.95 && fly.y > 5.0 && std::hypot(fly.x, fly.y) >= 0.5 * std::hypot(target.x, target.y);
    if (out) {
        ++result_.castsOut;
        failStreak_ = 0;
        // Confidence grows a little with every cast that goes out.
        longestOut_ = std::max(longestOut_, std::min(longestOut_ + 3.0, std::hypot(fly.x, fly.y)));
    } else if (!TakePending()) {
        // The line came down in a heap or behind: a shorter line next time,
        // and no more trying for fish that far off for a while.
        ++failStreak_;
        longestOut_ = std::max(20.0, std::min(longestOut_, std::hypot(target.x, target.y) - 4.0));
    }
    if (fly.z <= -4.95 && fly.y > 5.0 && !TakePending()) {
        const double landed = std::atan2(fly.x, fly.y) * 180.0 / kPi;
        if (std::fabs(aimed) > 3.0 && std::fabs(landed) > 1.0 && aimed * landed > 0.0)
            swingGain_ = std::clamp(swingGain_ * std::pow(aimed / landed, 0.5), 0.6, 3.0);
        else
            aimBias_ = std::clamp(aimBias_ + 0.5 * (aimed - landed), -6.0, 6.0);
        const double miss = std::hypot(target.x, target.y) - std::hypot(fly.x, fly.y);
        lengthCorrection_ = std::clamp(lengthCorrection_ + 0.7 * miss, -10.0, 10.0);
    }
}

void Person::Drift(const Target& target) {
    // The rod held low while the fly drifts over the spot: until it has
    // gone a few feet past it, or has come close, or hangs still in the
    // water for long enough. How it drifts is watched for the next cast.
    const int longest = static_cast<int>(Uniform(15.0, 25.0) / kFrameSeconds);
    const double beyond = Uniform(2.0, 5.0);
    Vec3 last = Catch().flyPosition, secondAgo = last;
    int fed = 0;
    double sx = 0.0, sy = 0.0;
    int watched = 0;
    for (int i = 0; i < longest && game_.Fishing(); ++i) {
        if (TakePending()) {
            Frame();
            if (ReactedToTake()) break;
            continue;
        }
        const Vec3 fly = Catch().flyPosition;
        if (fly.y < 12.0 || fly.z > -4.9) break;
        // After the line has settled, the fly's own drift.
        if (i > 25) {
            sx += fly.x - last.x;
            sy += fly.y - last.y;
            ++watched;
        }
        // Naturals beside the fly drift on while the fly hangs back: the
        // line holds it. Line fed out from the reel gives it slack to drift on.
        if (i > 50 && i % 50 == 0 && fed < 4) {
            double cx = 0.0, cy = 0.0;
            currentAt(fly.x, fly.y, cx, cy);
            const double water = std::hypot(cx, cy);
            const double away = (cx * fly.x + cy * fly.y) / std::max(1.0, std::hypot(fly.x, fly.y));
            const double moved = std::hypot(fly.x - secondAgo.x, fly.y - secondAgo.y) / 25.0;
            if (water > 0.004 && away > 0.5 * water && moved < 0.4 * water) {
                Strip();
                ++fed;
            }
        }
        if (i % 25 == 0) secondAgo = fly;
        last = fly;
        if (watched > 25) {
            const double dx = sx / watched, dy = sy / watched, c = std::hypot(dx, dy);
            // Past the spot along the drift.
            if (c > 0.002 && ((fly.x - target.riseX) * dx + (fly.y - target.riseY) * dy) / c > beyond) break;
        }
        // A little life in the hand.
        if (i % 12 == 0) PushPointerTo(PointerX() + Jitter(2.0), RowOf(10.0) + Jitter(4.0));
        Frame();
    }
    if (watched > 25) {
        const double weight = driftSeen_ > 0 ? 0.5 : 1.0;
        driftX_ += weight * (sx / watched - driftX_);
        driftY_ += weight * (sy / watched - driftY_);
        ++driftSeen_;
    }
}

// ---------------------------------------------------------------------------
// The strike and the fight.

void Person::Strike() {
    if (Tracing()) std::printf("%7.2f strike\n", game_.MinutesOnSite());
    // The rod lifted smartly: the line comes tight and sets the hook.
    Stroke(PointerX(), RowOf(75.0 + Jitter(8.0)), Uniform(0.25, 0.4) / hand_.strokeSpeed, false);
    for (int i = 0; i < 25 && HookUnset() && game_.Fishing(); ++i) Frame();
    if (HookUnset()) {
        // Still slack: reel until it tightens.
        PushMouseButton(SDL_BUTTON_LEFT, true);
        for (int i = 0; i < 50 && HookUnset() && game_.Fishing(); ++i) Frame();
        PushMouseButton(SDL_BUTTON_LEFT, false);
        Frame();
    }
}

void Person::Fight(long untilFrame) {
    // The rod held up and the reel turned while the tension meter stays
    // out of the red; at Experienced the fish is pumped: the rod raised
    // slowly without reeling, then lowered while the reel takes the line
    // back.
    const double S = Catch().tippetNominal;
    bool reeling = false;
    auto reel = [&](bool on) {
        if (on == reeling) return;
        PushMouseButton(SDL_BUTTON_LEFT, on);
        reeling = on;
    };
    const bool pump = skill_ >= 1;
    double phaseStart = game_.FramesOnSite();
    bool raising = true;
    double raiseSeconds = Uniform(1.2, 1.8), lowerSeconds = Uniform(0.7, 1.1);
    // The drag mark on the tension meter near nothing while the fish takes
    // line: the Up arrow held until the mark stands at about half.
    const double dragWanted = S * Uniform(0.35, 0.55);
    bool tightening = false;
    while (game_.Fishing() && Catch().hookedFish >= 0 && Catch().fishOn &&
           game_.FramesOnSite() < untilFrame) {
        const double drag = Catch().drag;
        if (!tightening && drag < 0.25 * S) {
            PushKey(SDL_SCANCODE_UP, true);
            tightening = true;
        } else if (tightening && drag >= dragWanted) {
            PushKey(SDL_SCANCODE_UP, false);
            tightening = false;
        }
        const double seen = SeenTension();
        const bool red = seen > 0.8 * S;
        if (!pump) {
            reel(!red);
            if (game_.FramesOnSite() % 10 == 0)
                PushPointerTo(PointerX() + Jitter(2.0), RowOf(70.0) + Jitter(6.0));
        } else {
            const double t = (game_.FramesOnSite() - phaseStart) * kFrameSeconds;
            const double length = raising ? raiseSeconds : lowerSeconds;
            const double s = StrokeShape(t / length);
            const double low = 25.0, high = 80.0;
            const double e = raising ? low + (high - low) * s : high - (high - low) * s;
            PushPointerTo(PointerX(), RowOf(red ? std::max(low, e - 15.0) : e));
            reel(!raising && !red);
            if (t >= length) {
                raising = !raising;
                phaseStart = game_.FramesOnSite();
                raiseSeconds = Uniform(1.2, 1.8);
                lowerSeconds = Uniform(0.7, 1.1);
            }
        }
        Frame();
    }
    reel(false);
    if (tightening) PushKey(SDL_SCANCODE_UP, false);
    Frame();
    if (Tracing())
        std::printf("%7.2f fight over: screen %d hooked %d line %.1f\n", game_.MinutesOnSite(),
                    game_.Screen(), Catch().hookedFish, Catch().lineOut);
}

// ---------------------------------------------------------------------------
// A session.

SessionResult Person::Fish(double minutes) {
    const long limit = static_cast<long>(minutes * kFramesPerMinute);
    auto timeLeft = [&] { return game_.FramesOnSite() < limit; };
    ChooseFly();
    while (timeLeft()) {
        if (game_.Screen() == kScreenCatchResult) break;
        if (!game_.Fishing()) break;
        if (TakePending()) {
            while (!ReactedToTake() && TakePending() && timeLeft()) Frame();
            if (!TakePending()) continue;
            if (HookUnset()) Strike();
            if (Tracing())
                std::printf("%7.2f after strike: hooked %d on %d tension %.2f\n", game_.MinutesOnSite(),
                            Catch().hookedFish, Catch().fishOn, Catch().tension);
            if (Catch().hookedFish >= 0 && Catch().fishOn) {
                ++result_.hooks;
                if (result_.hookMinutes < 0) result_.hookMinutes = game_.MinutesOnSite();
                Fight(limit);
                if (game_.Screen() == kScreenCatchResult) {
                    result_.landMinutes = game_.MinutesOnSite();
                    Frames(3);
                    game_.Capture("landed");
                    break;
                }
                if (Catch().hookedFish >= 0 && Catch().fishOn) {
                    ++result_.stillOn;
                } else {
                    ++result_.lost;
                    if (GameTackle().flySlot < 0) ++result_.breaks;
                }
            }
            continue;
        }
        if (GameTackle().flySlot < 0) {
            // The fly went with the tippet: another one, as before.
            if (!ChooseFly()) Frames(25);
            continue;
        }
        const Target t = PickTarget();
        SetLineFor(std::hypot(t.x, t.y));
        if (TakePending()) continue;
        Cast(t);
        if (TakePending()) continue;
        Drift(t);
    }
    if (game_.Screen() == kScreenCatchResult && result_.landMinutes < 0)
        result_.landMinutes = game_.MinutesOnSite();
    return result_;
}

}  // namespace play
