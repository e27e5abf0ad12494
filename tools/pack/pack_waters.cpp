// The three outings of the default pack: a freestone river, a spring creek
// and a mountain lake. The pictures step designs every site's map, writes
// it, and paints the site's FRAME pictures, its menu pictures and the
// outings' grid buttons from it; the definitions step writes outing.def,
// site.def, fish.def, hatches.def, current.def and depth.def, and the
// stamping phase fills in their codes.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "pack_names.h"
#include "pack_registry.h"
#include "pack_sitemap_design.h"
#include "pack_text.h"

namespace {

// ---------------------------------------------------------------------------
// What lives where.

struct GroupPlan {
    // Doubles as the FindSpecies key and as the text of the FISH SPECIES FOLDER line.
    // WriteWaterDefinitions looks it up before FishDef runs, so a misspelt name stops the step
    // with a message.
    std::string_view species;
    int quantity;
    // Written with two decimals, so 9 becomes "9.00" in fish.def.
    double minLength, maxLength;  // inches
    // Zero leaves the DEPTH line out of the group's block altogether rather than writing a depth
    // of 0.00; the whitefish of Riffle are planned this way.
    double depth;                 // preferred holding depth, 0 for none
    // Any value above zero also brings a fixed CRUISING PAUSE of 40 with it; zero omits both
    // lines.
    int cruisingSpeed;            // 0: a fish that holds its station
};

// One food on a site's water. In the table below the first hatch of each site carries a feeding
// intensity of its own and the later ones leave it at 0, which makes the first entry the one
// singled out.
struct HatchPlan {
    std::string_view food;
    // Zero leaves the HATCH INTENSITY line out of hatches.def, yet the food's own value still
    // counts towards the limit of 99 that WriteWaterDefinitions enforces for the site.
    int hatchIntensity;    // 0: the food's own value
    int feedingIntensity;  // 0: the food's own value
};

// Plan for one site. Outings() fills it by position, so a field added or moved here shifts the
// meaning of the values after it in the table.
struct SitePlan {
    // Used three ways: as the directory name, as half of the key for FindSiteDesign, and as the
    // SITE FOLDER value in outing.def. Renaming a site therefore means changing the design's key
    // as well.
    std::string_view folder;
    // Drawn on the buttons only, and so free to differ from the folder: "Drop-off" stands for
    // Drop_Off. No path or lookup uses it.
    std::string_view name;  // for the menu pictures
    std::vector<GroupPlan> groups;
    // The names are copied unchanged as keys into hatches.def, giving lines such as "CADDIS = 60".
    // They are food types, whereas the hatches below name single foods.
    std::vector<std::pair<std::string_view, int>> levels;  // food-type hatch levels
    std::vector<HatchPlan> hatches;
    // A value above zero becomes the whole content of current.def, a bare number on one line: 120
    // for Pocket_Water and 80 for Spring_Pool.
    int currentFactor;           // 0: no current.def
    // Works like currentFactor but for depth.def; Bend_Pool sets it, to 95.
    int depthFactor;             // 0: no depth.def
    std::string_view hatchNote;  // months, written as a comment
};

// Plan for one outing, filled by position like SitePlan. Clarity and the sound loop are stored
// once here and repeated in the site.def of each of its sites.
struct OutingPlan {
    std::string_view folder;
    std::string_view name, desc1, desc2;
    int month, day;
    double clarity;
    std::string_view soundLoop;
    std::vector<std::pair<std::string_view, int>> randomSounds;  // file, average interval
    int animationSpeed;
    // OutingDef writes a line for true and nothing for false, so the absence of the line is what
    // says no.
    bool keepCruisersClose;
    // How eager and how fussy the fish of this water are, in percent of
    // their species' character.
    int activityPercent, selectivityPercent, spookinessPercent;
    // Order matters: the first site's first frame becomes the picture behind the outing's own
    // buttons, and SITE FOLDER lines follow this order.
    std::vector<SitePlan> sites;
    // Each entry repeats a folder from sites, in an order of its own. An empty list also drops the
    // cmenu pictures and the lines that name them, so the pictures step and OutingDef must test
    // the same condition.
    std::vector<std::string_view> challengeSites;
    // Complete text with its line breaks, written to trans.txt as it stands.
    std::string_view trans;  // trans.txt, empty for none
};

// The single table both steps read, which keeps pictures and definitions in agreement on folders
// and sites. It is built on the first call and lives until the program ends, so references into it
// stay valid, and its string_views point at literals that last as long.
const std::vector<OutingPlan>& Outings() {
    static const std::vector<OutingPlan> outings = {
        {"Cedar_Fork",
         "Cedar Fork",
         "A tumbling freestone river: riffles, a long run, a deep bend pool.",
         "Four sites of fast mixed currents; rainbows, browns and whitefish.",
         7,
         12,
         9.0,
         "river.wav",
         {{"bird1.wav", 30}, {"bird2.wav", 45}, {"farsplash.wav", 60}},
         110,
         false,
         100,
         130,
         100,
         {
             {"Riffle",
              "Riffle",
              {{"Rainbow_Trout", 7, 9, 16, 1.5, 0},
               {"Mountain_Whitefish", 5, 9, 14, 0, 0},
               {"Brown_Trout", 3, 11, 18, 2.0, 0}},
              {{"CADDIS", 60},
               {"CADDIS_LARVAE", 50},
               {"MAYFLY", 40},
               {"MAYFLY_NYMPH", 45},
               {"STONEFLY_NYMPH", 40}},
              {{"Tan_Caddis", 30, 80},
               {"Caddis_Larva", 10, 0},
               {"Pale_Morning_Dun", 20, 0},
               {"Mayfly_Nymph", 10, 0},
               {"Stonefly_Nymph", 8, 0}},
              0,
              0,
              "July: evening caddis over the riffle, PMDs at midday, nymphs drifting all day."},
             {"Long_Run",
              "Long Run",
              {{"Rainbow_Trout", 7, 10, 18, 3.0, 0}, {"Brown_Trout", 6, 11, 20, 3.5, 0}},
              {{"MAYFLY", 55}, {"MAYFLY_EMERGER", 50}, {"MAYFLY_NYMPH", 45}, {"HOPPER", 35}, {"SCULPIN", 25}},
              {{"Pale_Morning_Dun", 30, 85},
               {"PMD_Emerger", 20, 0},
               {"Mayfly_Nymph", 10, 0},
               {"Grasshopper", 6, 0},
               {"Mottled_Sculpin", 4, 0}},
              0,
              0,
              "July: a steady PMD hatch with emergers in the film; hoppers off the grassy bank."},
             {"Bend_Pool",
              "Bend Pool",
              {{"Brown_Trout", 6, 13, 24, 4.5, 0},
               {"Rainbow_Trout", 6, 10, 18, 3.0, 0},
               {"Mountain_Whitefish", 5, 10, 15, 3.5, 0}},
              {{"MAYFLY_NYMPH", 50},
               {"STONEFLY_NYMPH", 45},
               {"SCULPIN", 40},
               {"MINNOW", 35},
               {"CADDIS", 30},
               {"MIDGE", 30}},
              {{"Stonefly_Nymph", 10, 75},
               {"Mayfly_Nymph", 10, 0},
               {"Mottled_Sculpin", 6, 0},
               {"Dace_Minnow", 6, 0},
               {"Tan_Caddis", 15, 0},
               {"Black_Midge", 20, 0}},
              0,
              95,
              "July: big nymphs and sculpins for the deep browns, midges in the slow eddy."},
             {"Pocket_Water",
              "Pocket Water",
              {{"Rainbow_Trout", 5, 8, 15, 2.5, 0}, {"Cutthroat_Trout", 4, 9, 16, 2.5, 0}},
              {{"STONEFLY", 55}, {"STONEFLY_NYMPH", 50}, {"CADDIS", 45}, {"ANT", 30}, {"BEETLE", 25}},
              {{"Golden_Stonefly", 12, 90},
               {"Stonefly_Nymph", 10, 0},
               {"Tan_Caddis", 20, 0},
               {"Black_Ant", 8, 0},
               {"Black_Beetle", 6, 0}},
              120,
              0,
              "July: golden stones crawl out on the boulders; caddis and ants in the pockets."},
         },
         {"Riffle", "Pocket_Water", "Bend_Pool"},
         ""},
        {"Watercress_Spring",
         "Watercress Spring",
         "A clear spring creek through a meadow; slow water, wary fish.",
         "Three sites; small flies, fine tippets and a careful approach.",
         6,
         20,
         14.0,
         "river.wav",
         {{"bird2.wav", 25}, {"bird3.wav", 35}},
         70,
         false,
         90,
         110,
         110,
         {
             {"Meadow_Bend",
              "Meadow Bend",
              {{"Brown_Trout", 9, 10, 20, 3.0, 0}, {"Rainbow_Trout", 9, 9, 16, 2.5, 0}},
              {{"MAYFLY", 60}, {"MAYFLY_EMERGER", 55}, {"HOPPER", 40}, {"ANT", 35}, {"SCUD", 40}},
              {{"Blue_Winged_Olive", 25, 85},
               {"PMD_Emerger", 15, 0},
               {"Grasshopper", 6, 0},
               {"Black_Ant", 8, 0},
               {"Olive_Scud", 10, 0}},
              0,
              0,
              "June: olives on cloudy days, hoppers and ants blown off the meadow grass."},
             {"Weed_Glide",
              "Weed Glide",
              {{"Brown_Trout", 6, 10, 19, 2.5, 0}, {"Brook_Trout", 7, 7, 12, 2.0, 2}},
              {{"MIDGE", 60}, {"MIDGE_EMERGER", 55}, {"SCUD", 50}, {"MAYFLY", 35}},
              {{"Black_Midge", 30, 80},
               {"Midge_Pupa", 20, 0},
               {"Olive_Scud", 12, 0},
               {"Blue_Winged_Olive", 15, 0}},
              0,
              0,
              "June: midges all morning over the weed, scuds in the beds, a few olives."},
             {"Spring_Pool",
              "Spring Pool",
              {{"Brown_Trout", 4, 12, 22, 3.5, 0},
               {"Brook_Trout", 5, 7, 13, 3.0, 2},
               {"Rainbow_Trout", 4, 10, 17, 3.0, 0}},
              {{"SCUD", 55}, {"MIDGE", 45}, {"MAYFLY_NYMPH", 40}, {"BEETLE", 30}, {"MINNOW", 25}},
              {{"Olive_Scud", 15, 80},
               {"Black_Midge", 25, 0},
               {"Mayfly_Nymph", 10, 0},
               {"Black_Beetle", 6, 0},
               {"Dace_Minnow", 4, 0}},
              80,
              0,
              "June: scuds and midges round the boil; beetles under the bank."},
         },
         {},
         ""},
        {"Cirque_Lake",
         "Cirque Lake",
         "A cold mountain lake under the snow fields; cruising fish.",
         "Two sites; still water, a slow drift and fish that patrol the shelf.",
         8,
         5,
         12.0,
         "lake.wav",
         {{"bird1.wav", 50}, {"bird3.wav", 40}, {"farsplash.wav", 45}},
         60,
         true,
         100,
         100,
         90,
         {
             {"Inlet_Shore",
              "Inlet Shore",
              {{"Cutthroat_Trout", 5, 10, 18, 3.0, 4},
               {"Arctic_Grayling", 4, 9, 15, 2.5, 3},
               {"Brook_Trout", 3, 7, 12, 2.0, 0}},
              {{"MIDGE", 55}, {"MIDGE_EMERGER", 50}, {"DAMSELFLY_NYMPH", 40}, {"SCUD", 35}, {"ANT", 30}},
              {{"Black_Midge", 30, 80},
               {"Midge_Pupa", 20, 0},
               {"Damselfly_Nymph", 10, 0},
               {"Olive_Scud", 8, 0},
               {"Black_Ant", 6, 0}},
              0,
              0,
              "August: midges in the calm, damsels on the shelf, ants blown in off the scree."},
             {"Drop_Off",
              "Drop-off",
              {{"Cutthroat_Trout", 5, 11, 20, 5.0, 5}, {"Arctic_Grayling", 4, 9, 16, 4.0, 4}},
              {{"DAMSELFLY", 45}, {"DAMSELFLY_NYMPH", 50}, {"LEECH", 45}, {"SCUD", 40}, {"MIDGE", 40}},
              {{"Blue_Damselfly", 10, 80},
               {"Damselfly_Nymph", 12, 0},
               {"Black_Leech", 6, 0},
               {"Olive_Scud", 10, 0},
               {"Black_Midge", 25, 0}},
              0,
              0,
              "August: damselflies over the sand flat, leeches and scuds along the edge."},
         },
         {},
         "NAME = Cirque Lake\nDESC1 = A cold blue tarn in a high cirque, ringed by scree and snow.\n"
         "DESC2 = Two sites: an inlet shore and a sandy flat over a deep drop-off.\n"},
    };
    return outings;
}

// Fixed two decimals for lengths, depths and clarity, so 14.0 gives "14.00" and 1.5 gives "1.50".
// snprintf cannot write past the buffer; a longer result would be cut off.
std::string Decimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Integer percentage with the fraction dropped, then clamped. With limits 10 to 100, a value of 45
// at 130 percent gives 5850 / 100 = 58, while 80 at 130 percent gives 104 and is held at 100.
// Multiplying before dividing matters: 130 / 100 first would be 1 and lose the adjustment.
int Scaled(int value, int percent, int lo, int hi) {
    return std::clamp(value * percent / 100, lo, hi);
}

// ---------------------------------------------------------------------------
// Pictures.

// A picture for the outing grid or a site: the site's view shrunk to
// 200 x 150 with its name across the bottom. The highlighted face is lit
// and framed in gold.
Canvas MenuPicture(const Canvas& frame, std::string_view title, std::string_view tag, bool lit) {
    // A scaled copy, so the caller's frame stays untouched and can serve for the plain, lit and
    // challenge pictures in turn.
    Canvas c = frame.Scaled(200, 150);
    // Brightening comes before the strip and the lettering so that it affects the scenery alone
    // and leaves the text colours as chosen.
    if (lit)
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x) c.Set(x, y, Shade(c.Get(x, y), 1.25f));
    // The dark strip covers rows 112 to 149 and keeps the title readable over any scenery. The lit
    // face uses a weaker blend, letting more of the brightened picture through.
    c.BlendRect(0, 112, 200, 38, {0, 0, 0}, lit ? 0.45f : 0.6f);
    TextStyle style;
    style.face = PackFace::SansBold;
    style.colour = lit ? Rgb{255, 236, 160} : Rgb{240, 240, 240};
    style.outline = 1;
    // The size is fitted to 188 pixels, which leaves 6 free on either side of the 200 pixel
    // picture, clear of the 4 pixel gold frame. Face and outline have to be set before this call
    // because the style is passed in for measuring.
    style.pixelSize = FitPixelSize(title, style, 188, 30, 10);
    DrawTextInBox(c, 0, 114, 200, 34, title, style);
    // The tag sits on its own band at the top. It starts from a copy of the title's style, keeping
    // face and outline, but takes a fixed size, since the fitted one depends on the length of the
    // title.
    if (!tag.empty()) {
        TextStyle t = style;
        t.pixelSize = 14;
        t.colour = {255, 210, 90};
        c.BlendRect(0, 0, 200, 22, {60, 20, 0}, 0.6f);
        DrawTextInBox(c, 0, 1, 200, 20, tag, t);
    }
    // The frame goes on last so that the strip and the tag band, which both run the full width, do
    // not cover its edges.
    if (lit)
        c.FrameRect(0, 0, 200, 150, {236, 196, 80}, 4);
    else
        c.FrameRect(0, 0, 200, 150, {30, 34, 38}, 2);
    return c;
}

// Builds paths with backslashes, for example outings\Cedar_Fork\Riffle\sitemap.dat. Each
// string_view is turned into a std::string first because the joining with + needs strings.
std::string SitePath(std::string_view outing, std::string_view site, std::string_view file) {
    return "outings\\" + std::string(outing) + "\\" + std::string(site) + "\\" + std::string(file);
}
std::string OutingPath(std::string_view outing, std::string_view file) {
    return "outings\\" + std::string(outing) + "\\" + std::string(file);
}

// Works site by site and stops at the first failure by returning false. Files written before that
// point remain, so a failed run can leave an outing half filled.
bool WriteWaterPictures(const PackContext& ctx) {
    for (const OutingPlan& outing : Outings()) {
        Canvas firstFrame;
        for (const SitePlan& site : outing.sites) {
            // Keyed by both folder names, which must match the design's spelling exactly. A
            // missing design is reported before anything is written for the site.
            const SiteDesign* design = FindSiteDesign(outing.folder, site.folder);
            if (design == nullptr) return PackFail("waters", "no design for " + std::string(site.folder));
            // One map feeds both sitemap.dat and the rendered frames. Building it separately for
            // each would risk pictures that disagree with the stored map.
            const DesignedMap map = BuildSiteMap(*design);
            if (!ctx.WriteBytes(SitePath(outing.folder, site.folder, "sitemap.dat"), EncodeSiteMap(map)))
                return false;
            if (!ctx.WriteText(SitePath(outing.folder, site.folder, "horizon.txt"),
                               std::to_string(design->horizon) + "\n"))
                return false;
            // Filled in by RenderSiteFrames. A single pixel that fails to project back onto itself
            // rejects the site, and the test stands before the JPEG loop so that no frame of a bad
            // rendering is written.
            int mismatches = 0;
            const std::vector<Canvas> frames = RenderSiteFrames(*design, map, mismatches);
            if (mismatches != 0)
                return PackFail("waters", std::string(site.folder) + ": " + std::to_string(mismatches) +
                                              " pixels do not project back onto themselves");
            // The index starts at 0 but file names start at 1, so frames[0] becomes frame1.jpg.
            // SiteDef lists names up to kWaterFrames, so the number of frames rendered has to
            // equal that constant.
            for (size_t f = 0; f < frames.size(); ++f)
                if (!ctx.WriteJpeg(
                        SitePath(outing.folder, site.folder, "frame" + std::to_string(f + 1) + ".jpg"),
                        frames[f]))
                    return false;
            // Both faces come from the first frame, which relies on RenderSiteFrames returning at
            // least one.
            if (!ctx.WriteBmp(SitePath(outing.folder, site.folder, "menu.bmp"),
                              MenuPicture(frames[0], site.name, "", false)) ||
                !ctx.WriteBmp(SitePath(outing.folder, site.folder, "menuh.bmp"),
                              MenuPicture(frames[0], site.name, "", true)))
                return false;
            // A width of zero marks the canvas as still unset, so the first site's frame is kept
            // and later sites leave it alone. Cedar Fork's buttons thus show Riffle.
            if (firstFrame.width() == 0) firstFrame = frames[0];
        }
        if (!ctx.WriteBmp(OutingPath(outing.folder, "menu.bmp"),
                          MenuPicture(firstFrame, outing.name, "", false)) ||
            !ctx.WriteBmp(OutingPath(outing.folder, "menuh.bmp"),
                          MenuPicture(firstFrame, outing.name, "", true)))
            return false;
        // The file names here must stay the same as those OutingDef writes under the same
        // condition.
        if (!outing.challengeSites.empty() &&
            (!ctx.WriteBmp(OutingPath(outing.folder, "cmenu.bmp"),
                           MenuPicture(firstFrame, outing.name, "CHALLENGE", false)) ||
             !ctx.WriteBmp(OutingPath(outing.folder, "cmenuh.bmp"),
                           MenuPicture(firstFrame, outing.name, "CHALLENGE", true))))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Definition files (their codes are stamped afterwards).

std::string OutingDef(const OutingPlan& o) {
    std::string s;
    s += "NAME = " + std::string(o.name) + "\n";
    s += "OUTING FOLDER = " + std::string(o.folder) + "\n";
    s += "DESC1 = " + std::string(o.desc1) + "\n";
    s += "DESC2 = " + std::string(o.desc2) + "\n";
    s += "MENU IMAGE NAME = menu.bmp\nHIGHLIGHT MENU IMAGE NAME = menuh.bmp\n";
    if (!o.challengeSites.empty())
        s += "CHALLENGE MENU IMAGE NAME = cmenu.bmp\nCHALLENGE HIGHLIGHT MENU IMAGE NAME = cmenuh.bmp\n";
    s += "MONTH = " + std::to_string(o.month) + "\nDAY = " + std::to_string(o.day) + "\n";
    s += "WATER CLARITY = " + Decimal(o.clarity) + "\n";
    s += "ANIMATION SPEED = " + std::to_string(o.animationSpeed) + "\n";
    if (o.keepCruisersClose) s += "KEEP CRUISING FISH CLOSE = TRUE\n";
    s += "SOUND LOOP = " + std::string(o.soundLoop) + "\n";
    // Each sound forms a group of four lines, its name first and then its interval and volumes, so
    // these lines have to stay together. The interval comes from the plan; the volume range is the
    // same for all sounds.
    for (const auto& [file, interval] : o.randomSounds) {
        s += "RANDOM SOUND = " + std::string(file) + "\n";
        s += "AVERAGE INTERVAL = " + std::to_string(interval) + "\nMIN VOLUME = 35\nMAX VOLUME = 75\n";
    }
    for (const SitePlan& site : o.sites) s += "SITE FOLDER = " + std::string(site.folder) + "\n";
    for (std::string_view site : o.challengeSites) s += "CHALLENGE SITE FOLDER = " + std::string(site) + "\n";
    return s;
}

// Takes the outing and not the site, because nothing in the text differs between sites of one
// outing. The picture names carry no folder and match the files WriteWaterPictures puts beside
// this one.
std::string SiteDef(const OutingPlan& o) {
    std::string s;
    s += "MENU IMAGE NAME = menu.bmp\nHIGHLIGHT MENU IMAGE NAME = menuh.bmp\n";
    // Counts from 1 to kWaterFrames inclusive, in step with the numbering of the JPEG files.
    for (int f = 1; f <= kWaterFrames; ++f)
        s += "FRAME " + std::to_string(f) + " IMAGE NAME = frame" + std::to_string(f) + ".jpg\n";
    s += "WATER CLARITY = " + Decimal(o.clarity) + "\n";
    s += "SOUND LOOP = " + std::string(o.soundLoop) + "\n";
    return s;
}

// Writes one block per group, opened by its species folder. The species' character supplies the
// behaviour, and the outing's percentages adjust three of its values.
std::string FishDef(const SitePlan& site, const OutingPlan& o) {
    std::string s;
    for (const GroupPlan& g : site.groups) {
        // Used without a null test: WriteWaterDefinitions has already looked up each group's
        // species and returned if one was unknown. Another caller would have to do the same first.
        const SpeciesFacts* sp = FindSpecies(g.species);
        const FishCharacter& c = sp->character;
        s += "FISH SPECIES FOLDER = " + std::string(g.species) + "\n";
        s += "QUANTITY = " + std::to_string(g.quantity) + "\n";
        s += "MIN LENGTH = " + Decimal(g.minLength) + "\nMAX LENGTH = " + Decimal(g.maxLength) + "\n";
        // The lower limits keep a low percentage from taking a trait down to nothing: 10 for
        // spookiness and selectivity, 20 for activity. All three stop at 100.
        s += "SPOOKINESS = " + std::to_string(Scaled(c.spookiness, o.spookinessPercent, 10, 100)) + "\n";
        s += "ACTIVITY = " + std::to_string(Scaled(c.activity, o.activityPercent, 20, 100)) + "\n";
        s += "SELECTIVITY = " + std::to_string(Scaled(c.selectivity, o.selectivityPercent, 10, 100)) + "\n";
        if (g.depth > 0) s += "DEPTH = " + Decimal(g.depth) + "\n";
        if (g.cruisingSpeed > 0)
            s += "CRUISING SPEED = " + std::to_string(g.cruisingSpeed) + "\nCRUISING PAUSE = 40\n";
        // From here on the values come straight from the species, so the same fish fights and
        // feeds alike in all three outings.
        s += "ERRATIC = " + std::to_string(c.erratic) + "\n";
        s += "JUMP HEIGHT = " + std::to_string(c.jumpHeight) + "\n";
        s += "HOOK SLIPS = " + std::to_string(c.hookSlips) + "\n";
        s += "FIGHTING DEPTH = " + std::to_string(c.fightingDepth) + "\n";
        s += "FIGHTING SPEED = " + std::to_string(c.fightingSpeed) + "\n";
        s += "SECOND WIND = " + std::to_string(c.secondWind) + "\n";
        s += "SECOND WIND TIRING = " + std::to_string(c.secondWindTiring) + "\n";
        s += "ACROBATICS = " + std::to_string(c.acrobatics) + "\n";
        s += "FEED ON SURFACE = " + std::to_string(c.feedOnSurface) + "\n";
        s += "FEED SUBSURFACE = " + std::to_string(c.feedSubsurface) + "\n";
        s += "FEED ON BOTTOM = " + std::to_string(c.feedOnBottom) + "\n";
    }
    return s;
}

std::string HatchesDef(const SitePlan& site) {
    std::string s;
    // The note goes in as a plain sentence with no equals sign, unlike the key lines after it. A
    // new note should avoid that sign too.
    s += "What hatches here: " + std::string(site.hatchNote) + "\n";
    for (const auto& [type, level] : site.levels)
        s += std::string(type) + " = " + std::to_string(level) + "\n";
    for (const HatchPlan& h : site.hatches) {
        // Relies on the caller's check that the food exists, as FishDef does for species.
        const FoodFacts* food = FindFood(h.food);
        s += "FOOD NAME = " + std::string(h.food) + "\n";
        // The key is made from the food's type, so its name varies from one food to another, while
        // the size comes from the food's record and cannot be set per site.
        s += std::string(food->typeKey) + "_SIZE = " + std::to_string(food->hookSize) + "\n";
        if (h.hatchIntensity > 0) s += "HATCH INTENSITY = " + std::to_string(h.hatchIntensity) + "\n";
        if (h.feedingIntensity > 0) s += "FEEDING INTENSITY = " + std::to_string(h.feedingIntensity) + "\n";
    }
    return s;
}

// Checks each site in full before writing its files, because FishDef and HatchesDef dereference
// their lookups unchecked. The outing's own files go out ahead of these checks.
bool WriteWaterDefinitions(const PackContext& ctx) {
    for (const OutingPlan& o : Outings()) {
        if (!ctx.WriteText(OutingPath(o.folder, "outing.def"), OutingDef(o))) return false;
        if (!o.trans.empty() && !ctx.WriteText(OutingPath(o.folder, "trans.txt"), o.trans)) return false;
        for (const SitePlan& site : o.sites) {
            int groups = 0, hatchTotal = 0;
            for (const GroupPlan& g : site.groups) {
                if (FindSpecies(g.species) == nullptr)
                    return PackFail("waters", "unknown species " + std::string(g.species));
                ++groups;
            }
            for (const HatchPlan& h : site.hatches) {
                const FoodFacts* food = FindFood(h.food);
                if (food == nullptr) return PackFail("waters", "unknown food " + std::string(h.food));
                // Mirrors the meaning of 0 in the plan, so the total reflects what will be in
                // effect and not just what is written. Riffle gives 30 + 10 + 20 + 10 + 8 = 78,
                // the highest in the table.
                hatchTotal += h.hatchIntensity > 0 ? h.hatchIntensity : food->hatchIntensity;
            }
            // A total of 99 still passes and 100 fails, which leaves Riffle room for 21 more.
            if (hatchTotal > 99)
                return PackFail("waters", std::string(site.folder) + ": more than 99 naturals on the water");
            // Reaching the limit already counts as too many. The estimate grows out of the number
            // of fish groups and of hatches, so adding either to a site can trip it.
            if (SiteSlotEstimate(groups, static_cast<int>(site.hatches.size())) >= kSiteSlotLimit)
                return PackFail("waters", std::string(site.folder) + ": too many pictures for one visit");
            if (!ctx.WriteText(SitePath(o.folder, site.folder, "site.def"), SiteDef(o)) ||
                !ctx.WriteText(SitePath(o.folder, site.folder, "fish.def"), FishDef(site, o)) ||
                !ctx.WriteText(SitePath(o.folder, site.folder, "hatches.def"), HatchesDef(site)))
                return false;
            // No file is written for a zero factor, and a file left from an earlier run is not
            // removed here.
            if (site.currentFactor > 0 && !ctx.WriteText(SitePath(o.folder, site.folder, "current.def"),
                                                         std::to_string(site.currentFactor) + "\n"))
                return false;
            if (site.depthFactor > 0 && !ctx.WriteText(SitePath(o.folder, site.folder, "depth.def"),
                                                       std::to_string(site.depthFactor) + "\n"))
                return false;
        }
    }
    return true;
}

}  // namespace

// The steps are registered in separate phases and share nothing but the table. Failure messages
// from both carry the label "waters", so the wording after it tells which one stopped.
BROOKVANE_PACK_STEP(waters, kPackPhasePictures, WriteWaterPictures);
BROOKVANE_PACK_STEP(waters_defs, kPackPhaseContent, WriteWaterDefinitions);
