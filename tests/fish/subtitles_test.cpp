// The subtitle strip on the fishing screen of the default pack: where it
// lies at each screen width (clear of the panel, under the rod), the words
// it shows read back from the frame, how long they stay, and the captions
// of what happens to the hooked fish.
#include "fish/subtitles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/advice_names.h"
#include "fish/guide.h"
#include "fish/panel.h"
#include "platform/buttons.h"
#include "records/challenge_state.h"
#include "sim/rod_input.h"
#include "support/screen_text.h"
#include "visit_fixture.h"

using namespace fishtest;

namespace {

// Frames go to BROOKVANE_CAPTURE_DIR when it is set.
void Capture(const Surface& back, const std::string& name) {
    const char* dir = std::getenv("BROOKVANE_CAPTURE_DIR");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    WriteBmp24(std::string(dir) + "/" + name + ".bmp", back);
}

ScreenFont StripFont() {
    const SubtitleStrip& s = LastSubtitleStrip();
    return {s.font, s.glyphWidth, s.glyphHeight};
}

// The rows of the strip as the frame shows them, joined by spaces.
std::string StripOnScreen(const Surface& back) {
    const SubtitleStrip& s = LastSubtitleStrip();
    std::string text;
    for (int r = 0; r < s.rows; ++r) {
        if (r) text += ' ';
        text += ReadTextAt(back, StripFont(), s.x[r], s.y[r], s.columns);
    }
    return text;
}

// A text as the strip's font can show it.
std::string Spelt(std::string_view text) {
    return FontSpelling(std::string(text), StripFont());
}

int RodPixels(const Surface& back, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, back.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, back.width); ++x)
            n += back.at(x, y) == kTestRodColour;
    return n;
}

}  // namespace

class Subtitles : public PackVisit {
  protected:
    void StartWithLines(int width) {
        StartOn("Cedar_Fork", 0, width, width * 3 / 4);
        ResetGuide();
        ASSERT_TRUE(LoadSubtitles().found);
    }
    // The comment whose text takes the most room in the strip at 640 wide.
    static int LongestComment() {
        int longest = 0;
        for (int id = 0; id < kAdviceCount; ++id)
            if (GuideLineText(id).size() > GuideLineText(longest).size()) longest = id;
        return longest;
    }
};

TEST_F(Subtitles, EveryTextOfThePackShowsWholeAtTheNarrowestScreen) {
    StartWithLines(640);
    const int columns = SubtitleColumns(640);
    EXPECT_GE(columns, kNarrowestSubtitleColumns);
    for (int id = 0; id < kAdviceLineCount; ++id) {
        const std::string_view text =
            id < kAdviceCount ? GuideLineText(id) : CaptionText(static_cast<CatchCaption>(id - kAdviceCount));
        EXPECT_FALSE(text.empty()) << id;
        EXPECT_FALSE(wrapAdviceText(text, columns).cut) << text;
    }
}

// A caption over the longest comment, with the panel up and then with the
// rod raised through the strip, at each width the game runs at.
TEST_F(Subtitles, TheStripIsReadClearOfThePanelAndUnderTheRodAtEveryWidth) {
    for (const int width : {1024, 800, 640}) {
        SCOPED_TRACE(width);
        StartWithLines(width);
        ASSERT_TRUE(Panel().panelOpen);
        const int id = LongestComment();
        ASSERT_TRUE(ShowCaption(CatchCaption::FishOn));
        ASSERT_TRUE(ShowGuideSubtitle(id));
        FishingFrame();
        const SubtitleStrip& strip = LastSubtitleStrip();
        ASSERT_EQ(strip.rows, 3) << "a caption and two rows of the comment";
        EXPECT_TRUE(strip.caption);
        EXPECT_EQ(StripOnScreen(back), Spelt(std::string(CaptionText(CatchCaption::FishOn)) + " " +
                                             std::string(GuideLineText(id))));
        Capture(back, "subtitles_panel_" + std::to_string(width));

        // Inside the screen, and no button of the panel on it: every one is drawn whole.
        EXPECT_GE(strip.left, 0);
        EXPECT_LE(strip.right, width);
        for (int b = 0; b < kButtonSlots; ++b) {
            const ButtonSlot& s = ButtonSlotAt(b);
            if (!ButtonVisible(b) || s.normal.empty()) continue;
            const bool apart = s.x >= strip.right || s.x + s.width <= strip.left || s.y >= strip.bottom ||
                               s.y + s.height <= strip.top;
            EXPECT_TRUE(apart) << "button " << b;
            EXPECT_GT(ShareLike(back, s.normal, s.x, s.y, s.x, s.y, s.x + s.width, s.y + s.height), 0.9) << b;
        }

        // The fly box slid in over the water: the box is drawn over the strip.
        Panel().flyBoxOpen = true;
        Panel().slideStep = 150 * width / 1024;
        Panel().slideDelay = 0;
        HideAllButtons();
        ASSERT_TRUE(ShowGuideSubtitle(AdviceIdOf("FLY_SEL_2")));
        for (int i = 0; i < 40; ++i) FishingFrame();
        EXPECT_GT(LastSubtitleStrip().rows, 0);
        Capture(back, "subtitles_flybox_" + std::to_string(width));
        Panel().flyBoxOpen = false;
        Panel().slideOffset = 0;
        ASSERT_TRUE(ShowGuideSubtitle(id));

        // The panel away and the rod raised: somewhere in its swing it
        // passes through the strip, and there it is drawn over the words.
        TakeTheRod();
        int crossing = 0;
        for (int x = 0; x <= kRodAreaWidth && crossing == 0; x += 40)
            for (int elevation = 50; elevation <= 88 && crossing == 0; elevation += 6) {
                FrameWithPointer(x, elevation * 4);
                crossing = RodPixels(back, strip.left, strip.top, strip.right, strip.bottom);
                if (crossing > 0) Capture(back, "subtitles_rod_" + std::to_string(width));
            }
        EXPECT_GT(crossing, 0) << "the rod never crossed the strip";
        EXPECT_EQ(LastSubtitleStrip().rows, 3);
        TearDown();
    }
}

TEST_F(Subtitles, TheWordsStayForTheirReadingTimeAndGoWithTheSetting) {
    StartWithLines(1024);
    TakeTheRod();  // no pointer over the words
    const int id = AdviceIdOf("CASTING_BASICS_1");
    const std::string text(GuideLineText(id));
    ASSERT_FALSE(text.empty());
    const int frames = static_cast<int>(SubtitleSeconds(text) / 0.04 + 0.5);
    EXPECT_GE(frames, 75);   // three seconds at least
    EXPECT_LE(frames, 200);  // eight at most
    ASSERT_TRUE(ShowGuideSubtitle(id));
    FishingFrame();
    Capture(back, "subtitles_reading");
    int shownFor = 1;
    for (int i = 0; i < 400 && GuideSubtitleShowing(); ++i) {
        FishingFrame();
        if (LastSubtitleStrip().rows > 0) {
            ++shownFor;
            EXPECT_EQ(StripOnScreen(back), Spelt(text)) << "frame " << i;
        }
    }
    EXPECT_EQ(shownFor, frames);
    FishingFrame();
    EXPECT_EQ(LastSubtitleStrip().rows, 0);
    EXPECT_EQ(ReadTextAt(back, StripFont(), LastSubtitleStrip().x[0], LastSubtitleStrip().y[0], 40), "");

    // Switched off: nothing is shown, and a comment shown before goes.
    ASSERT_TRUE(ShowGuideSubtitle(id));
    GameSettings().subtitles = 0;
    EXPECT_FALSE(GuideSubtitleShowing());
    EXPECT_FALSE(ShowGuideSubtitle(AdviceIdOf("GOOD_CAST_1")));
    EXPECT_FALSE(ShowCaption(CatchCaption::FishOn));
    FishingFrame();
    EXPECT_EQ(LastSubtitleStrip().rows, 0);
}

TEST_F(Subtitles, TheStripStaysUnderTheChallengeBar) {
    StartWithLines(800);
    CurrentVisit().challengeMode = true;
    TakeTheRod();
    ASSERT_TRUE(ShowGuideSubtitle(AdviceIdOf("GOOD_CAST_2")));
    FrameWithPointer(200, 80);
    const SubtitleStrip& strip = LastSubtitleStrip();
    ASSERT_EQ(strip.rows, 1);
    EXPECT_GE(strip.top, ImageHeight(kPicChallengeStatus));
    Capture(back, "subtitles_challenge_800");
    EXPECT_EQ(StripOnScreen(back), Spelt(GuideLineText(AdviceIdOf("GOOD_CAST_2"))));
}

// The take, a fish lost, a broken line (with a fish or on a snag) and a
// landing, each seen by the next frame; advice off does not stop them, and
// a new visit starts watching afresh.
TEST_F(Subtitles, CaptionsFollowWhatHappensToTheHookedFish) {
    StartWithLines(1024);
    TakeTheRod();
    FrameWithPointer(200, 80);  // the fish are stocked
    ASSERT_GT(FishCount(), 1);
    GameSettings().advice = 0;
    struct Case {
        const char* what;
        int hookedBefore, hookedAfter;
        int breaks, landings;  // added between the frames
        const char* caption;   // nullptr: none
    };
    const Case cases[] = {
        {"a take", -1, 0, 0, 0, "EVENT_FISH_ON"},
        {"the hook comes out", 0, -1, 0, 0, "EVENT_FISH_LOST"},
        {"the fish breaks the line", 1, -1, 1, 0, "EVENT_LINE_BROKEN"},
        {"a snag breaks the line", -1, -1, 1, 0, "EVENT_LINE_BROKEN"},
        {"the fish is landed and let go", 0, -1, 0, 1, "EVENT_FISH_LANDED"},
        {"nothing on, nothing happens", -1, -1, 0, 0, nullptr},
        {"the fish fights on", 1, 1, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Catch().hookedFish = c.hookedBefore;
        ResetSubtitlesForVisit();
        SubtitleFrame();
        Catch().hookedFish = c.hookedAfter;
        Challenge().breakOffs += c.breaks;
        CurrentVisit().landedOnOuting += c.landings;
        SubtitleFrame();
        const SubtitleStrip& strip = LastSubtitleStrip();
        if (!c.caption) {
            EXPECT_EQ(strip.rows, 0);
            continue;
        }
        ASSERT_EQ(strip.rows, 1);
        EXPECT_TRUE(strip.caption);
        EXPECT_EQ(ReadTextAt(back, StripFont(), strip.x[0], strip.y[0], strip.columns), Spelt(strip.text[0]));
        EXPECT_EQ(
            std::string(strip.text[0]),
            std::string(CaptionText(static_cast<CatchCaption>(adviceLineIndex(c.caption) - kAdviceCount))));
    }
    // The landed-fish page sets the visit up again before it lets the fish
    // go: the water that follows shows the landing, not a fish lost.
    Catch().hookedFish = 0;
    SubtitleFrame();
    CurrentVisit().landedOnOuting += 1;
    ResetSubtitlesForVisit();
    Catch().hookedFish = -1;
    SubtitleFrame();
    ASSERT_EQ(LastSubtitleStrip().rows, 1);
    EXPECT_EQ(std::string(LastSubtitleStrip().text[0]), CaptionText(CatchCaption::FishLanded));
    // A new outing counts its landings from 0: nothing to show.
    CurrentVisit().landedOnOuting = 0;
    ResetSubtitlesForVisit();
    SubtitleFrame();
    EXPECT_EQ(LastSubtitleStrip().rows, 0);
    // A fish let go by leaving the site is no fish lost: the next site's
    // set-up watches afresh.
    Catch().hookedFish = 0;
    SubtitleFrame();
    Catch().hookedFish = -1;
    ResetSubtitlesForVisit();
    SubtitleFrame();
    EXPECT_EQ(LastSubtitleStrip().rows, 0);
}
