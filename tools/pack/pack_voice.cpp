// The guide's voice: one spoken line for every advice name, written as
// advice\<name>.wav, and the same lines as text for the subtitles in
// advice\lines.txt (with the captions of the catch's events; the format is
// in content/advice_lines.h). The lines are spoken by espeak-ng (Debian package
// espeak-ng, installed by scripts/install-deps) and rewritten as 16-bit
// mono PCM, trimmed of the silence around the words and brought to one
// peak level so every comment is heard at the same loudness.
//
// espeak-ng gives the same samples for the same text, voice and speed, so
// the files are the same on every run with the same espeak-ng.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "content/advice_lines.h"
#include "content/advice_names.h"
#include "pack_registry.h"
#include "pack_synth.h"

// Two pack steps share the phrase table below. WriteVoice runs espeak-ng once as a probe, then
// lets a few threads take phrases from a shared counter. Each phrase passes through RunEspeak,
// DecodeSpeech and Tidy inside Speak, and its finished wave or error lands in a slot that the main
// thread reads after joining the workers. WriteLines puts the same phrases and the catch captions
// into one text file, and parses that file again before it is written. The table's length and
// order are checked at compile time, so an index into it is also the game's advice id.
extern char** environ;

namespace {

// espeak-ng's American English voice at 160 words a minute.
constexpr const char* kVoiceName = "en-us";
// Passed to espeak-ng as text after -s. A slower voice makes every line longer, and Speak rejects
// lines that last over kVoiceMaxSeconds.
constexpr int kVoiceSpeed = 160;
// Every line is brought to this peak (about -1.4 dB), well clear of clipping.
constexpr double kVoicePeak = 0.85;
// The game's comments last at least this long and at most this long.
constexpr double kVoiceMinSeconds = 0.6;
// This limit is enforced by failing the line, not by cutting it: Speak returns an error and the
// step reports the phrase by name. The minimum above works differently, as Tidy fills short lines
// up with silence.
constexpr double kVoiceMaxSeconds = 8.0;

// One name and its words. The same text is given to espeak-ng and written to the subtitle file, so
// a change to it alters both what is heard and what is read.
struct AdvicePhrase {
    // Used as the file name of the recording and as the key in lines.txt, so a spelling that looks
    // wrong has to stay as the game has it. NamesInTheGamesOrder refuses to compile a differing
    // name in kPhrases.
    const char* name;
    // Has to fit two subtitle rows at the narrowest width and, once spoken and trimmed, stay
    // within kVoiceMaxSeconds. WriteLines checks the first, Speak the second.
    const char* text;
};
// Taken from the game's own count rather than from the table, so that the assertion after the
// table compares two independent numbers.
constexpr size_t kPhraseCount = static_cast<size_t>(kAdviceCount);

// In advice id order; the names are the file names the game plays,
// spelled exactly as the game spells them.
constexpr AdvicePhrase kPhrases[] = {
    // After tying on a fly against the netted natural: 0 poor colour .. 9 perfect.
    {"FLY_MATCH_0", "That fly is nothing like the natural's colour. Look for a closer match in the box."},
    {"FLY_MATCH_1", "The colour is well off the natural. The fish will notice."},
    {"FLY_MATCH_2", "Not much of a colour match. Try something nearer the bugs in the net."},
    {"FLY_MATCH_3", "The colour is only a rough match. A closer shade would help."},
    {"FLY_MATCH_4", "A so-so colour match. It may fool a hungry fish."},
    {"FLY_MATCH_5", "That colour is fair. Not perfect, but it could work."},
    {"FLY_MATCH_6", "A decent colour match to the natural."},
    {"FLY_MATCH_7", "Good colour match. That should look right to the fish."},
    {"FLY_MATCH_8", "Very close to the natural's colour. Nice choice."},
    {"FLY_MATCH_9", "A perfect colour match. That's exactly what they're eating."},
    // A fish is looking at the fly.
    {"FLY_NEAR_FISH_1", "Easy now, there's a fish looking at your fly."},
    {"FLY_NEAR_FISH_2", "Hold still. A fish is coming up for a look."},
    {"FLY_NEAR_FISH_3", "Watch your fly, a fish has spotted it."},
    // A fish took: how good the fly choice was.
    {"POOR_FLY_CHOICE_ACCEPTED", "Lucky! He took it, even though that fly is a poor choice here."},
    {"FAIR_FLY_CHOICE_ACCEPTED", "He took it. A fair choice of fly."},
    {"GOOD_FLY_CHOICE_ACCEPTED", "He took it. That's a good fly for this water."},
    {"VERY_GOOD_FLY_CHIOCE_ACCEPTED", "He took it! A very good choice of fly."},
    {"GREAT_FLY_CHOICE_ACCEPTED", "He took it! You couldn't have picked a better fly."},
    // A fish looked and refused.
    {"POOR_FLY_CHOICE_REJECTED", "Refused. That fly is a poor choice; match the hatch more closely."},
    {"FAIR_FLY_CHOICE_REJECTED", "He turned it down. The fly is only fair; try something closer."},
    {"GOOD_FLY_CHOICE_REJECTED", "Refused, though the fly is good. Work on a drag free drift."},
    {"VERY_GOOD_FLY_CHIOCE_REJECTED", "He refused a very good fly. Rest him a moment and cast again."},
    {"GREAT_FLY_CHOICE_REJECTED", "Refused, but your fly is great. Keep trying, he'll take it."},
    {"CAST_ON_LAND", "That one landed on the bank. Aim for the water."},
    {"TOO_MUCH_FALSE_CASTING", "Too much false casting. Let the line go and put the fly on the water."},
    {"GROUNDING_BEHIND_YOU",
     "Your back cast hit the ground behind you. Keep the rod higher on the back cast."},
    {"SMALL_DRY_HARD_LANDING", "A small dry fly should land softly. Aim a little above the water."},
    {"PREV_SIZE_BETTER", "The hook size you had before matched the natural better."},
    {"MAX_DRAG", "The drag is all the way up. A strong fish could break you off."},
    {"HIGH_DRAG", "That's a lot of drag. Careful with a fine tippet."},
    {"NO_DRAG", "The drag is off. Nothing will slow a running fish."},
    {"LOW_DRAG", "Light drag. The fish can take line easily."},
    {"SKILL_HIGH", "Expert level. The fish are wary and your timing has to be good."},
    {"REALLY_QUIT", "Do you really want to give up the challenge?"},
    // The rods page.
    {"ROD_SEL_1", "A light rod is fun with small flies and small fish. Go heavier for big flies."},
    {"ROD_SEL_2", "Match the line weight to the rod. A five weight rod wants a five weight line."},
    {"ROD_SEL_3", "A longer rod helps you mend and reach; a shorter one is handy on small creeks."},
    {"ROD_SEL_4", "Heavy rods cast big flies and split shot, and handle large fish and wind."},
    {"ROD_SEL_5", "For dry flies on calm water, a light line lands more softly."},
    // The leader page.
    {"LEADER_SEL_1", "A longer leader is stealthier on calm clear water."},
    {"LEADER_SEL_2", "Pick the tippet by the fly size. Small flies need a fine tippet."},
    {"LEADER_SEL_3", "The higher the X number, the finer and weaker the tippet."},
    {"LEADER_SEL_4", "A short leader turns over big flies and casts better into the wind."},
    {"LEADER_SEL_5", "A fine tippet fools wary fish, but play them gently."},
    {"FLOATANT_ON_SINKING_FLY", "Floatant won't help. That fly is meant to sink."},
    {"RECOND_ON_SINKING_FLY", "No need to dry that fly. It's supposed to sink."},
    {"SHOT_IND_ON_DRY_FLY", "Split shot and indicators are for sunk flies. You have a dry fly on."},
    // The split-shot page.
    {"SHOT_IND_1", "Split shot gets a nymph down to the fish near the bottom."},
    {"SHOT_IND_2", "Use just enough shot to tick the bottom now and then."},
    {"SHOT_IND_3", "A strike indicator floats on top. When it dips or stops, strike."},
    {"SHOT_IND_4", "Set the indicator a little farther above the fly than the water is deep."},
    {"SHOT_IND_5", "More shot for fast, deep water. Less in slow, shallow runs."},
    {"CHALLENGE_COMPLETED", "That's the last one. Challenge completed, well done!"},
    {"CHALLENGE_CAUGHT_1", "Got him! On to the next site."},
    {"CHALLENGE_CAUGHT_2", "Nice fish. Let's move on to the next spot."},
    {"CHALLENGE_CAUGHT_3", "That's one more. Next site, and keep it quick."},
    {"CHALLENGE_CAUGHT_4", "Well played. The next site is waiting."},
    {"CHALLENGE_CAUGHT_5", "Good work. Time to try the next water."},
    {"SNAGGED", "You're snagged on something."},
    {"SNAG_FREED_MAX_TENS", "You pulled hard and it came free. Lucky the tippet held."},
    {"SNAG_BROKE_LINE", "The snag broke your tippet. Tie on another fly."},
    // A fish broke the tippet.
    {"FISH_BROKE_LINE_1", "He broke you off. Ease the pressure when he runs."},
    {"FISH_BROKE_LINE_2", "Snapped! Too much tension for that tippet."},
    {"FISH_BROKE_LINE_3", "Gone. Let the drag work and don't horse him."},
    {"FISH_BROKE_LINE_4", "Broken off. Watch the tension meter next time."},
    {"FISH_BROKE_LINE_5", "That fine tippet couldn't hold him. Go a little stronger."},
    {"SNAG_FREED", "There, you're free of the snag."},
    {"PULLED_FLY_FROM_WATER", "A fish was coming for that, and you pulled it away. Let it drift longer."},
    // A fish just rose to a natural.
    {"FISH_FEEDING_1", "See that rise? A fish is feeding there."},
    {"FISH_FEEDING_2", "There's a fish taking bugs off the top."},
    {"FISH_FEEDING_3", "A fish just rose. Put your fly just above him."},
    {"FISH_FEEDING_4", "He's feeding. Watch where he comes up again."},
    {"FISH_FEEDING_5", "Rising fish! Cast a little upstream of the rings."},
    // The leader piled up near the dry fly.
    {"DRY_FLY_TOO_NEAR_LEADER_1", "The leader landed in a heap by the fly. Finish the cast higher."},
    {"DRY_FLY_TOO_NEAR_LEADER_2", "Your leader didn't straighten. Stop the rod crisply on the forward cast."},
    {"DRY_FLY_TOO_NEAR_LEADER_3", "The line piled up on the fly. That will put the fish off."},
    // A take at the surface.
    {"SURFACE_STRIKE_1", "He took it on top. Strike!"},
    {"SURFACE_STRIKE_2", "There! Strike now!"},
    {"SURFACE_STRIKE_3", "Fish up! Lift the rod!"},
    {"SURFACE_STRIKE_4", "He's got it. Set the hook!"},
    {"SURFACE_STRIKE_5", "A take on the surface. Strike!"},
    {"SURFACE_STRIKE_6", "He sipped it. Lift now!"},
    {"SURFACE_STRIKE_7", "There he is! Hit him!"},
    {"SURFACE_STRIKE_8", "Take! Raise the rod!"},
    {"SURFACE_STRIKE_9", "He ate your dry fly. Strike!"},
    {"SURFACE_STRIKE_10", "Now! Set it!"},
    // A take under the surface.
    {"SUBSURFACE_STRIKE_1", "A take under the water. Strike!"},
    {"SUBSURFACE_STRIKE_2", "He grabbed it down deep. Lift!"},
    {"SUBSURFACE_STRIKE_3", "The line stopped. Strike now!"},
    {"SUBSURFACE_STRIKE_4", "Something took it below. Set the hook!"},
    {"SUBSURFACE_STRIKE_5", "He's on the nymph. Strike!"},
    {"SUBSURFACE_STRIKE_6", "There's the take. Lift the rod!"},
    {"SUBSURFACE_STRIKE_7", "The fish has it under water. Strike!"},
    {"SUBSURFACE_STRIKE_8", "A pull! Strike!"},
    {"SUBSURFACE_STRIKE_9", "He took it deep. Hit him!"},
    {"SUBSURFACE_STRIKE_10", "Now! He has the fly!"},
    {"FISH_CHANGED_MIND", "He changed his mind at the last moment."},
    // The fish spat the fly.
    {"FLY_SPIT_OUT_1", "He spat it out. Strike faster next time."},
    {"FLY_SPIT_OUT_2", "Too slow! He felt the hook and let go."},
    {"FLY_SPIT_OUT_3", "Missed him. Set the hook as soon as he takes."},
    {"HIGH_TENSION", "Too tight! Stop reeling and let the drag give him line."},
    // The hook is set.
    {"HOOK_SET_1", "Fish on! Raise the rod slowly, then lower it as you reel in."},
    {"HOOK_SET_2", "You've got him! Lift the rod, then reel in as you lower it."},
    {"HOOK_SET_3", "He's hooked. Pump him in: lift slowly, then reel as the rod comes down."},
    {"HOOK_SET_4", "Hooked up! If he runs, stop reeling and let the drag take line."},
    {"HOOK_SET_5", "Good hook set. Reel in fast whenever the line goes slack."},
    {"HOOKED_FISH_RUNNING", "He's running. Let him take line, don't fight the drag."},
    // The fly box.
    {"FLY_SEL_1", "Pick a fly that looks like what the fish are eating."},
    {"FLY_SEL_2", "Sample with the net first, then match size and colour."},
    {"FLY_SEL_3", "Dry flies float for rising fish. Nymphs and streamers work below."},
    {"FLY_SEL_4", "When nothing is rising, try a nymph near the bottom."},
    {"FLY_SEL_5", "Size matters more than pattern. Get the hook size close to the natural."},
    {"FLY_NOT_MAYFLY", "The net came up with mayflies. Your fly isn't a mayfly."},
    {"FLY_NOT_CADDIS", "They're on caddis, and that fly isn't a caddis."},
    {"FLY_NOT_HOPPER", "The net had a grasshopper. Try a hopper pattern."},
    {"FLY_NOT_CRICKET", "There are crickets about. Your fly doesn't look like one."},
    {"FLY_NOT_ANT", "The fish are on ants. Tie on an ant."},
    {"FLY_NOT_BEETLE", "Beetles are in the water. Your fly isn't a beetle."},
    // Slack line, the hook fell out.
    {"FISH_SLIPPED_OFF_1", "He slipped off. Keep the line tight."},
    {"FISH_SLIPPED_OFF_2", "The hook fell out. Don't give him slack."},
    {"FISH_SLIPPED_OFF_3", "Lost him on slack line. Reel in the slack as he comes."},
    {"INTO_BACKING", "He's taken you into the backing! Let him run."},
    {"NO_FLY", "You have no fly on. Pick one from the fly box first."},
    {"GOOD_CAST_1", "Good cast."},
    {"GOOD_CAST_2", "Nice cast. Right where it should be."},
    {"GOOD_CAST_3", "That's a good one. Let it drift."},
    {"SOFT_CAST_1", "Nice soft presentation."},
    {"SOFT_CAST_2", "The fly landed like a real bug. Lovely."},
    {"GOOD_TURNOVER", "Good, the leader turned over nicely."},
    {"CAST_UPSTREAM", "Cast a little upstream of the rise, so the fly drifts down to him."},
    {"CAST_UPSTREAM_TROUT", "Trout in still water cruise. Put the fly ahead of them."},
    // The forward stroke starts too early.
    {"EARLY_FORWARD_STROKE_1", "You're starting forward too soon. Let the back cast straighten."},
    {"EARLY_FORWARD_STROKE_2", "Wait a moment on the back cast before you come forward."},
    {"EARLY_FORWARD_STROKE_3", "Too quick. Pause until the line is straight behind you."},
    {"BETTER_1", "That's better. Your timing is good now."},
    {"BETTER_2", "Much better. Nice pause on the back cast."},
    {"BETTER_3", "Good rhythm now. Keep it up."},
    {"LARGE_FLY_FOR_ROD", "That's a big fly for such a light rod."},
    {"SHOT_WITH_LIGHT_ROD", "That's a lot of shot for a light rod."},
    {"SMALL_FLY_HEAVY_ROD", "A tiny fly on a heavy rod. A lighter rod would present it better."},
    {"SMALL_FISH_HEAVY_ROD", "A small fish on a heavy rod. He hasn't got a chance."},
    {"BIG_FISH_LIGHT_ROD", "A big fish on a light rod. Be gentle with him."},
    {"BIG_FISH_ON_1", "That's a big fish! Take your time."},
    {"BIG_FISH_ON_2", "Wow, look at the bend in that rod. He's a big one."},
    {"BIG_FISH_ON_3", "A real heavyweight. Let the drag tire him."},
    {"CAST_FARTHER", "You landed short of the rise. Cast a bit farther."},
    {"HARD_LANDING_1", "The fly crashed down. Aim above the water and let it settle."},
    {"HARD_LANDING_2", "That landed hard. A gentler cast won't scare the fish."},
    {"HARD_LANDING_3", "Too much splash. Stop the rod a little higher."},
    {"SPLASH_SPOOK_1", "Your splash spooked a fish."},
    {"SPLASH_SPOOK_2", "That scared one off. Land the fly more softly."},
    // The dry fly drags.
    {"MEND_1", "Your fly is dragging. Mend the line upstream."},
    {"MEND_2", "The current is pulling the fly. Flip a mend in the line."},
    {"MEND_3", "Drag! The fish won't take a fly that skids across the water."},
    {"MEND_4", "Mend the line so the fly drifts like a natural."},
    {"MEND_5", "See the wake behind your fly? That's drag. Mend."},
    {"TRY_REACH", "Try a reach cast. Move the rod upstream as the line falls."},
    {"GOOD_REACH", "Good reach cast. That gives you a longer drift."},
    {"TRY_S", "Try an S cast. Wiggle the rod side to side as the line falls."},
    {"GOOD_S", "Nice S cast. The slack will keep the fly drifting."},
    {"TRY_PUDDLE", "Try a puddle cast. Aim high and let the leader fall in loose curves."},
    {"WHIPPING", "You're whipping the rod. Smooth strokes, with a pause."},
    {"DOING_GREAT", "A fish already? You're doing great."},
    {"CAUGHT_ANOTHER_1", "Another one, and quickly too!"},
    {"CAUGHT_ANOTHER_2", "You've got the hang of it. That's another."},
    {"BIGGEST_YET", "That's the biggest one so far!"},
    {"MANY_STRIKES", "They're really taking today."},
    {"CAUGHT_MANY_1", "That's a dozen fish or more. What a day!"},
    {"CAUGHT_MANY_2", "You've caught a lot of fish. Great fishing."},
    {"CAUGHT_SMALL_1", "A little one. Slip him back to grow."},
    {"CAUGHT_SMALL_2", "He's small, but they all count."},
    {"GOOD_CASTING", "Three good casts in a row. Nice work."},
    {"10_FISH", "That's ten fish!"},
    {"GREAT_CAST", "What a long cast! Great."},
    {"WET_FLY_SPOT", "This is a good spot for a wet fly."},
    {"STREAMER_SPOT", "The current flows away from you here. A good spot for a streamer."},
    {"STREAMERS", "Streamers look like small fish. Strip them back in short pulls."},
    {"GRASSHOPPERS_GOOD", "The fish here like hoppers. Try one near the bank."},
    {"HEAVY_HATCH", "There's a heavy hatch on. Match it."},
    {"MULTI_HATCHES", "There's more than one hatch. Use the net to see what's on the water."},
    {"MASKED_HATCHES", "The fish may be on a smaller bug than the one you can see."},
    // What the sampling net brought up.
    {"NET_MAYFLY_1", "The net has an adult mayfly."},
    {"NET_MAYFLY_2", "Mayflies. Look at the size and colour."},
    {"NET_CADDIS", "An adult caddis. Try a caddis dry."},
    {"NET_MIDGE", "Midges. Tiny flies on a fine tippet."},
    {"NET_MAYFLY_EMERGER", "A mayfly emerger, hatching in the surface film."},
    {"NET_MAYFLY_NYMPH", "A mayfly nymph. Fish a nymph near the bottom."},
    {"NET_CADDIS_LARVA", "A caddis larva. Fish it deep."},
    {"NET_MINNOW", "A minnow. Try a streamer."},
    {"NET_HOPPER", "A grasshopper. Try a hopper near the bank."},
    {"NET_CRICKET", "A cricket. A dark terrestrial might work."},
    {"NET_BEETLE", "A beetle. Try a beetle pattern."},
    {"NET_ANOTHER_1", "Another one of those. The fish will be used to them."},
    {"NET_ANOTHER_2", "More of the same in the net."},
    {"NET_SCUD", "A scud. Fish a small scud pattern deep."},
    {"NET_CRAYFISH", "A crayfish. Big trout love them."},
    {"NET_SCULPIN", "A sculpin. Fish a streamer along the bottom."},
    {"NET_SALMONFLY", "A stonefly. Try a big salmonfly pattern."},
    {"NET_DRAGF_NYMPH", "A dragonfly nymph. Fish something big and slow."},
    {"FLY_WONT_FIT_1", "That hook is too small for this tippet."},
    {"FLY_WONT_FIT_2", "That tippet is too heavy for the fly, so I took the fly off."},
    {"HIT_IS_SNAG", "That was the bottom, not a fish."},
    {"DRESSING", "Floatant keeps a dry fly high. Dry it off when it starts to sink."},
    {"LINE_SPOOK", "Moving the line spooked a fish. Keep it still near them."},
    {"FISH_FIGHTING", "To bring him in, pump: raise the rod slowly, then lower it while you reel."},
    {"FIGHTING_ROD_ANGLE", "Keep your rod up! Lift to pull him, lower it to reel."},
    {"LINE_OUT_MOUSE", "Click the right mouse button to pull line off the reel."},
    {"REEL_MOUSE", "Hold the left mouse button to reel in as you lower the rod."},
    {"REEL_STICK", "Hold the first joystick button to reel in as you lower the rod."},
    {"LINE_OUT_STICK", "Press the second joystick button to pull line off the reel."},
    {"CASTING_BASICS_1", "To cast, lift the rod back, pause while the line straightens, then push forward."},
    {"CASTING_BASICS_2", "Good. Stop the rod high on the forward cast and let the line fall to the water."},
    {"BASICS_MOUSE", "Welcome to the river. Move the mouse to move the rod."},
    {"BASICS_STICK", "Welcome to the river. Move the joystick to move the rod."},
    {"BASICS_2", "Press the space bar to open the tackle panel, and again to close it."},
    {"FLY_SANK_1", "Your dry fly has soaked up water and is sinking. Dry it off."},
    {"FLY_SANK_2", "Your fly is sinking. Give it some floatant."},
    {"FISH_SOAKED_FLY_1", "That fish soaked your dry fly. Dry it before the next cast."},
    {"FISH_SOAKED_FLY_2", "The fly is wet from the fish. Dry it and add floatant."},
    {"FISH_CHASED", "He chased it! Keep the line tight."},
    {"NET_EMPTY_1", "Nothing in the net."},
    {"NET_EMPTY_2", "The net came up empty. Watch for rises instead."},
    {"NET_ANT", "An ant. Try an ant pattern."},
    {"SELECT_EQUIP", "You haven't looked at your tackle yet. Press space to open the panel."},
    {"USE_FLOATANT", "Put some floatant on that dry fly."},
    {"LET_DRY_DRIFT", "Let the dry fly drift naturally with the current."},
    {"LET_WET_SWING", "Let the wet fly swing across the current."},
    {"LET_NYMPH_DRIFT", "Let the nymph drift deep along the bottom."},
    {"FLY_BUMPING_BOTTOM", "Your fly is bumping the bottom. That's about right."},
    {"NO_SURFACE_ACTION", "Nothing is rising. Try a fly under the surface."},
    {"USE_SHOT_IND", "Add split shot and an indicator to fish that fly deep."},
    {"FISHING_BASICS_1", "Look for rising fish and cast just upstream of them."},
    {"FISHING_BASICS_2", "Watch the fly. When a fish takes it, strike by lifting the rod."},
    {"FISHING_BASICS_3", "Use the sampling net to find out what the fish are eating."},
};

// A phrase added or dropped here without the same change to the advice ids stops the build. The
// loops over kPhraseCount rely on this equality to stay inside the table.
static_assert(sizeof kPhrases / sizeof kPhrases[0] == kPhraseCount, "one line for every advice id");

// Compares entry i with the game's name i by characters, through string_view; comparing the bare
// pointers would not compare the spelling. Being consteval, it runs only in the compiler and costs
// nothing when the pack is built.
consteval bool NamesInTheGamesOrder() {
    for (size_t i = 0; i < kPhraseCount; ++i)
        if (std::string_view(kPhrases[i].name) != kAdviceNames[i]) return false;
    // Reached only when every position agrees. Two swapped entries fail even though both names
    // exist, because position matters as well as spelling.
    return true;
}
// To add a phrase, put it at the same position as its name in kAdviceNames; appending it at the
// end is right only if the name is last there too.
static_assert(NamesInTheGamesOrder(), "the lines stand in the order and under the names of the game's table");

// The captions of what happens to the hooked fish, shown with the guide's
// words whether or not the advice is on.
const AdvicePhrase kCaptions[] = {
    {"EVENT_FISH_ON", "Fish on!"},
    {"EVENT_FISH_LOST", "Fish lost."},
    {"EVENT_LINE_BROKEN", "Line broken!"},
    {"EVENT_FISH_LANDED", "Fish landed!"},
};
// The captions have only their number checked at compile time. Their names are checked when
// WriteLines looks each one up with adviceLineIndex.
static_assert(sizeof kCaptions / sizeof kCaptions[0] == kCatchCaptionCount, "one text for every caption");

// The step name under which WriteVoice reports failures. WriteLines has a name of its own, so a
// message shows which of the two steps failed.
constexpr const char* kStep = "voice";

// What one worker leaves behind for one phrase. Failures are kept here rather than reported from
// the worker, so the main thread can report them in table order.
struct Spoken {
    std::vector<uint8_t> wave;  // the file to write; empty after a failure
    // Filled in by whichever stage of Speak failed; WriteVoice reads it only when wave is empty.
    std::string error;
};

// Assembles the number byte by byte, so neither the machine's byte order nor the pointer's
// alignment matters. The bytes 22 56 00 00 (hex) give 0x5622, which is 22050. Each byte is widened
// to uint32_t first, because shifting a promoted int left by 24 could run into its sign bit.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
// The low byte comes first: 34 12 (hex) gives 0x1234. The result is unsigned, so DecodeSpeech
// converts it to int16_t where it stands for a signed sample. The caller must make sure two bytes
// are there.
uint16_t Le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// Runs espeak-ng with the text as one argument (no shell in between) and
// collects the WAVE it writes to standard output. `missing` is set when the
// program cannot be found.
bool RunEspeak(const std::string& text, std::vector<uint8_t>& out, std::string& error, bool& missing) {
    // Cleared at the start so that a failure for another reason, such as the pipe, is not mistaken
    // for a program that is not installed.
    missing = false;
    int fds[2];
    // O_CLOEXEC matters because several workers spawn at once. Without it, a child started by
    // another thread could inherit this pipe's write end, and the read loop below would see no end
    // of file until that child had exited as well.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 does not carry the close-on-exec flag, so the child keeps its standard
    // output while the two original pipe ends close when espeak-ng starts.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // Named variables rather than temporaries, because argv holds pointers into them that must
    // stay valid through the spawn call.
    const std::string voice = kVoiceName, speed = std::to_string(kVoiceSpeed);
    // The interface wants char* although the strings are not to be changed, hence the casts. The
    // closing nullptr marks the end of the list. Since no shell parses the text, apostrophes and
    // exclamation marks in the phrases need no quoting.
    std::vector<char*> argv = {const_cast<char*>("espeak-ng"),   const_cast<char*>("-v"),
                               const_cast<char*>(voice.c_str()), const_cast<char*>("-s"),
                               const_cast<char*>(speed.c_str()), const_cast<char*>("--stdout"),
                               const_cast<char*>(text.c_str()),  nullptr};
    pid_t pid = 0;
    // Looks espeak-ng up along PATH and hands it this process's environment. The error number is
    // the return value, not errno, which is why the failure branch below passes spawned to
    // strerror.
    const int spawned = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its own write end before reading. While it stayed open, read would
    // wait for more data even after the child had finished, and the loop would not end. It is
    // closed before the result is tested, so the failure path has only the read end left to close.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        // ENOENT is what a failed search for the program gives. Other errors, such as a lack of
        // processes, leave missing false and are reported with their own text.
        missing = spawned == ENOENT;
        error = std::string("cannot run espeak-ng: ") + std::strerror(spawned);
        return false;
    }
    out.clear();
    uint8_t buffer[65536];
    // Reads to the end of the stream before waiting for the child. A pipe holds only a limited
    // amount, so waiting first could leave espeak-ng blocked on a full pipe while this side waits
    // for it to exit.
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            // A read may return fewer bytes than asked for, so only n bytes are appended. A sample
            // may be split between two reads; that does no harm, as decoding starts only when
            // everything has been collected.
            out.insert(out.end(), buffer, buffer + n);
        } else if (n == 0 || errno != EINTR) {
            // Leaves at end of file and on a real read error alike. A read interrupted by a signal
            // (EINTR) is the one failure that goes round again.
            break;
        }
    }
    close(fds[0]);
    int status = 0;
    // Waits again if a signal interrupts the call. The wait also collects the finished child,
    // which would otherwise remain as a zombie for each phrase spoken.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Older C libraries report a program that cannot be started only as
    // the child's exit code 127.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        // Gives this case the same flag as the ENOENT branch above, so WriteVoice shows its
        // installation message however the C library reports the absence.
        missing = true;
        error = "cannot run espeak-ng";
        return false;
    }
    // Catches a child ended by a signal as well as one that returned an error code. Output already
    // collected does not count then, since it may be cut short.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // This is the raw value from waitpid, not the exit code itself: on Linux an exit code of 1
        // appears here as 256.
        error = "espeak-ng failed (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

// Reads the samples of what espeak-ng wrote. On a pipe it cannot go back to
// fill in the lengths, so the "data" chunk is taken to run to the end.
bool DecodeSpeech(const std::vector<uint8_t>& bytes, SynthSamples& samples, int& rate, std::string& error) {
    // The RIFF header takes 12 bytes: the tag, a four-byte length and the form type at offset 8.
    // The length is not looked at, since a writer on a pipe may not have been able to fill it in.
    // Testing the size first keeps both comparisons within the data.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "espeak-ng did not write a WAVE";
        return false;
    }
    // Zero means that no format has been read yet. The test at the data chunk rejects these
    // values, so samples that come before their format are refused.
    int channels = 0, bits = 0;
    rate = 0;
    size_t pos = 12;
    while (bytes.size() - pos >= 8) {
        const uint8_t* tag = bytes.data() + pos;
        const uint32_t len = Le32(bytes.data() + pos + 4);
        // From here pos points at the chunk's contents, and the offsets below count from there:
        // channels at 2, rate at 4, bits per sample at 14.
        pos += 8;
        if (std::memcmp(tag, "fmt ", 4) == 0) {
            // The first 16 bytes of the chunk hold every field read here, so a longer format chunk
            // is accepted too. Format tag 1 is plain PCM; anything else leaves the loop and ends
            // in the error at the bottom.
            if (len < 16 || bytes.size() - pos < 16 || Le16(bytes.data() + pos) != 1) break;
            channels = Le16(bytes.data() + pos + 2);
            // A stored rate too large for int turns negative here and then fails the lower limit
            // of 8000 at the data chunk.
            rate = int(Le32(bytes.data() + pos + 4));
            bits = Le16(bytes.data() + pos + 14);
        } else if (std::memcmp(tag, "data", 4) == 0) {
            // These limits also protect the arithmetic that follows: frameBytes cannot be zero,
            // and the rate Speak later divides by is at least 8000.
            if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate < 8000 || rate > 96000)
                break;
            // One frame is one sample for each channel. Two channels of 16 bits make 4 bytes, one
            // channel of 8 bits makes 1.
            const size_t frameBytes = size_t(channels * bits / 8);
            // Counts what is really there instead of using len, and drops an incomplete frame at
            // the end: 10 bytes of 4-byte frames give 2 frames.
            const size_t frames = (bytes.size() - pos) / frameBytes;
            samples.assign(frames, 0.0);
            for (size_t i = 0; i < frames; ++i) {
                double sum = 0.0;
                for (int c = 0; c < channels; ++c) {
                    const uint8_t* p = bytes.data() + pos + i * frameBytes + size_t(c * bits / 8);
                    // Both depths are scaled to the range from -1 to just under 1. 16-bit samples
                    // are signed, so the bytes 00 80 (hex) give -32768 and thus -1.0. 8-bit
                    // samples are unsigned with silence at 128, so 0 gives -1.0 and 255 gives
                    // about 0.992.
                    sum += bits == 16 ? double(int16_t(Le16(p))) / 32768.0 : (double(p[0]) - 128.0) / 128.0;
                }
                // An average rather than a sum, so two channels that are both near full scale
                // cannot exceed it together.
                samples[i] = sum / channels;  // two channels are mixed down to one
            }
            // The first data chunk ends the search. Since it is taken to run to the end of the
            // bytes, there is nothing to look for after it.
            return true;
        }
        // Other chunks do need a believable length, because it is the only way to find the next
        // one. The data chunk returns before this test, so a length that espeak-ng could not fill
        // in does not get it refused.
        if (len > bytes.size() - pos) break;
        pos += len + (len & 1);
    }
    // Every break above ends here, so this message covers a different encoding, limits not met and
    // a data chunk that was never found.
    error = "espeak-ng wrote a WAVE without 8- or 16-bit PCM samples";
    return false;
}

// Cuts the silence before and after the words down to a short margin,
// fades the ends and brings the loudest sample to the voice peak.
SynthSamples Tidy(const SynthSamples& in, int rate) {
    // One hundredth of full scale, or -40 dB. It is compared with the samples as espeak-ng made
    // them, before the level is changed.
    const double quiet = 0.01;
    // The words end up in the half-open range from first to last. Both scans check their bounds
    // before looking at a sample, so empty or wholly quiet input stops them at the end instead of
    // running on.
    size_t first = 0, last = in.size();
    while (first < in.size() && std::fabs(in[first]) < quiet) ++first;
    while (last > first && std::fabs(in[last - 1]) < quiet) --last;
    // 80 ms, or 1764 samples at 22050 Hz. It keeps soft beginnings and endings of words that lie
    // below the threshold.
    const size_t margin = size_t(rate * 0.08);
    // The comparison comes before the subtraction because size_t cannot go below zero: with first
    // at 500 and a margin of 1764 the difference would wrap to a huge index.
    first = first > margin ? first - margin : 0;
    last = std::min(in.size(), last + margin);
    SynthSamples s(in.begin() + long(first), in.begin() + long(last));
    // 5 ms, or 110 samples at 22050 Hz. Limiting it to half the length keeps the two fades from
    // overlapping in a very short clip, and gives no fade at all for an empty one.
    const size_t fade = std::min(s.size() / 2, size_t(rate * 0.005));
    for (size_t i = 0; i < fade; ++i) {
        // The factor is 0 for the outermost sample and climbs in equal steps towards 1, so a cut
        // through faint noise does not start or end with a click. The line below mirrors it at the
        // other end.
        s[i] *= double(i) / double(fade);
        s[s.size() - 1 - i] *= double(i) / double(fade);
    }
    // Comes after trimming and fading so that the level is set from the samples that are kept. The
    // padding below adds only zeros and cannot change the peak.
    SynthNormalise(s, kVoicePeak);
    // Very short lines get a little more silence, so none is over before
    // it is heard.
    const size_t shortest = size_t(rate * kVoiceMinSeconds);
    // At 22050 Hz the minimum is 13230 samples. A clip of 8820 (0.4 s) gets 4410 more, 2205 on
    // each side.
    if (s.size() < shortest) {
        const size_t pad = shortest - s.size();
        // The second half is computed as the remainder, so an odd pad still adds up: 5 becomes 2
        // before and 3 after.
        s.insert(s.begin(), pad / 2, 0.0);
        s.insert(s.end(), pad - pad / 2, 0.0);
    }
    return s;
}

// Takes one phrase from text to finished file bytes. Each stage that fails writes its reason into
// result.error and returns at once with wave still empty, which is how the caller tells failure
// from success. It touches nothing but its arguments and locals, so the workers can run it side by
// side.
Spoken Speak(const AdvicePhrase& phrase, bool& missing) {
    Spoken result;
    std::vector<uint8_t> raw;
    if (!RunEspeak(phrase.text, raw, result.error, missing)) return result;
    SynthSamples samples;
    // Set by DecodeSpeech and carried through unchanged: the samples are not resampled, and the
    // file is written at the rate espeak-ng chose.
    int rate = 0;
    if (!DecodeSpeech(raw, samples, rate, result.error)) return result;
    const SynthSamples tidy = Tidy(samples, rate);
    // Measured after Tidy, so silence that was cut does not count against the limit, while the
    // margins that were kept do.
    const double seconds = double(tidy.size()) / rate;
    if (seconds > kVoiceMaxSeconds) {
        result.error = "the line lasts " + std::to_string(seconds) + " s; shorten it";
        return result;
    }
    result.wave = EncodeWave(tidy, rate);
    return result;
}

// Works in three stages: the probe, the parallel speaking and then the writing on this thread
// alone. All phrases are held in memory until the workers are done. A phrase that fails does not
// stop the others, so one run reports every line that needs attention.
bool WriteVoice(const PackContext& ctx) {
    // One probe first, so a missing espeak-ng gives one clear message.
    {
        std::vector<uint8_t> raw;
        std::string error;
        bool missing = false;
        // Only whether espeak-ng runs is tested here; the sound it returns is thrown away without
        // being decoded.
        if (!RunEspeak("test", raw, error, missing)) {
            if (missing)
                return PackFail(kStep,
                                "espeak-ng is not installed; the guide's voice is spoken with it. "
                                "Run scripts/install-deps (Debian package espeak-ng).");
            // The program was found but did not work, so the text from RunEspeak is passed on
            // instead of advice to install it.
            return PackFail(kStep, error);
        }
    }
    // Each line is spoken by its own espeak-ng; a few run at once and every
    // result goes to its own slot, so the order of finishing does not matter.
    std::vector<Spoken> spoken(kPhraseCount);
    // Each next++ hands out a different index, so no two workers speak the same phrase. Every
    // worker draws one index past the end before it stops, which is why the loop tests i and not
    // next.
    std::atomic<size_t> next{0};
    // Shared by the workers, hence atomic. RunEspeak takes a plain bool, so each turn uses a local
    // flag and copies it here only when it is set; it is never reset to false.
    std::atomic<bool> missing{false};
    auto worker = [&] {
        for (size_t i = next++; i < kPhraseCount; i = next++) {
            bool gone = false;
            // Safe without a lock because the vector got its full size before the threads started
            // and each slot has a single writer.
            spoken[i] = Speak(kPhrases[i], gone);
            if (gone) missing = true;
        }
    };
    // Half of the hardware threads, but at least 1 and at most 6: 4 give 2, 16 give 6.
    // hardware_concurrency may return 0 when the number is unknown, and the lower limit turns that
    // into 1.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 6u);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is a worker too. With threads equal to 1 the pool
    // stays empty and everything runs in the call below.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // The slots and the flag may be read only after this. The threads also use local variables of
    // this function by reference, so it must not return before they have ended.
    for (std::thread& t : pool) t.join();
    // Checked before anything is written, so in this case one message replaces a separate failure
    // for each phrase and no recordings are saved.
    if (missing) return PackFail(kStep, "espeak-ng disappeared while the voice was being made");

    bool ok = true;
    for (size_t i = 0; i < kPhraseCount; ++i) {
        const std::string path = std::string("advice\\") + kPhrases[i].name + ".wav";
        if (spoken[i].wave.empty()) {
            // PackFail stands on the left so that it is called for each failed phrase. With ok
            // first, the short circuit would silence every report after the first.
            ok = PackFail(kStep, std::string(kPhrases[i].name) + ": " + spoken[i].error) && ok;
            continue;
        }
        // A failed write is remembered, but the loop goes on to the remaining files.
        if (!ctx.WriteBytes(path, spoken[i].wave)) ok = false;
    }
    return ok;
}

// The text of every line, as the game's subtitles read it: each must fit
// the strip's two rows at the narrowest screen, and the file must read back
// as written with the game's own reader.
bool WriteLines(const PackContext& ctx) {
    // WriteLines builds the whole file in memory and saves it only if every check passes. It needs
    // just the tables in this source and none of the recordings, so it does not depend on
    // WriteVoice or on espeak-ng.
    constexpr const char* kLinesStep = "lines";
    // The lines starting with a semicolon are remarks for people reading the file. They go through
    // the game's reader below with the rest, which must not count them as unknown or malformed.
    std::string file =
        "; What the guide says, as the subtitles show it: one NAME=text line for\n"
        "; each comment, NAME being its recording advice\\NAME.wav. The EVENT_\n"
        "; lines are the captions of a take, a fish lost, a broken line and a\n"
        "; landed fish. A text holds up to 150 characters; the screen shows two\n"
        "; rows of it, of at least 48 characters each.\n";
    bool ok = true;
    // Appends the phrase even when it does not fit, so that one pass reports all the texts that
    // are too long. The unusable file is then dropped by the test of ok after both loops.
    const auto add = [&](const AdvicePhrase& phrase) {
        const std::string_view text = phrase.text;
        // Wrapped with the game's own function at the narrowest width it uses. The cut flag
        // matters beside the length test, because a text within the length limit can still lose
        // words when rows break at word ends.
        const WrappedAdvice wrapped = wrapAdviceText(text, kNarrowestSubtitleColumns);
        if (text.size() > kMaxAdviceLineText || wrapped.cut)
            ok = PackFail(kLinesStep,
                          std::string(phrase.name) + ": the text does not fit two subtitle rows") &&
                 ok;
        // One record is NAME=text and a line end, for example NO_FLY= followed by the words. A
        // line break inside a text would therefore split the record.
        file += phrase.name;
        file += '=';
        file += text;
        file += '\n';
    };
    for (const AdvicePhrase& phrase : kPhrases) add(phrase);
    for (const AdvicePhrase& phrase : kCaptions) add(phrase);
    if (!ok) return false;

    AdviceLines back;
    const AdviceLinesRead read = parseAdviceLines(file, back);
    // All three counts are needed: taken shows that every advice line and caption arrived, unknown
    // catches a name the game does not have, and malformed catches a line it could not split.
    if (read.taken != kAdviceLineCount || read.unknown != 0 || read.malformed != 0)
        return PackFail(kLinesStep, "the game does not read advice\\lines.txt as written");
    // The counts alone would not notice a text that was altered or stored under another name, so
    // each one is looked up by name and compared with the table. A negative index means the name
    // is not known, and it is tested before it is used to index.
    const auto readsBack = [&](const AdvicePhrase& phrase) {
        const int index = adviceLineIndex(phrase.name);
        return index >= 0 && back.text[static_cast<size_t>(index)] == phrase.text;
    };
    for (const AdvicePhrase& phrase : kPhrases)
        if (!readsBack(phrase))
            return PackFail(kLinesStep, std::string(phrase.name) + ": the game reads another text");
    for (const AdvicePhrase& phrase : kCaptions)
        if (!readsBack(phrase))
            return PackFail(kLinesStep, std::string(phrase.name) + ": the game reads another text");
    // Reached only after both tables have read back unchanged, so a failed check leaves this step
    // without having written its file.
    return ctx.WriteText(std::string(kAdviceLinesFile), file);
}

}  // namespace

// Registered apart from the subtitle step although both use the same table, so each succeeds or
// fails on its own.
BROOKVANE_PACK_STEP(voice, kPackPhasePictures, WriteVoice);
// Shares the phase of the step above; neither reads what the other writes, so their order does not
// matter.
BROOKVANE_PACK_STEP(voice_lines, kPackPhasePictures, WriteLines);
