#include "fish/subtitles.h"

#include <algorithm>
#include <cstring>

#include "content/settings.h"
#include "fish/catch_state.h"
#include "fish/fish.h"
#include "fish/fishing_draw.h"
#include "fish/visit.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "records/challenge_state.h"

namespace {

constexpr double kFrameSeconds = 0.04;
// Reading time: a moment to look up, then about fifteen characters a second.
constexpr double kLookUpSeconds = 1.5;
constexpr double kCharactersPerSecond = 15.0;
constexpr double kShortestSeconds = 3.0;
constexpr double kLongestSeconds = 8.0;

// The strip's place, in layout pixels: under the top edge, from the left
// edge to just short of the tackle panel's button column (x 668).
constexpr int kStripLeft = 12;
constexpr int kStripRight = 660;
constexpr int kStripTop = 6;
constexpr int kBelowChallengeBar = 6;  // gap under the challenge bar
constexpr int kPadding = 4;            // screen pixels around the text

struct Shown {
    int line = -1;  // entry of the lines table, -1 nothing
    double secondsLeft = 0.0;
};

// The catch as the last frame left it.
struct CatchWatch {
    bool synced = false;
    int hookedFish = -1;
    int breakOffs = 0;
    int landed = 0;
};

// At 1024 pixels wide the strip writes in the menus' medium font, which
// there is about as large on the screen as the fishing screen's own small
// font is at 640; narrower screens keep the small font.
constexpr const char* kWideFontFile = "images\\easciim.bmp";
constexpr int kWideFontGlyphWidth = 12;
constexpr int kWideFontGlyphHeight = 21;
constexpr int kWideFontFromWidth = 1024;

struct StripFont {
    const Surface* picture = nullptr;
    int glyphWidth = 0;
    int glyphHeight = 0;
};

struct SubtitleModule {
    AdviceLines lines;
    Surface wideFont;  // empty when its picture could not be read
    Shown guide;
    Shown caption;
    CatchWatch watch;
    SubtitleStrip last;
};
SubtitleModule gSubs;

bool SubtitlesOn() {
    return GameSettings().subtitles != 0;
}

std::string_view LineText(int line) {
    if (line < 0 || line >= kAdviceLineCount) return {};
    return gSubs.lines.text[static_cast<size_t>(line)];
}

bool Show(Shown& slot, int line) {
    if (!SubtitlesOn()) return false;
    const std::string_view text = LineText(line);
    if (text.empty()) return false;
    slot.line = line;
    slot.secondsLeft = SubtitleSeconds(text);
    return true;
}

bool Showing(const Shown& slot) {
    return slot.line >= 0 && slot.secondsLeft > 0.0;
}

int HookedNow() {
    const int i = Catch().hookedFish;
    return i >= 0 && i < FishCount() ? i : -1;
}

void Sync() {
    CatchWatch& w = gSubs.watch;
    w.synced = true;
    w.hookedFish = HookedNow();
    w.breakOffs = Challenge().breakOffs;
    w.landed = CurrentVisit().landedOnOuting;
}

// What happened to the hooked fish since the last frame. A landed fish is
// let go by the landed-fish page, so the landing is seen when play resumes.
void WatchTheCatch() {
    CatchWatch& w = gSubs.watch;
    if (!w.synced) {
        Sync();
        return;
    }
    const int hooked = HookedNow();
    const int breaks = Challenge().breakOffs;
    const int landed = CurrentVisit().landedOnOuting;
    if (landed > w.landed)
        ShowCaption(CatchCaption::FishLanded);
    else if (breaks > w.breakOffs)
        ShowCaption(CatchCaption::LineBroken);
    else if (w.hookedFish >= 0 && hooked < 0)
        ShowCaption(CatchCaption::FishLost);
    if (w.hookedFish < 0 && hooked >= 0) ShowCaption(CatchCaption::FishOn);
    w.hookedFish = hooked;
    w.breakOffs = breaks;
    w.landed = landed;
}

StripFont FontFor(int screenWidth) {
    if (screenWidth >= kWideFontFromWidth && !gSubs.wideFont.empty())
        return {&gSubs.wideFont, kWideFontGlyphWidth, kWideFontGlyphHeight};
    const Surface* picture = FontSlot() == kNoFontSlot ? nullptr : ImageSurface(FontSlot());
    if (!picture || picture->empty()) return {};
    return {picture, FontGlyphWidth(), FontGlyphHeight()};
}

void ReadWideFont() {
    Surface& font = gSubs.wideFont;
    ReleaseSurface(font);
    int w = 0, h = 0;
    if (!ReadPictureSize(kWideFontFile, w, h) || !ResizeSurface(font, w, h) ||
        !ReadPictureInto(kWideFontFile, font)) {
        ReleaseSurface(font);
        return;
    }
    KeySurfaceFromTopLeft(font);
}

// One row of text in the strip's font, each glyph clipped to the screen.
void DrawRow(Surface& screen, const StripFont& font, const char* text, int x, int y) {
    for (const char* p = text; *p; ++p, x += font.glyphWidth) {
        Rect cell;
        if (GlyphRect(static_cast<unsigned char>(*p), font.glyphWidth, font.glyphHeight, font.picture->width,
                      font.picture->height, cell))
            BlitClipped(font.picture, &screen, x, y, cell, font.picture->keyed);
    }
}

void CopyRow(char (&out)[kSubtitleMaxColumns + 1], std::string_view row, bool ellipsis, int columns) {
    size_t n = std::min(row.size(), static_cast<size_t>(kSubtitleMaxColumns));
    if (ellipsis) n = std::min(n, static_cast<size_t>(std::max(0, columns - 3)));
    std::memcpy(out, row.data(), n);
    if (ellipsis) {
        std::memcpy(out + n, "...", 3);
        n += 3;
    }
    out[n] = '\0';
}

// A quarter of the light of every pixel in the rectangle, clipped to the screen.
void Darken(Surface& s, int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, s.width);
    bottom = std::min(bottom, s.height);
    for (int y = top; y < bottom; ++y) {
        uint16_t* row = s.row(y);
        for (int x = left; x < right; ++x) row[x] = static_cast<uint16_t>((row[x] >> 2) & 0x39E7);
    }
}

void DrawStrip() {
    SubtitleStrip& strip = gSubs.last;
    strip.rows = 0;
    strip.caption = false;
    Surface* screen = BackBuffer();
    const int w = GraphicsScreenWidth();
    const StripFont font = FontFor(w);
    const int gw = font.glyphWidth, gh = font.glyphHeight;
    strip.font = font.picture;
    strip.glyphWidth = gw;
    strip.glyphHeight = gh;
    if (!SubtitlesOn() || !screen || !font.picture || gw <= 0 || gh <= 0) return;

    int left = 0, top = 0, right = 0;
    SubtitleArea(w, CurrentVisit().challengeMode, left, top, right);
    strip.columns = SubtitleColumns(w);
    if (strip.columns <= 0) return;

    if (Showing(gSubs.caption)) {
        const WrappedAdvice caption = wrapAdviceText(LineText(gSubs.caption.line), strip.columns);
        if (caption.rows > 0) {
            CopyRow(strip.text[0], caption.row[0], caption.rows > 1 || caption.cut, strip.columns);
            strip.rows = 1;
            strip.caption = true;
        }
    }
    if (Showing(gSubs.guide)) {
        const WrappedAdvice said = wrapAdviceText(LineText(gSubs.guide.line), strip.columns);
        for (int r = 0; r < said.rows; ++r)
            CopyRow(strip.text[strip.rows++], said.row[static_cast<size_t>(r)],
                    r == said.rows - 1 && said.cut, strip.columns);
    }
    if (strip.rows == 0) return;

    size_t widest = 0;
    for (int r = 0; r < strip.rows; ++r) widest = std::max(widest, std::strlen(strip.text[r]));
    strip.left = left;
    strip.top = top;
    strip.right = left + 2 * kPadding + static_cast<int>(widest) * gw;
    strip.bottom = top + 2 * kPadding + strip.rows * gh;
    Darken(*screen, strip.left, strip.top, strip.right, strip.bottom);
    for (int r = 0; r < strip.rows; ++r) {
        strip.x[r] = left + kPadding;
        strip.y[r] = top + kPadding + r * gh;
        DrawRow(*screen, font, strip.text[r], strip.x[r], strip.y[r]);
    }
}

void CountDown(Shown& slot) {
    if (slot.line < 0) return;
    slot.secondsLeft -= kFrameSeconds;
    if (slot.secondsLeft <= 1e-9) slot = Shown{};
}

}  // namespace

AdviceLinesRead LoadSubtitles() {
    ReadWideFont();
    return loadAdviceLines(gSubs.lines);
}

std::string_view GuideLineText(int id) {
    return id >= 0 && id < kAdviceCount ? LineText(id) : std::string_view{};
}

std::string_view CaptionText(CatchCaption caption) {
    return LineText(captionLine(caption));
}

bool ShowGuideSubtitle(int id) {
    return id >= 0 && id < kAdviceCount && Show(gSubs.guide, id);
}

bool GuideSubtitleShowing() {
    return SubtitlesOn() && Showing(gSubs.guide);
}

bool ShowCaption(CatchCaption caption) {
    return Show(gSubs.caption, captionLine(caption));
}

double SubtitleSeconds(std::string_view text) {
    const double seconds = kLookUpSeconds + static_cast<double>(text.size()) / kCharactersPerSecond;
    return std::clamp(seconds, kShortestSeconds, kLongestSeconds);
}

void SubtitleFrame() {
    WatchTheCatch();
    DrawStrip();
    CountDown(gSubs.guide);
    CountDown(gSubs.caption);
}

void ResetSubtitlesForVisit() {
    gSubs.guide = Shown{};
    gSubs.caption = Shown{};
    gSubs.last = SubtitleStrip{};
    // The landed-fish page sets the visit up again before it lets the fish
    // go, and a challenge moves on to its next site: a fish landed before
    // the set-up is still shown as landed on the water that follows. A new
    // outing counts its landings from 0 again.
    const CatchWatch before = gSubs.watch;
    Sync();
    if (before.synced && before.landed <= gSubs.watch.landed) gSubs.watch.landed = before.landed;
}

void ResetSubtitles() {
    for (std::string& text : gSubs.lines.text) text.clear();
    ReleaseSurface(gSubs.wideFont);
    gSubs.guide = Shown{};
    gSubs.caption = Shown{};
    gSubs.watch = CatchWatch{};
    gSubs.last = SubtitleStrip{};
}

const SubtitleStrip& LastSubtitleStrip() {
    return gSubs.last;
}

void SubtitleArea(int screenWidth, bool challenge, int& left, int& top, int& right) {
    left = LayoutScaled(kStripLeft, screenWidth);
    right = LayoutScaled(kStripRight, screenWidth);
    top = LayoutScaled(kStripTop, screenWidth);
    if (challenge) {
        const int bar = ImageHeight(kPicChallengeStatus);
        top = (bar > 0 ? bar : LayoutScaled(56, screenWidth)) + LayoutScaled(kBelowChallengeBar, screenWidth);
    }
}

int SubtitleColumns(int screenWidth) {
    const int gw = FontFor(screenWidth).glyphWidth;
    if (gw <= 0) return 0;
    int left = 0, top = 0, right = 0;
    SubtitleArea(screenWidth, false, left, top, right);
    return std::clamp((right - left - 2 * kPadding) / gw, 0, kSubtitleMaxColumns);
}
