// Full-screen pages and menu pictures: the main menu's background, the
// scenic pictures and their list, the loading plate, the splash, error and
// verifying pages, the eight help pages, the two challenge pages, the
// backgrounds of the landed-fish page and the records screen, and the intro
// sequence's pictures.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/challenge_layout.h"
#include "pack_canvas.h"
#include "pack_pictures.h"
#include "pack_registry.h"
#include "pack_text.h"

namespace {

// Size of the full-screen pages in this step. The text panels, strips and button gaps further down
// are plain pixel positions worked out for 1024 x 768, so a change here means reworking them as
// well.
constexpr int kW = 1024, kH = 768;

// Sets just these five fields; whatever else TextStyle holds keeps its default. Outline and shadow
// are pixel amounts that default to none.
TextStyle Style(int size, PackFace face, Rgb colour, int outline = 0, int shadow = 0) {
    TextStyle s;
    s.pixelSize = size;
    s.face = face;
    s.colour = colour;
    s.outline = outline;
    s.shadow = shadow;
    return s;
}

// The file name is bare: WriteScenics puts the pictures folder in front of it for the JPEG and
// writes it without the folder into the list.
struct Scenic {
    const char* file;
    Landscape scene;
};

// The first six parameters share one type, so two colours given in the wrong order still compile.
// The order is sky top, sky horizon, mountains, trees, water, grass.
Landscape Scene(Rgb skyTop, Rgb skyHorizon, Rgb mountains, Rgb trees, Rgb water, Rgb grass, int horizon,
                float mountainHeight, float clouds, bool river, bool sun, uint32_t seed) {
    Landscape s;
    s.skyTop = skyTop;
    s.skyHorizon = skyHorizon;
    s.mountains = mountains;
    s.trees = trees;
    s.water = water;
    s.grass = grass;
    s.horizon = horizon;
    s.mountainHeight = mountainHeight;
    s.cloudiness = clouds;
    s.river = river;
    s.sun = sun;
    s.seed = seed;
    return s;
}

// Other pages pick entries by position: 0 serves the menu, the landed-fish page and the intro, 1
// the records screen, 3 the splash, and PageBackground takes the seed modulo the number of
// entries. Inserting, removing or reordering entries therefore changes the look of those pages
// too; put new scenes at the end, and expect the modulo to shift even then.
const Scenic kScenics[] = {
    {"morning_river.jpg", Scene({96, 150, 210}, {226, 222, 200}, {110, 120, 150}, {38, 72, 44}, {50, 92, 104},
                                {84, 120, 56}, 430, 220.0f, 0.35f, true, true, 101)},
    {"mountain_lake.jpg", Scene({52, 104, 186}, {196, 214, 232}, {96, 104, 130}, {30, 62, 44}, {36, 80, 110},
                                {70, 100, 50}, 400, 300.0f, 0.25f, false, false, 202)},
    {"meadow_stream.jpg", Scene({110, 160, 220}, {222, 232, 236}, {120, 136, 150}, {52, 92, 48}, {58, 98, 90},
                                {96, 138, 60}, 450, 120.0f, 0.55f, true, false, 303)},
    {"evening_pool.jpg", Scene({60, 60, 120}, {236, 170, 110}, {90, 70, 100}, {30, 40, 36}, {60, 56, 70},
                               {56, 70, 40}, 440, 180.0f, 0.45f, true, true, 404)},
    {"autumn_riffle.jpg", Scene({120, 150, 190}, {220, 210, 190}, {120, 110, 120}, {120, 80, 36},
                                {60, 84, 80}, {120, 110, 56}, 420, 160.0f, 0.6f, true, false, 505)},
};

Canvas Painted(const Landscape& scene) {
    Canvas c(kW, kH);
    PaintLandscape(c, scene);
    return c;
}

// A page background: a landscape, darkened so that text panels over it read.
Canvas PageBackground(uint32_t seed) {
    // Works on a copy, so the shared table keeps its own seeds. With five scenes, seed 77 gives 77
    // % 5 = 2, the meadow stream.
    Landscape s = kScenics[seed % std::size(kScenics)].scene;
    // Pages that land on the same scene still get different landscape seeds: 41 and 46 both choose
    // scene 1, but one becomes 41 * 7919 + 17 and the other 46 * 7919 + 17. The arithmetic is
    // unsigned, so a large seed wraps round harmlessly.
    s.seed = seed * 7919u + 17u;
    Canvas c = Painted(s);
    c.BlendRect(0, 0, kW, kH, {0, 0, 0}, 0.35f);
    return c;
}

// A text panel whose body text shrinks until it fits; false when even the
// smallest size overflows.
bool FitPanel(Canvas& c, int x, int y, int w, int h, const PageText& text, int startSize = 22) {
    // Sizes are tried from large to small, so the first that fits is the largest that fits. A
    // start of 26 allows twelve tries, 26 down to 15; a start below 15 tries nothing and returns
    // false.
    for (int size = startSize; size >= 15; --size) {
        // Each try draws on a fresh copy, because a size that overflows has already put its panel
        // and text on the canvas. Drawing straight on c would leave the failed tries showing
        // beneath the good one.
        Canvas trial = c;
        // The result is compared with the panel's bottom edge in page coordinates, not with its
        // height: a panel at y 180 and 400 high accepts results up to 580.
        if (DrawTextPanel(trial, x, y, w, h, text, size) <= y + h) {
            c = std::move(trial);
            return true;
        }
    }
    // On this path c is still as the caller passed it. The callers turn false into a PackFail, so
    // text that has grown too long stops the step instead of being cut off.
    return false;
}

void Title(Canvas& c, int cy, std::string_view text, int size) {
    DrawTextCentred(c, kW / 2, cy, text, Style(size, PackFace::SansBold, {255, 226, 140}, 2, 3));
}

// Writes the pictures before the list that names them, and leaves at the first failed write, so
// the list is not written when one of its pictures could not be.
bool WriteScenics(const PackContext& ctx) {
    std::string picdef = "Scenic pictures shown behind the main menu, the sign-in and the options.\n";
    for (const Scenic& s : kScenics) {
        if (!ctx.WriteJpeg(std::string("pictures\\") + s.file, Painted(s.scene))) return false;
        // Builds one line per picture, such as "SCENIC = morning_river.jpg", in table order and
        // without the folder.
        picdef += std::string("SCENIC = ") + s.file + "\n";
    }
    if (!ctx.WriteText("pictures\\picdef.txt", picdef)) return false;

    // The main menu's own background, used when the list above is empty.
    Canvas menu = Painted(kScenics[0].scene);
    // The lettering goes on a separately painted canvas, so morning_river.jpg, made from the same
    // scene, stays free of it.
    DrawText(menu, 24, 690, "Brookvane", Style(48, PackFace::SansBold, {255, 236, 170}, 2, 3));
    if (!ctx.WriteJpeg("menu\\menu.jpg", menu)) return false;

    // The loading plate (its own rollover), 316 wide so that x 354 centres it.
    Canvas loading(316, 60, kKeyMagenta);
    // The canvas starts out filled with the key colour, and the rounded plate leaves that colour
    // standing in its four corners. The fill and the key have to be the same colour for those
    // corners to count as clear. As for the position, 354 + 316 / 2 = 512, half the page width.
    loading.SetKey(kKeyMagenta);
    loading.FillRoundRect(0, 0, 316, 60, 12, {150, 190, 150});
    // Inset by 2 pixels on each side, which leaves a 2 pixel light rim from the plate below. The
    // radius drops from 12 to 10 by the same amount so that the rim keeps its width round the
    // corners.
    loading.FillRoundRect(2, 2, 312, 56, 10, {14, 34, 28});
    DrawTextInBox(loading, 8, 6, 300, 48, "Loading...", Style(30, PackFace::SansBold, {255, 255, 255}, 1));
    return ctx.WriteBmp("pictures\\loading.bmp", loading);
}

bool WriteStartPages(const PackContext& ctx) {
    // Borrows the evening scene's colours and shape, and the new seed sets it apart from
    // evening_pool.jpg.
    Landscape s = kScenics[3].scene;
    s.seed = 9001;
    Canvas splash = Painted(s);
    DrawTextCentred(splash, kW / 2, 150, "Brookvane", Style(120, PackFace::SansBold, {255, 232, 160}, 4, 5));
    DrawTextCentred(splash, kW / 2, 300, "A fly-fishing simulation",
                    Style(36, PackFace::SansOblique, {255, 255, 255}, 2, 2));
    // The strip is centred, (1024 - 500) / 2 = 262, and is blended in before the prompt so that it
    // darkens the picture and not the letters. The text box below repeats the same rectangle; move
    // both together.
    splash.BlendRect(262, 680, 500, 50, {0, 0, 0}, 0.6f);
    DrawTextInBox(splash, 262, 680, 500, 50, "Click or press a key to go on",
                  Style(24, PackFace::Sans, {255, 255, 255}, 1));
    if (!ctx.WriteJpeg("images\\splash2.jpg", splash)) return false;

    Canvas error = PageBackground(77);
    const PageText errorText{
        "Some content could not be read",
        {"The game found errors in its content files (outings, sites, fish, food or flies) and has "
         "to stop.",
         "",
         "When you start it again it checks every outing and writes each problem it finds to the "
         "file content_errors.txt in the game's folder. Repair or remove the files it names, or "
         "install the game's content again.",
         "", "Press a key or click to close the game."}};
    // The panel leaves 112 pixels on either side, 112 + 800 + 112 = 1024. Longer wording shrinks
    // from size 26 towards 15 before the step fails.
    if (!FitPanel(error, 112, 180, 800, 400, errorText, 26)) return PackFail("menus", "error page text");
    if (!ctx.WriteJpeg("images\\error.jpg", error)) return false;

    Canvas verifying(260, 60, kKeyMagenta);
    verifying.SetKey(kKeyMagenta);
    // Built like the loading plate: a light plate with a dark one 2 pixels inside it, and key
    // colour left in the corners.
    verifying.FillRoundRect(0, 0, 260, 60, 12, {150, 190, 150});
    verifying.FillRoundRect(2, 2, 256, 56, 10, {14, 34, 28});
    DrawTextInBox(verifying, 8, 6, 244, 48, "Verifying content...",
                  Style(22, PackFace::SansBold, {255, 255, 255}, 1));
    return ctx.WriteBmp("images\\verifying.bmp", verifying);
}

// Help pages. Pages 2..8 keep the bottom row (y 717 and below) clear for
// their buttons; the contents page keeps the centre column clear.
struct HelpPage {
    // Holds the whole output path, folder included, since WriteHelpPages passes it to WriteJpeg as
    // it stands; Scenic keeps a bare name instead.
    const char* file;
    PageText text;
};

// Order matters twice: a page's position decides its background seed, and the summaries in
// WriteHelpPages follow the same order, so a new or moved page needs its row there moved too.
// Within a page each paragraph is one string made of adjacent literals. A comma left out between
// two paragraphs silently joins them, and a stray one splits a sentence in two.
const HelpPage kHelpPages[] = {
    {"images\\help_controls.jpg",
     {"Controls",
      {"- Rod: draw the mouse towards you to lift the rod up and back; push it away to bring the rod "
       "forward and down. Move it left or right to swing the rod to that side.",
       "- Strip line off the reel: right click (3 ft a click) or turn the wheel towards you (a little "
       "per notch), up to 66 ft.",
       "- Reel in: hold the left button, hold R, or turn the wheel away from you.",
       "- Drag: the Up and Down arrows tighten and loosen the reel's drag; you can also hold the left "
       "button on the gauge at the right edge.",
       "- Left and Right arrows: go to the previous or next site of the outing.",
       "- Space: open or close the tackle panel.   G: the guide's advice on or off.",
       "- D: dry (recondition) a soaked fly.   P: pause, and P again to go on.",
       "- Shift+Down and Shift+Up: freeze and unfreeze the water.   Shift+Esc: quit the game.",
       "- With the joystick switched on in the options, the stick steers the rod, button 1 strips "
       "line and holding button 0 reels in."}}},
    {"images\\help_flies.jpg",
     {"Flies",
      {"- Open the panel with Space and press Fly Box. Click one of the six flies to tie it on. While "
       "the pointer is over a fly, the card at the top left shows its name, its kind and what it "
       "imitates.",
       "- Next Page and Prev. Page turn the box's pages; the buttons beside the box choose which box "
       "you look in.",
       "- The numbers under the box are hook sizes: the larger the number, the smaller the hook. "
       "Sizes 18 and 20 need a 4X tippet or finer, 22 and 24 a 5X or finer.",
       "- Check Hatch sweeps a net through the water and shows a natural the fish are eating. Tie on "
       "a fly of the same kind, size and colour; the guide tells you how well it matches.",
       "- Until a fly is tied on the box stays open.",
       "- Fly Dressing: floatant keeps a fresh dry fly floating; Dry the Fly (or D) dries one that "
       "has soaked up water. Neither is any use on a sinking fly."}}},
    {"images\\help_rods.jpg",
     {"Rods and Tackle",
      {"- Rod and Line: rod length from 7' 6\" to 10', rod weight from 2 to 16, and a floating or a "
       "sinking line. Light rods suit small flies and small fish; heavy rods throw big flies and "
       "hold big fish.",
       "- Leader: its length (7' 6\" to 10') and its tippet, from 50 lb and 30 lb through 0X to 8X. "
       "The higher the X the finer the tippet: harder for a fish to see, easier to break. A heavy "
       "tippet does not fit the eye of a small hook.",
       "- Split shot (none to 3) takes a nymph down faster; lots of shot on a light rod is hard "
       "work.",
       "- Strike indicator: set 1' to 6' up the leader, it floats and shows the take while the fly "
       "hangs that deep below it.",
       "- Your tackle is saved with every change and kept for the next outing."}}},
    {"images\\help_casting_1.jpg",
     {"Casting 1: the basic cast",
      {"- Strip out some line first: a few right clicks. 20 to 30 feet is a good start.",
       "- Back cast: draw the mouse briskly towards you so that the rod lifts past upright. The line "
       "flies up and back behind you.",
       "- Wait until the line has straightened behind you. Come forward too early and the line "
       "collapses or cracks like a whip.",
       "- Forward cast: push the mouse away smoothly and stop the rod a little in front of upright. "
       "Lower the rod as the line unrolls, and let it settle on the water.",
       "- Strip out more line to cast farther. With Casting Side View on (options) a gauge shows the "
       "rod's angle, and a side view shows the line in the air.",
       "- Land the fly softly: a fly slapped down on the water frightens the fish."}}},
    {"images\\help_casting_2.jpg",
     {"Casting 2: presenting the fly",
      {"- False casting keeps the line in the air to lengthen it or dry the fly. Keep it short: a "
       "line waved over the water for long scares the fish.",
       "- Keep the line off the ground behind you.",
       "- Cast a little upstream of a rising fish and let the fly drift down to it.",
       "- Drag: when the current pulls on the line, the fly skates across the water and the fish "
       "refuse it. Mend: flip the rod upstream to lay the line up-current of the fly again.",
       "- Reach cast: as the line falls, swing the rod well out to the upstream side.",
       "- S cast: wiggle the rod from side to side as the line falls; the slack curves give the fly "
       "a long drift without drag."}}},
    {"images\\help_fighting_1.jpg",
     {"Fighting Fish 1: the take and pumping",
      {"- A take: a fish rises and sips the dry fly, or the line or the indicator twitches with a "
       "nymph. Lift the rod or reel in at once to tighten the line and set the hook.",
       "- Pump the fish in: raise the rod slowly (draw the mouse towards you) to lift the fish "
       "closer, then lower the rod while you reel in the line you gained. Again and again: reeling "
       "alone against a strong fish gains little.",
       "- When the fish runs, stop reeling and let it go: the drag lets line slip off the reel. Pump "
       "again when the run ends.",
       "- Reel in at once whenever the line goes slack, and keep the rod up: a rod held low gives "
       "the fish the advantage, and a slack line lets the hook fall out.",
       "- The tension gauge at the right edge shows how hard the line pulls. Near the top the tippet "
       "may break: lower the rod and let the drag work."}}},
    {"images\\help_fighting_2.jpg",
     {"Fighting Fish 2: drag and landing",
      {"- Drag: the Up arrow tightens, the Down arrow loosens, or hold the left button on the gauge. "
       "A fine tippet needs a light drag.",
       "- Past 75 ft of line the fish has you into the backing: tighten the drag a little.",
       "- Landing: bring the fish close, under about 8 ft of line, and it is in the net. The "
       "landed-fish page shows its length and any record.",
       "- Records: the top ten fish of every species and the best outing scores; see Fish Records "
       "and Outing Records on the main menu.",
       "- Challenges: land one fish at each challenge site, as fast as you can and without a break-"
       "off. The score and its score code are written to score_log.txt."}}},
};

bool WriteHelpPages(const PackContext& ctx) {
    // Page 1: the contents, with the page buttons in the centre column
    // (x 412..612, rows from y 150 every 70) and what each page covers.
    Canvas contents = PageBackground(31);
    // The title goes on before the panel is fitted, and it survives because FitPanel works from a
    // copy of the canvas as it is at that point.
    Title(contents, 30, "Brookvane Help", 64);
    const PageText intro{"",
                         {"Choose a page with the buttons in the middle.", "",
                          "Every page has buttons along its bottom: back to these contents, the next "
                          "and the previous page, and Done, which takes you back to where you were.",
                          "", "Help is also on the tackle panel while you fish."}};
    // The panel ends at x 24 + 368 = 392, 20 pixels short of the button column at 412, and at y
    // 150 + 540 = 690.
    if (!FitPanel(contents, 24, 150, 368, 540, intro, 22)) return PackFail("menus", "help contents text");
    // The first seven rows describe the entries of kHelpPages in order; the eighth belongs to the
    // way out. The loop below has its count of 8 written out, so it must change along with this
    // list.
    const char* const rows[] = {"Mouse, buttons and keys",     "Fly box, hook sizes, the net",
                                "Rods, lines, leaders, shot",  "Stripping line, the basic cast",
                                "False casts, mends, S casts", "Striking and pumping a fish",
                                "Drag, landing and records",   "Back to where you were"};
    const TextStyle rowStyle = Style(20, PackFace::SansBold, {255, 255, 255}, 0, 2);
    for (int n = 0; n < 8; ++n) {
        // Rows keep the 70 pixel step of the buttons they explain: row 0 is at 150, row 6 at 150 +
        // 420 = 570 and the last at 640, ending at 690 level with the panel on the left.
        const int y = n < 7 ? 150 + 70 * n : 640;
        // Starts 20 pixels right of the button column, 612 + 20 = 632, and ends at 1000, which
        // mirrors the 24 pixel margin on the left.
        contents.BlendRect(632, y, 368, 50, {0, 0, 0}, 0.75f);
        DrawTextInBox(contents, 644, y, 350, 50, rows[n], rowStyle, Align::Left);
    }
    if (!ctx.WriteJpeg("images\\help_contents.jpg", contents)) return false;

    // Raised before use, so the seven pages get seeds 41 to 47 and run through the scenes as 1, 2,
    // 3, 4, 0, 1, 2.
    uint32_t seed = 40;
    for (const HelpPage& page : kHelpPages) {
        Canvas c = PageBackground(++seed);
        // The panel's lower edge is 20 + 680 = 700, which stays above the buttons at 717. A
        // failure names the page whose text has to be shortened.
        if (!FitPanel(c, 24, 20, 976, 680, page.text, 23))
            return PackFail("menus", std::string("help text does not fit: ") + page.file);
        if (!ctx.WriteJpeg(page.file, c)) return false;
    }
    return true;
}

// The challenge introduction carries the rules; the ok button (100, 600),
// the loading plate (354, 600) and the records button (100, 700) stay clear.
bool WriteChallengePages(const PackContext& ctx) {
    Canvas intro = PageBackground(61);
    const PageText rules{
        "The Challenge",
        {"- Land one fish at each of the outing's challenge sites, one site after the other, as fast "
         "as you can. The clock runs from the first site to the last fish.",
         "- Score: 10 points for every inch of fish landed.",
         "- Time bonus: 5 points for every minute you finish under 6 minutes a site (nothing after "
         "30 minutes).",
         "- No break-off bonus: 100 points when no fish breaks your line.",
         "- Experienced anglers score a quarter more, experts half as much again. Choosing a lower "
         "skill during the run counts for the whole run.",
         "- Quit from the tackle panel to give up: only the fish points then count.",
         "Press OK to start. Outing Records shows the best scores."}};
    // Ends at y 20 + 560 = 580, clear of the ok button and the loading plate at 600. A taller
    // panel would run under them.
    if (!FitPanel(intro, 24, 20, 976, 560, rules, 23)) return PackFail("menus", "challenge rules text");
    if (!ctx.WriteJpeg("images\\challbg.jpg", intro)) return false;

    namespace cl = challenge_layout;
    Canvas result = PageBackground(62);
    // The title's position cancels out of the lower edge: (kTitleTop - 8) + (690 - kTitleTop) =
    // 682. Moving the title in the layout header stretches or shortens the panel from the top.
    result.BlendRect(24, cl::kTitleTop - 8, 976, 690 - cl::kTitleTop, {4, 10, 12}, 0.82f);
    Title(result, cl::kTitleTop, "Challenge Results", 40);
    // Labels end at kLabelRight; the game prints the values from kValueX on.
    const TextStyle label = Style(24, PackFace::SansBold, {255, 226, 140}, 0, 2);
    // Takes just the row from the spot. The 420 pixel box ends at kLabelRight and the text is set
    // to the right, so labels of different lengths finish on one edge beside the values.
    auto labelAt = [&](cl::Spot value, std::string_view text) {
        DrawTextInBox(result, cl::kLabelRight - 420, value.y, 420, 28, text, label, Align::Right);
    };
    labelAt(cl::kSkill, "Skill level:");
    labelAt(cl::kInches, "Inches landed:");
    labelAt(cl::kTime, "Time:");
    labelAt(cl::kBreakOffs, "Break-offs:");
    // Sized by the layout's row count. If that count falls the extra labels no longer compile, but
    // if it grows the new entries are null pointers, which a string_view cannot be built from; add
    // a label with each new row.
    const char* const scoreLabels[cl::kScoreRows] = {"Fish points", "Time bonus",  "No break-off bonus",
                                                     "Subtotal",    "Skill bonus", "Total score"};
    for (int row = 0; row < cl::kScoreRows; ++row) labelAt(cl::ScoreSpot(row), scoreLabels[row]);
    // Rows 3 and 5 are the subtotal and the total, and each gets a rule 4 pixels above it like the
    // line over a sum.
    for (int row : {3, 5}) {
        const int y = cl::ScoreSpot(row).y - 4;
        // Spans four digits of the game's 16 pixel wide font with 8 pixels to spare at each end: 4
        // * 16 + 16 = 80, starting 8 to the left of the values.
        result.FillRect(cl::kValueX - 8, y, 4 * 16 + 16, 2, {255, 226, 140});
    }
    if (!ctx.WriteJpeg("images\\challrbg.jpg", result)) return false;
    return true;
}

// The landed-fish page and the records screen. The game writes on both in
// its light menu font (16 x 28 glyphs at 1024), so wherever it writes the
// picture is dark and calm; the river shows around the edges.
namespace record_pages {

// The landed-fish page: the record banner (600 x 80) at (212, 8), then the
// title line, the caught fish (up to about 600 x 300) in the middle and the
// score-code line, all inside one panel; its buttons stand on y 700.
constexpr int kCatchPanelX = 112, kCatchPanelY = 92, kCatchPanelW = 800, kCatchPanelH = 592;
// The records screen: up to 20 lines of text from (40, 40) in the panel on
// the left, the species' or outing's picture (about 300 x 300) at
// (700, 120) and the buttons on y 700.
constexpr int kTextPanelX = 24, kTextPanelY = 24, kTextPanelW = 660, kTextPanelH = 604;
// The picture's place on the records screen. The column's width, its frame and the top of the hint
// panel are worked out from these three, so the column moves as one.
constexpr int kPictureX = 700, kPictureY = 120, kPictureSize = 300;
// Both pages: the button row at y 700 (50 high) on a darker band.
constexpr int kButtonBandY = 688;

// Shared by the text panels and the button band, so that both tint the picture the same way.
constexpr Rgb kPanel{4, 10, 12};
constexpr Rgb kPanelRim{150, 180, 160};
constexpr Rgb kGoldText{255, 226, 140};

// A translucent dark panel with a thin light rim, as behind the help text.
void Panel(Canvas& c, int x, int y, int w, int h, float alpha) {
    c.BlendRect(x, y, w, h, kPanel, alpha);
    // Drawn after the blend; the other way round the dark tint would cover the rim.
    c.FrameRect(x, y, w, h, kPanelRim, 1);
}

Canvas RiverBank(uint32_t seed) {
    Landscape s = kScenics[0].scene;  // a calm morning on the river
    s.sun = false;
    s.cloudiness = 0.3f;
    s.seed = seed;
    Canvas c = Painted(s);
    c.BlendRect(0, 0, kW, kH, {0, 0, 0}, 0.2f);
    // The band lies over a picture that is already dimmed, so the two blends add up and the bottom
    // 768 - 688 = 80 rows come out darkest.
    c.BlendRect(0, kButtonBandY, kW, kH - kButtonBandY, kPanel, 0.55f);
    return c;
}

bool WriteCatchPage(const PackContext& ctx) {
    Canvas c = RiverBank(SeedOf("catchbg"));
    // The panel ends at 92 + 592 = 684, 4 pixels above the button band, so the two translucent
    // areas do not overlap and leave a darker stripe.
    Panel(c, kCatchPanelX, kCatchPanelY, kCatchPanelW, kCatchPanelH, 0.82f);
    return ctx.WriteJpeg("images\\catchbg.jpg", c);
}

bool WriteRecordsScreen(const PackContext& ctx) {
    Landscape s = kScenics[1].scene;  // the mountain lake
    s.seed = SeedOf("recordsbg");
    Canvas c = Painted(s);
    c.BlendRect(0, 0, kW, kH, {0, 0, 0}, 0.25f);
    c.BlendRect(0, kButtonBandY, kW, kH - kButtonBandY, kPanel, 0.55f);
    // Reaches x 24 + 660 = 684 and y 24 + 604 = 628. The right-hand column starts just beyond it,
    // at 686.
    Panel(c, kTextPanelX, kTextPanelY, kTextPanelW, kTextPanelH, 0.85f);

    // The right-hand column: the screen's title, the picture's frame and a
    // word on the buttons.
    const int colX = kPictureX - 14, colW = kPictureSize + 28;
    DrawTextInBox(c, colX, 28, colW, 72, "Records", Style(44, PackFace::SansBold, kGoldText, 2, 3));
    c.FillRoundRect(colX, kPictureY - 14, colW, kPictureSize + 28, 8, {24, 18, 12});
    c.FrameRoundRect(colX, kPictureY - 14, colW, kPictureSize + 28, 8, {200, 170, 100}, 2);
    c.FillRect(kPictureX, kPictureY, kPictureSize, kPictureSize, {10, 14, 16});
    c.FrameRect(kPictureX - 2, kPictureY - 2, kPictureSize + 4, kPictureSize + 4, {90, 76, 50}, 1);
    // The frame ends 14 pixels below the picture, at 434, and the hint starts another 14 further
    // down, at 120 + 300 + 28 = 448.
    const int hintY = kPictureY + kPictureSize + 28;
    const PageText hint{"",
                        {"Next and Previous step through the species or the outings.",
                         "Species / Outings switches between the fish records and the outings' "
                         "records.",
                         "OK goes back."}};
    // The height is whatever remains down to the left panel's lower edge, 628 - 448 = 180, so both
    // panels finish level. Starting at 18 leaves four sizes to try, which is little room for
    // longer wording.
    if (!FitPanel(c, colX, hintY, colW, kTextPanelY + kTextPanelH - hintY, hint, 18))
        return PackFail("record_pages", "records screen hint");
    return ctx.WriteJpeg("images\\recordsbg.jpg", c);
}

bool WriteRecordPages(const PackContext& ctx) {
    // Tested before either page is painted, so missing fonts stop the step with a clear message
    // and neither picture is written.
    if (!TextAvailable()) return PackFail("record_pages", "the DejaVu fonts are missing");
    return WriteCatchPage(ctx) && WriteRecordsScreen(ctx);
}

}  // namespace record_pages

// The intro: a cross-section of a stream with the surface on row 274, the
// bank and sky above it and the trout's world below.
constexpr int kWaterLine = 274;

// The frame number reaches PaintUnderwater alone. The landscape settings and both seeds are fixed,
// so the three frames share one bank and sky, and a seed that varied with the frame would make the
// scenery jump.
Canvas IntroFrame(int frame) {
    Canvas c(kW, kH);
    Landscape s = kScenics[0].scene;
    // Puts the land's horizon on row 260, 14 rows above the water line.
    s.horizon = kWaterLine - 14;
    s.mountainHeight = 120.0f;
    s.river = false;
    s.sun = false;
    s.seed = 777;
    PaintLandscape(c, s);
    // Comes after the landscape because both paint on the same canvas, and the stream has to lie
    // over the lower part of the land.
    PaintUnderwater(c, kWaterLine, frame, 4242);
    return c;
}

// Fills with the key colour and marks it as the key, so what a drawing does not cover stays clear.
// Nothing drawn on a sprite should use that exact colour.
Canvas Sprite(int w, int h) {
    Canvas c(w, h, kKeyMagenta);
    c.SetKey(kKeyMagenta);
    return c;
}

bool WriteIntro(const PackContext& ctx) {
    // The three frames are kept until the end of the step because the leaping trout further down
    // is cut out of the last one.
    Canvas frames[3] = {IntroFrame(0), IntroFrame(1), IntroFrame(2)};
    for (int i = 0; i < 3; ++i)
        if (!ctx.WriteJpeg("intro\\fr" + std::to_string(i + 1) + ".jpg", frames[i])) return false;

    // The swimming cycle: poses 0..4 bend the body from one side to the other.
    const char* const swim[] = {"intro\\r01.bmp", "intro\\r02.bmp", "intro\\r03.bmp", "intro\\r04.bmp",
                                "intro\\r05.bmp"};
    for (int i = 0; i < 5; ++i) {
        Canvas c = Sprite(400, 200);
        // The bend runs evenly through -0.6, -0.3, 0, 0.3 and 0.6, so the middle pose is straight
        // and the outer two mirror each other.
        DrawTrout(c, 200.0f, 104.0f, 340.0f, 0.0f, -0.6f + 0.3f * static_cast<float>(i), false);
        if (!ctx.WriteBmp(swim[i], c)) return false;
    }
    Canvas rising = Sprite(400, 200);
    // The three poses that follow the cycle progress together: the fourth argument falls 320, 280,
    // 250 while the fifth climbs 14, 24, 36. Changing one alone would break the steady run from
    // pose to pose.
    DrawTrout(rising, 204.0f, 100.0f, 320.0f, 14.0f, 0.2f, false);
    if (!ctx.WriteBmp("intro\\r05a.bmp", rising)) return false;
    Canvas strike = Sprite(400, 200);
    DrawTrout(strike, 212.0f, 92.0f, 280.0f, 24.0f, 0.1f, true);
    if (!ctx.WriteBmp("intro\\r05b.bmp", strike)) return false;
    Canvas leap = Sprite(400, 200);
    DrawTrout(leap, 214.0f, 86.0f, 250.0f, 36.0f, -0.2f, true);
    if (!ctx.WriteBmp("intro\\r06.bmp", leap)) return false;

    // The leaping trout at the freeze is drawn unkeyed at (79, 129) over the
    // last water frame, so it carries that frame's pixels behind the fish.
    Canvas jump = frames[2].Crop(79, 129, 400, 200);
    // The water line in the cut-out's own rows, 274 - 129 = 145. The 129 is the crop's top edge,
    // so it has to follow if the crop is moved.
    const int surface = kWaterLine - 129;
    PackRandom rng(SeedOf("intro jump"));
    for (int i = 0; i < 60; ++i) {
        // Scatters spray to the left of and above the surface line. A draw of 0.5 for each value
        // gives x 120, y 145 - 15 = 130 and radius 2.75. The generator is read in the order x, y,
        // radius, so an extra draw anywhere in the loop rearranges the whole spray.
        const float x = 40.0f + 160.0f * rng.Unit();
        const float y = static_cast<float>(surface) - 30.0f * rng.Unit();
        jump.FillCircle(x, y, 1.5f + 2.5f * rng.Unit(), {235, 245, 245});
    }
    // Drawn after the spray, so the fish covers the drops it overlaps.
    DrawTrout(jump, 205.0f, 78.0f, 290.0f, 18.0f, 0.3f, true);
    if (!ctx.WriteBmp("intro\\jump.bmp", jump)) return false;

    Canvas may = Sprite(96, 72);
    DrawMayfly(may, 6.0f, 52.0f, 80.0f);
    if (!ctx.WriteBmp("intro\\may.bmp", may)) return false;
    Canvas may3 = Sprite(30, 24);
    DrawMayfly(may3, 2.0f, 17.0f, 26.0f);
    if (!ctx.WriteBmp("intro\\may3.bmp", may3)) return false;

    // The angler's dry fly; the leader leaves its eye at the right of the bottom row.
    Canvas fly = Sprite(50, 40);
    // The remainder gives starting rows 30, 31 and 32, so the nine strokes make three strands,
    // each drawn three times, that meet at (16, 33).
    for (int i = 0; i < 9; ++i)
        fly.Line(4.0f, 30.0f + static_cast<float>(i % 3), 16.0f, 33.0f, {170, 140, 100}, 1.0f);
    fly.Line(14.0f, 35.0f, 40.0f, 35.0f, {150, 96, 50}, 5.0f);
    fly.FillPolygon({{34, 30}, {30, 4}, {38, 2}, {42, 28}}, {200, 200, 210});
    // Dividing by 13, one less than the stroke count, makes the fan cover the full half turn: ang
    // runs from 0 to about 3.14 inclusive.
    for (int i = 0; i < 14; ++i) {
        const float ang = static_cast<float>(i) * 3.14159f / 13.0f;
        // The added 1.6 is roughly a quarter turn, and the minus sign allows for rows that count
        // downwards. The first stroke thus points up, to about (39.7, 23), the middle ones point
        // left and the last points down.
        fly.Line(40.0f, 32.0f, 40.0f + 9.0f * std::cos(ang + 1.6f), 32.0f - 9.0f * std::sin(ang + 1.6f),
                 {140, 90, 40}, 1.0f);
    }
    fly.Line(10.0f, 37.0f, 46.0f, 37.0f, {60, 60, 64}, 2.0f);
    fly.FrameCircle(47.0f, 37.0f, 1.8f, {60, 60, 64}, 1.2f);
    if (!ctx.WriteBmp("intro\\fly1.bmp", fly)) return false;

    // The title as large as fits with its rim and shadow inside the sprite,
    // a margin of clear pixels all round.
    Canvas title = Sprite(872, 200);
    // The size here is an upper limit that the loop below brings down; the rim of 5 and the shadow
    // of 6 stay fixed while the letters shrink.
    TextStyle big = Style(150, PackFace::SansBold, {255, 226, 120}, 5, 6);
    constexpr int kMargin = 8;
    // Measures again after each step down, because the ink box depends on the size. The shadow is
    // added to the measured ink, and the sum has to fit 872 - 16 = 856 by 200 - 16 = 184. The loop
    // also stops at size 40, fitting or not, so a much longer title would need a wider sprite.
    for (InkBox ink = MeasureInk("Brookvane", big);
         big.pixelSize > 40 &&
         (ink.w + big.shadow > 872 - 2 * kMargin || ink.h + big.shadow > 200 - 2 * kMargin);
         ink = MeasureInk("Brookvane", big))
        --big.pixelSize;
    // The box is smaller by the shadow's 6 pixels, 850 by 178, so that the text is placed with
    // room left for it: 8 + 850 + 6 + 8 = 872.
    DrawTextInBox(title, kMargin, kMargin, 872 - 2 * kMargin - big.shadow, 200 - 2 * kMargin - big.shadow,
                  "Brookvane", big);
    return ctx.WriteBmp("intro\\title3.bmp", title);
}

// Checks the fonts before painting anything, then runs the four groups in turn. The && chain stops
// at the first one that fails, and the later groups are then not written.
bool WriteMenus(const PackContext& ctx) {
    if (!TextAvailable()) return PackFail("menus", "the DejaVu fonts are missing");
    return WriteScenics(ctx) && WriteStartPages(ctx) && WriteHelpPages(ctx) && WriteChallengePages(ctx);
}

}  // namespace

// The three steps share one phase and can run in any order among themselves: each paints its own
// canvases from kScenics and reads nothing that another has written.
BROOKVANE_PACK_STEP(menus, kPackPhasePictures, WriteMenus);
BROOKVANE_PACK_STEP(intro, kPackPhasePictures, WriteIntro);
BROOKVANE_PACK_STEP(record_pages, kPackPhasePictures, record_pages::WriteRecordPages);
