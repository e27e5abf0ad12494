// The guide: the advice table and its lookup by name, the rules that decide
// whether a comment is heard (on a real voice channel mixed by hand), and
// the advice engine watching scripted casts on a visit to the default pack.
#include "fish/guide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/settings.h"
#include "content/species.h"
#include "fish/advice.h"
#include "fish/appraisal.h"
#include "fish/controls.h"
#include "fish/guide_state.h"
#include "fish/subtitles.h"
#include "platform/mixer.h"
#include "platform/sound.h"
#include "said_log.h"
#include "support/temp_folder.h"
#include "visit_fixture.h"
#include "water_fixture.h"

using namespace fishtest;

namespace {

// ---------------------------------------------------------------------------
// The table

TEST(GuideTable, NamesStandInTheirFixedPlaces) {
    const struct {
        const char* name;
        int id;
    } spots[] = {
        {"FLY_MATCH_0", 0},
        {"FLY_NEAR_FISH_1", 10},
        {"VERY_GOOD_FLY_CHIOCE_ACCEPTED", 16},
        {"VERY_GOOD_FLY_CHIOCE_REJECTED", 21},
        {"CAST_ON_LAND", 23},
        {"SURFACE_STRIKE_1", 76},
        {"NO_FLY", 122},
        {"MEND_1", 151},
        {"10_FISH", 172},
        {"FLY_WONT_FIT_1", 199},
        {"BASICS_MOUSE", 212},
        {"FISHING_BASICS_3", 233},
    };
    for (const auto& s : spots) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(AdviceIdOf(s.name), s.id);
        ASSERT_NE(AdviceName(s.id), nullptr);
        EXPECT_STREQ(AdviceName(s.id), s.name);
    }
    // Every name finds its own id, so no name stands twice.
    for (int id = 0; id < kAdviceCount; ++id) {
        ASSERT_NE(AdviceName(id), nullptr) << id;
        EXPECT_EQ(AdviceIdOf(AdviceName(id)), id) << AdviceName(id);
    }
    EXPECT_EQ(AdviceName(-1), nullptr);
    EXPECT_EQ(AdviceName(kAdviceCount), nullptr);
    for (const char* unknown : {"", "fly_match_0", "FLY_MATCH_10", "MEND_6", "FISHING_BASICS_", "ZZZ"})
        EXPECT_EQ(AdviceIdOf(unknown), -1) << unknown;
    EXPECT_EQ(AdviceIdOf(nullptr), -1);
}

TEST(GuideTable, FamiliesAreConsecutive) {
    const struct {
        const char* prefix;
        int first, last;
    } families[] = {
        {"FLY_MATCH_", 0, 9},
        {"FLY_NEAR_FISH_", 1, 3},
        {"ROD_SEL_", 1, 5},
        {"LEADER_SEL_", 1, 5},
        {"SHOT_IND_", 1, 5},
        {"CHALLENGE_CAUGHT_", 1, 5},
        {"FISH_BROKE_LINE_", 1, 5},
        {"FISH_FEEDING_", 1, 5},
        {"DRY_FLY_TOO_NEAR_LEADER_", 1, 3},
        {"SURFACE_STRIKE_", 1, 10},
        {"SUBSURFACE_STRIKE_", 1, 10},
        {"FLY_SPIT_OUT_", 1, 3},
        {"HOOK_SET_", 1, 5},
        {"FLY_SEL_", 1, 5},
        {"FISH_SLIPPED_OFF_", 1, 3},
        {"GOOD_CAST_", 1, 3},
        {"SOFT_CAST_", 1, 2},
        {"EARLY_FORWARD_STROKE_", 1, 3},
        {"BETTER_", 1, 3},
        {"BIG_FISH_ON_", 1, 3},
        {"HARD_LANDING_", 1, 3},
        {"SPLASH_SPOOK_", 1, 2},
        {"MEND_", 1, 5},
        {"CAUGHT_ANOTHER_", 1, 2},
        {"CAUGHT_MANY_", 1, 2},
        {"CAUGHT_SMALL_", 1, 2},
        {"NET_MAYFLY_", 1, 2},
        {"NET_EMPTY_", 1, 2},
        {"FLY_WONT_FIT_", 1, 2},
        {"CASTING_BASICS_", 1, 2},
        {"FISHING_BASICS_", 1, 3},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(f.prefix);
        const int base = AdviceIdOf((std::string(f.prefix) + std::to_string(f.first)).c_str());
        ASSERT_GE(base, 0);
        for (int k = f.first; k <= f.last; ++k)
            EXPECT_EQ(AdviceIdOf((std::string(f.prefix) + std::to_string(k)).c_str()), base + k - f.first)
                << k;
        EXPECT_EQ(AdviceIdOf((std::string(f.prefix) + std::to_string(f.last + 1)).c_str()), -1);
    }
}

// The fly appraisal builds its comment names; each must be one the guide can say.
TEST(GuideTable, TheAppraisalsNamesAreInTheTable) {
    for (int grade = 0; grade <= 9; ++grade) EXPECT_GE(AdviceIdOf(FlyMatchAdvice(grade)), 0) << grade;
    for (int grade = 0; grade <= 4; ++grade)
        for (bool take : {false, true}) {
            const char* name = FlyChoiceAdvice(grade, take);
            ASSERT_NE(name, nullptr) << grade;
            EXPECT_GE(AdviceIdOf(name), 0) << name;
        }
}

// ---------------------------------------------------------------------------
// Saying a comment, on a voice channel mixed by hand

void Put16(std::string& s, uint32_t v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
// A mono 16-bit recording of frames samples of one value.
std::string Recording(int frames, int value) {
    std::string data;
    for (int n = 0; n < frames; ++n) Put16(data, uint16_t(int16_t(value)));
    std::string f = "RIFF";
    Put32(f, uint32_t(36 + data.size()));
    f += "WAVEfmt ";
    Put32(f, 16);
    Put16(f, 1);
    Put16(f, 1);
    Put32(f, 44100);
    Put32(f, 88200);
    Put16(f, 2);
    Put16(f, 16);
    f += "data";
    Put32(f, uint32_t(data.size()));
    return f + data;
}

constexpr int kRecordingFrames = 200;

class GuideSayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetFishingModules();
        ResetControls();
        ResetGuide();
        SetSayHandler(nullptr);
        ResetSoundForTests();
        StartSoundForTests(44100);
        GameSettings().advice = 1;
        int value = 1000;
        for (const char* name : {"GOOD_CAST_1", "SOFT_CAST_1", "FLY_WONT_FIT_1", "FLY_WONT_FIT_2", "NO_FLY"})
            folder.write(std::string("advice/") + name + ".wav", Recording(kRecordingFrames, value += 1000));
    }
    void TearDown() override {
        SetSayHandler(nullptr);
        ResetGuide();
        ResetSoundForTests();
        ResetFishingModules();
    }
    // Frames of the advice engine with nothing going on: the silence grows.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) UpdateAdvice();
    }
    // Plays the voice channel to its end; the right channel's first sample.
    static int MixOut() {
        std::vector<int16_t> out(2 * (kRecordingFrames + 10));
        MixInto(out.data(), kRecordingFrames + 10);
        return out[1];
    }
    static int Id(const char* name) { return AdviceIdOf(name); }

    TempProgramFolder folder;
};

TEST_F(GuideSayTest, OnlyWhatPlayedIsMarkedAndALostRollComesAgain) {
    Frames(26);
    ASSERT_GE(GuideSilence(), 1.0);
    // The roll: rand % 100 <= chance. A chance just below this seed's next
    // draw loses and leaves the comment unmarked; the draw itself wins.
    Lcg probe;
    probe.seed(7);
    const int draw = probe.next() % 100;
    ASSERT_GT(draw, 0);
    SeedRand(7);
    EXPECT_FALSE(SayId(Id("GOOD_CAST_1"), draw - 1, false));
    EXPECT_FALSE(AdviceSaid(Id("GOOD_CAST_1")));
    EXPECT_EQ(CategoryPlaying(4), 0);

    SeedRand(7);
    EXPECT_TRUE(SayId(Id("GOOD_CAST_1"), draw, false));
    EXPECT_TRUE(AdviceSaid(Id("GOOD_CAST_1")));
    ASSERT_EQ(CategoryPlaying(4), 1);
    EXPECT_EQ(SoundBufferPan(CategoryBuffer(4)), 7000);
    EXPECT_EQ(MixOut(), 2000);  // advice\GOOD_CAST_1.wav, full on the right
    EXPECT_EQ(GuideSilence(), 0.0);
}

TEST_F(GuideSayTest, ASecondCommentWaitsForTheChannelAndASecondOfSilence) {
    Frames(26);
    ASSERT_TRUE(SayId(Id("GOOD_CAST_1"), 100, false));
    // Same frame: the voice channel is busy.
    EXPECT_FALSE(SayId(Id("SOFT_CAST_1"), 100, false));
    EXPECT_FALSE(AdviceSaid(Id("SOFT_CAST_1")));
    Frames(5);  // still talking: no silence
    EXPECT_EQ(GuideSilence(), 0.0);
    EXPECT_EQ(MixOut(), 2000);
    ASSERT_EQ(CategoryPlaying(4), 0);

    Frames(24);
    EXPECT_NEAR(GuideSilence(), 0.96, 1e-9);
    EXPECT_FALSE(SayId(Id("SOFT_CAST_1"), 100, false));
    EXPECT_FALSE(AdviceSaid(Id("SOFT_CAST_1")));
    Frames(2);
    EXPECT_TRUE(SayId(Id("SOFT_CAST_1"), 100, false));
    EXPECT_EQ(MixOut(), 3000);
}

TEST_F(GuideSayTest, ASaidCommentIsHeardAgainOnlyWhenForced) {
    Frames(26);
    ASSERT_TRUE(GuideSay("NO_FLY", 100, true));
    MixOut();
    Frames(26);
    EXPECT_FALSE(SayId(Id("NO_FLY"), 100, false));
    EXPECT_TRUE(SayId(Id("NO_FLY"), 100, true));
    EXPECT_EQ(MixOut(), 6000);
}

TEST_F(GuideSayTest, WithAdviceOffOnlyTheFitWarningsAreHeard) {
    GameSettings().advice = 0;
    Frames(26);
    EXPECT_FALSE(SayId(Id("GOOD_CAST_1"), 100, true));
    EXPECT_FALSE(SayId(Id("NO_FLY"), 100, true));
    EXPECT_EQ(CategoryPlaying(4), 0);
    EXPECT_TRUE(SayId(Id("FLY_WONT_FIT_1"), 100, true));
    EXPECT_EQ(MixOut(), 4000);
    Frames(26);
    EXPECT_TRUE(SayId(Id("FLY_WONT_FIT_2"), 100, true));
    EXPECT_EQ(MixOut(), 5000);
    EXPECT_FALSE(AdviceSaid(Id("GOOD_CAST_1")));
}

TEST_F(GuideSayTest, NothingHeardIsNothingSaid) {
    Frames(26);
    // No such id, no such name, no recording.
    EXPECT_FALSE(SayId(-1, 100, true));
    EXPECT_FALSE(SayId(kAdviceCount, 100, true));
    EXPECT_FALSE(GuideSay("NOT_A_COMMENT", 100, true));
    EXPECT_FALSE(GuideSay(nullptr, 100, true));
    EXPECT_FALSE(SayId(Id("HIGH_TENSION"), 100, false));
    EXPECT_FALSE(AdviceSaid(Id("HIGH_TENSION")));
    // Sound switched off: the voice channel never plays.
    ResetSoundForTests();
    EXPECT_FALSE(SayId(Id("GOOD_CAST_1"), 100, false));
    EXPECT_FALSE(AdviceSaid(Id("GOOD_CAST_1")));
}

// Without sound the guide's words are shown: a comment shown is said, and
// the guide waits for its words to leave the screen and a second more, as
// it waits for its voice. With subtitles off too, or without a text for
// the comment, nothing is said.
TEST_F(GuideSayTest, WithoutSoundACommentShownIsSaidAndTheNextWaitsForItsWords) {
    folder.write("advice/lines.txt",
                 "GOOD_CAST_1=Good cast.\nSOFT_CAST_1=Nice soft presentation.\n"
                 "FLY_WONT_FIT_1=That hook is too small for this tippet.\n");
    ASSERT_TRUE(LoadSubtitles().found);
    ResetSoundForTests();  // no sound device, as with "soundoff"
    const auto frames = [](int n) {
        for (int i = 0; i < n; ++i) {
            SubtitleFrame();  // the fishing frame counts the words' time down
            UpdateAdvice();
        }
    };
    frames(26);
    ASSERT_TRUE(SayId(Id("GOOD_CAST_1"), 100, false));
    EXPECT_TRUE(AdviceSaid(Id("GOOD_CAST_1")));
    EXPECT_TRUE(GuideSubtitleShowing());
    EXPECT_EQ(CategoryPlaying(4), 0);
    // While the words are up the guide is still talking.
    EXPECT_FALSE(SayId(Id("SOFT_CAST_1"), 100, true));
    const int shown = static_cast<int>(SubtitleSeconds("Good cast.") / 0.04 + 0.5);
    frames(shown - 1);
    EXPECT_TRUE(GuideSubtitleShowing());
    EXPECT_EQ(GuideSilence(), 0.0);
    EXPECT_FALSE(SayId(Id("SOFT_CAST_1"), 100, false));
    frames(1);
    EXPECT_FALSE(GuideSubtitleShowing());
    frames(23);
    EXPECT_NEAR(GuideSilence(), 0.96, 1e-9);
    EXPECT_FALSE(SayId(Id("SOFT_CAST_1"), 100, false)) << "under a second of quiet";
    EXPECT_FALSE(AdviceSaid(Id("SOFT_CAST_1")));
    frames(2);
    EXPECT_TRUE(SayId(Id("SOFT_CAST_1"), 100, false));

    // No text for it: neither heard nor shown.
    frames(200);
    EXPECT_FALSE(SayId(Id("GOOD_CAST_2"), 100, false));
    EXPECT_FALSE(AdviceSaid(Id("GOOD_CAST_2")));
    // ADVICE off still lets only the fit warnings through.
    GameSettings().advice = 0;
    EXPECT_FALSE(SayId(Id("GOOD_CAST_1"), 100, true));
    EXPECT_TRUE(SayId(Id("FLY_WONT_FIT_1"), 100, true));
    GameSettings().advice = 1;
    // Subtitles off: with no sound nothing is said.
    frames(200);
    GameSettings().subtitles = 0;
    EXPECT_FALSE(SayId(Id("GOOD_CAST_1"), 100, true));
    EXPECT_FALSE(SayId(Id("FLY_WONT_FIT_1"), 100, true));
}

// With sound the comment is heard and shown.
TEST_F(GuideSayTest, WithSoundACommentIsHeardAndShown) {
    folder.write("advice/lines.txt", "GOOD_CAST_1=Good cast.\n");
    ASSERT_TRUE(LoadSubtitles().found);
    Frames(26);
    ASSERT_TRUE(SayId(Id("GOOD_CAST_1"), 100, false));
    EXPECT_EQ(CategoryPlaying(4), 1);
    EXPECT_TRUE(GuideSubtitleShowing());
    EXPECT_EQ(MixOut(), 2000);
}

TEST_F(GuideSayTest, TheConnectedGuideSpeaksForSayAndItsFamilies) {
    Frames(26);
    ConnectGuide();
    ASSERT_EQ(CurrentSayHandler(), &GuideSay);
    EXPECT_TRUE(SayOneOf("SOFT_CAST_", 1, 100));
    EXPECT_TRUE(AdviceSaid(Id("SOFT_CAST_1")));
    EXPECT_EQ(MixOut(), 3000);
}

// ---------------------------------------------------------------------------
// The advice engine on a visit

int RowFor(double elevation) {
    return static_cast<int>(elevation * 4);
}

class GuideVisit : public PackVisit {
  protected:
    void SetUp() override {
        gSaid.clear();
        ResetGuide();
        ResetControls();
        SetSayHandler(RecordSay);
    }
    void TearDown() override {
        SetSayHandler(nullptr);
        ResetGuide();
        ResetControls();
        PackVisit::TearDown();
    }

    // A visit to the first site of the default pack with the pack's tackle
    // (a floating mayfly dry, hook 16); without fish unless asked for, so
    // that no take interrupts the casting.
    void Begin(bool withFish = false) {
        StartOn("Cedar_Fork", 0);
        if (!withFish) ResetFish();
        ResetAdviceForVisit();
        TakeTheRod();
    }

    // One frame of the fishing screen with the rod at elevation e; the guide
    // runs after the loop as the controls run it.
    void Frame(double e, int x = 200) {
        FrameWithPointer(x, RowFor(e));
        UpdateAdvice();
    }

    // The fly settles on the water in front of the angler.
    void Settle(double lineOut) {
        Catch().lineOut = lineOut;
        for (int i = 0; i < 40; ++i) Frame(10);
    }

    // Lift off the water, back to 150 degrees, pause, forward to 30 and the
    // rod lowered while the fly comes down. With 30 ft out it lands about
    // 34 ft out.
    void Cast() {
        for (int i = 0; i <= 6; ++i) Frame(60 + 15 * i);
        for (int i = 0; i < 10; ++i) Frame(150);
        for (int i = 0; i <= 8; ++i) Frame(150 - 15 * i);
        for (int i = 0; i < 30; ++i) Frame(20 - i / 3.0);
    }

    // One false cast, the rod back to 150 and forward to 60, the fly kept
    // off the water. With hold 0 the forward stroke starts before the line
    // behind has straightened; with 20 it has.
    void FalseCast(int hold) {
        for (int i = 0; i <= 6; ++i) Frame(60 + 15 * i);
        for (int i = 0; i < hold; ++i) Frame(150);
        for (int i = 0; i <= 6; ++i) Frame(150 - 15 * i);
        for (int i = 0; i < 8; ++i) Frame(60);
    }

    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const Said& s : gSaid) names.push_back(s.name);
        return names;
    }
};

TEST_F(GuideVisit, TheBasicsComeInOrderOnAFirstVisit) {
    Begin();
    CurrentVisit().firstVisit = true;
    Panel().panelOpen = true;
    Catch().lineOut = 8.0;
    Frame(10);
    EXPECT_EQ(Names(), std::vector<std::string>{"BASICS_MOUSE"});

    TakeTheRod();
    for (int i = 0; i < 10; ++i) Frame(10);
    EXPECT_EQ(Names(), (std::vector<std::string>{"BASICS_MOUSE", "BASICS_2"}));

    clock = 15.5;  // the line-out lesson, while no line has been let out
    Frame(10);
    EXPECT_EQ(gSaid.back().name, "LINE_OUT_MOUSE");

    Settle(30.0);
    Cast();
    const std::vector<std::string> expected{"BASICS_MOUSE",     "BASICS_2",         "LINE_OUT_MOUSE",
                                            "CASTING_BASICS_1", "FISHING_BASICS_1", "CASTING_BASICS_2",
                                            "FISHING_BASICS_2"};
    std::vector<std::string> basics;
    for (const std::string& n : Names())
        if (n.find("BASICS") != std::string::npos || n.rfind("LINE_OUT", 0) == 0) basics.push_back(n);
    EXPECT_EQ(basics, expected);
    ASSERT_TRUE(GuideCastWatch().castCounted);

    // A minute in, the tackle never looked at: after the counting cast the
    // last lesson stands in for SELECT_EQUIP.
    clock = 61.0;
    Frame(10);
    EXPECT_EQ(SaidCount("FISHING_BASICS_3"), 1);
    EXPECT_EQ(SaidCount("SELECT_EQUIP"), 0);
    for (const std::string& n : expected) EXPECT_EQ(SaidCount(n), 1) << n;
}

TEST_F(GuideVisit, TheBasicsFollowTheJoystickAndStayOffOnLaterVisits) {
    Begin();
    GameSettings().joystick = 1;
    CurrentVisit().firstVisit = true;
    Panel().panelOpen = false;
    Catch().lineOut = 8.0;
    clock = 16.0;
    for (int i = 0; i < 3; ++i) UpdateAdvice();
    EXPECT_EQ(Names(), (std::vector<std::string>{"BASICS_STICK", "BASICS_2", "LINE_OUT_STICK"}));

    ResetGuide();
    gSaid.clear();
    CurrentVisit().firstVisit = false;
    for (int i = 0; i < 3; ++i) UpdateAdvice();
    EXPECT_TRUE(gSaid.empty());
}

TEST_F(GuideVisit, ACastThatComesDownFarEnoughCountsAndTheFishSeeIt) {
    Begin(true);
    Panel().panelOpen = false;
    Settle(30.0);
    Cast();
    const CastWatch& w = GuideCastWatch();
    ASSERT_TRUE(w.castCounted);
    // The dry fly of hook 16 came in low: a soft landing.
    EXPECT_TRUE(w.softLanding);
    EXPECT_LT(w.freshCastTimer, 2.0);
    EXPECT_GT(Catch().flyPosition.y, 20.0);
    EXPECT_EQ(SaidCount("BASICS"), 0);

    // The first fish to see the fresh cast brings the cast comment.
    ASSERT_GT(FishCount(), 0);
    gSaid.clear();
    JudgeFly(0);
    EXPECT_EQ(SaidCount("SOFT_CAST_"), 1);
    EXPECT_EQ(w.goodCastRun, 1);

    // Lifted off again, the cast marks are cleared.
    for (int i = 0; i <= 6; ++i) Frame(60 + 15 * i);
    EXPECT_FALSE(w.castCounted);
    EXPECT_FALSE(w.softLanding);
}

TEST_F(GuideVisit, AShortCastDoesNotCount) {
    Begin();
    Settle(16.0);
    Cast();
    EXPECT_LT(Catch().flyPosition.y, 20.0);
    EXPECT_LE(Catch().flyPosition.z, -4.95);
    EXPECT_FALSE(GuideCastWatch().castCounted);
}

TEST_F(GuideVisit, EarlyForwardStrokesAreCorrectedAndThenPraised) {
    Begin();
    Settle(30.0);
    const CastWatch& w = GuideCastWatch();
    FalseCast(20);  // the pick-up from the water
    // Correct strokes without an earlier fault earn nothing.
    for (int k = 0; k < 3; ++k) FalseCast(20);
    EXPECT_EQ(w.correctStrokes, 3);
    EXPECT_EQ(SaidCount("BETTER_"), 0);

    // Rushed false casts. The first still follows a line laid out behind;
    // the next three start early.
    FalseCast(0);
    EXPECT_EQ(w.earlyStrokes, 0);
    FalseCast(0);
    FalseCast(0);
    EXPECT_EQ(w.earlyStrokes, 2);
    EXPECT_EQ(SaidCount("EARLY_FORWARD_STROKE_"), 0);
    FalseCast(0);
    EXPECT_EQ(SaidCount("EARLY_FORWARD_STROKE_"), 1);
    EXPECT_EQ(ChanceOf("WHIPPING"), 20);
    EXPECT_TRUE(w.betterDue);
    EXPECT_EQ(w.earlyStrokes, 0);  // the counters start again

    // Slowed down again: the first stroke still starts early, then three correct.
    FalseCast(20);
    EXPECT_EQ(w.earlyStrokes, 1);
    FalseCast(20);
    FalseCast(20);
    EXPECT_EQ(w.correctStrokes, 2);
    EXPECT_EQ(SaidCount("BETTER_"), 0);
    FalseCast(20);
    EXPECT_EQ(SaidCount("BETTER_"), 1);
    EXPECT_FALSE(w.betterDue);
}

TEST_F(GuideVisit, FalseCastingDriesTheFlyAndAfterFourSecondsDrawsAComment) {
    Begin();
    Settle(30.0);
    FalseCast(0);
    const CastWatch& w = GuideCastWatch();
    ASSERT_GT(w.airTime, 0.2);
    // A fly with a split shot, all but dry: it dries by two a frame here and
    // one in the soak step, and once below the soaked level it sinks at its
    // own rate again.
    GameTackle().splitShot = 1;
    Catch().flySoak = 5003.0f;
    Catch().flySinkSpeed = 1.0f;
    Frame(60);
    EXPECT_FLOAT_EQ(Catch().flySoak, 5000.0f);
    EXPECT_FLOAT_EQ(Catch().flySinkSpeed, 1.0f);
    Frame(60);
    ASSERT_GT(w.airTime, 0.2);
    EXPECT_FLOAT_EQ(Catch().flySoak, 4997.0f);
    EXPECT_FLOAT_EQ(Catch().flySinkSpeed, static_cast<float>(FlySinkSpeed(GameTackle())));
    EXPECT_FLOAT_EQ(Catch().flySinkSpeed, 4.0f);

    while (w.airTime <= 4.0 && Catch().flyPosition.z > -4.9) {
        EXPECT_EQ(SaidCount("TOO_MUCH_FALSE_CASTING"), 0) << w.airTime;
        FalseCast(0);
    }
    ASSERT_GT(w.airTime, 4.0);
    EXPECT_EQ(SaidCount("TOO_MUCH_FALSE_CASTING"), 1);
    EXPECT_EQ(ChanceOf("TOO_MUCH_FALSE_CASTING"), 100);
}

TEST_F(GuideVisit, LongFalseCastingSpooksAFishAboveBeginner) {
    for (int skill : {0, 1}) {
        SCOPED_TRACE(skill);
        Begin();
        GameSettings().skill = skill;
        // Three fish holding far out, left alone by the fish step.
        FishingCalls calls = CurrentFishingCalls();
        calls.updateFish = nullptr;
        SetFishingCalls(calls);
        for (int i = 0; i < 3; ++i) {
            Fish* f = AddFish();
            ASSERT_NE(f, nullptr);
            f->position = f->home = {-20.0 + 20 * i, 70.0, -7.0};
            f->activity = 50;
        }
        Settle(30.0);
        int airborneFrames = 0;
        while (airborneFrames < 400) {
            FalseCast(0);
            if (GuideCastWatch().airTime > 4.0) airborneFrames += 22;
        }
        int spooked = 0;
        for (int i = 0; i < FishCount(); ++i) spooked += FishAt(i).spooked;
        if (skill == 0)
            EXPECT_EQ(spooked, 0);
        else
            EXPECT_GT(spooked, 0);
    }
}

TEST_F(GuideVisit, ACastOntoLandIsPointedOutAndDoesNotCount) {
    Begin();
    // Water to 25 ft out, land beyond.
    TempProgramFolder maps;
    maps.write("outings/Test_Water/Pool/sitemap.dat", MapBytes([](double, double y) {
                   return y < 25.0 ? Cell{40, 0, 0} : Cell{0, 0, 0};
               }));
    ResetSiteMaps();
    ASSERT_TRUE(loadSiteMap("Test_Water", "Pool"));
    SetProgramFolder(BROOKVANE_PACK_DIR);
    Settle(30.0);
    Cast();
    ASSERT_GT(Catch().flyPosition.y, 25.0);
    EXPECT_EQ(SaidCount("CAST_ON_LAND"), 1);
    EXPECT_FALSE(GuideCastWatch().castCounted);
    EXPECT_EQ(SaidCount("GOOD_TURNOVER"), 0);
}

// The rod brought down from far back in one frame throws the fly onto the
// water behind the angler.
TEST_F(GuideVisit, ARodSlammedDownGroundsTheFlyBehind) {
    Begin();
    Settle(25.0);
    for (int i = 0; i < 20; ++i) Frame(10);
    for (int i = 0; i <= 6; ++i) Frame(60 + 15 * i);
    for (int i = 0; i < 15; ++i) Frame(170);
    EXPECT_EQ(SaidCount("GROUNDING_BEHIND_YOU"), 0);
    bool grounded = false;
    for (int i = 0; i < 10; ++i) {
        Frame(0);
        grounded = grounded || (Catch().flyPosition.y < -10.0 && Catch().flyPosition.z <= -4.99);
    }
    ASSERT_TRUE(grounded);
    EXPECT_EQ(ChanceOf("GROUNDING_BEHIND_YOU"), 50);
}

// The line does not throw a fly down hard enough by itself, so the watch is
// told the fly was still well above the water in the frame before it lay on
// the water, 34 ft out.
TEST_F(GuideVisit, AFlyDroppedOntoTheWaterIsAHardLanding) {
    const struct {
        const char* name;
        int hookSize;
        bool fishHooked;
        int hardLanding;  // its chance, -1 not asked for
        int smallDry;
    } cases[] = {
        {"small dry", 16, false, 20, 20},
        {"larger dry", 12, false, 20, -1},
        {"fish on", 16, true, -1, -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ResetGuide();
        Begin();
        GameTackle().hookSize = k.hookSize;
        Settle(30.0);
        Cast();
        ASSERT_GT(Catch().flyPosition.y, 20.0);
        ASSERT_LE(Catch().flyPosition.z, -4.95);
        if (k.fishHooked) {
            ASSERT_NE(AddFish(), nullptr);
            Catch().hookedFish = 0;
        }
        gSaid.clear();
        GuideCastWatch().prevFlyHeight = -3.9;
        UpdateAdvice();
        int hard = -1;
        for (const Said& s : gSaid)
            if (s.name.rfind("HARD_LANDING_", 0) == 0) hard = s.chance;
        EXPECT_EQ(hard, k.hardLanding);
        EXPECT_EQ(ChanceOf("SMALL_DRY_HARD_LANDING"), k.smallDry);
        EXPECT_EQ(GuideCastWatch().prevFlyHeight, Catch().flyPosition.z);
        // A fly that was already low is no hard landing.
        gSaid.clear();
        GuideCastWatch().prevFlyHeight = -4.1;
        UpdateAdvice();
        EXPECT_TRUE(gSaid.empty());
        Catch().hookedFish = -1;
    }
}

TEST_F(GuideVisit, ADraggingDryFlyBringsTheMendLessons) {
    const struct {
        const char* name;
        bool reeling;
        bool caddis;
        int expected;
    } cases[] = {
        {"drag", false, false, 1},
        {"reeling in", true, false, 0},
        {"a floating caddis", false, true, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        gSaid.clear();
        ResetGuide();
        Begin();
        if (k.caddis) GameTackle().tiedFly.type = foodTypeFromKey("CADDIS");
        Settle(30.0);
        Cast();
        Fight().reeling = k.reeling;
        // The rod comes up slowly and pulls the fly along the surface.
        int dragged = 0;
        for (int i = 0; i < 30; ++i) {
            Frame(3 * i);
            dragged += CurrentLineStatus() == kLineLifted && Catch().flyPosition.y > 15.0;
        }
        ASSERT_GT(dragged, 5);
        EXPECT_EQ(SaidCount("MEND_") > 0, k.expected == 1);
        for (const Said& s : gSaid) {
            if (s.name.rfind("MEND_", 0) == 0) {
                EXPECT_EQ(s.chance, 1) << s.name;
            }
        }
        // The reach lesson first; the S-cast one waits for it to be shown.
        EXPECT_EQ(ChanceOf("TRY_REACH"), k.expected == 1 ? 1 : -1);
        EXPECT_EQ(SaidCount("TRY_S"), 0);
        EXPECT_EQ(SaidCount("TRY_PUDDLE"), 0);
        Fight().reeling = false;
    }
}

// The reach lesson: asked for on a drag, shown by a cast laid down with the
// rod swept upstream, after which the S-cast lesson may follow.
TEST_F(GuideVisit, AReachCastAnswersTheReachLesson) {
    Begin();
    CurrentVisit().flowLeft = true;
    CurrentVisit().flowRight = false;
    Settle(30.0);
    Cast();
    for (int i = 0; i < 30; ++i) Frame(3 * i);  // drag
    ASSERT_EQ(ChanceOf("TRY_REACH"), 1);
    ASSERT_EQ(SaidCount("TRY_S"), 0);

    // The next cast, the rod low and swung from 20 to 35 degrees once the
    // fly is 15 ft out: the steering of a controller, not the pointer.
    Settle(30.0);
    for (int i = 0; i <= 6; ++i) Frame(60 + 15 * i);
    for (int i = 0; i < 10; ++i) Frame(150);
    for (int i = 0; i <= 8; ++i) Frame(150 - 15 * i);
    for (int i = 0; i < 30; ++i) {
        SetRodAngles(20 - i / 3.0, i < 11 ? 20.0 : std::min(35.0, 20.0 + 2 * (i - 11)));
        FishingFrame();
        clock += 0.04;
        UpdateAdvice();
    }
    EXPECT_EQ(SaidCount("GOOD_REACH"), 1);

    Settle(30.0);
    Cast();
    for (int i = 0; i < 30; ++i) Frame(3 * i);
    EXPECT_EQ(ChanceOf("TRY_S"), 1);
}

TEST_F(GuideVisit, ReelingInRetiresTheReelLesson) {
    Begin();
    Frame(10);
    EXPECT_FALSE(Fight().reelAdviceGiven);
    Controls().reelSeen = true;
    Frame(10);
    EXPECT_TRUE(Fight().reelAdviceGiven);
}

}  // namespace
