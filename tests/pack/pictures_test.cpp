// The pack's buttons, menus, pages, intro and tying pictures, measured as
// the game will see them: every button loads with its rollover through the
// button table, sizes fit the screens that place them, captions stay inside
// their pictures with a strong contrast, rollovers stand out, key colours
// leave no fringe, and every picture loads through the image store at the
// three screen widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "content/challenge_layout.h"
#include "pack_canvas.h"
#include "platform/buttons.h"
#include "platform/files.h"
#include "platform/graphics.h"

namespace {

const std::string kPack = BROOKVANE_PACK_DIR;

// The button pictures, each also in buttons\ro\.
const char* const kButtonNames[] = {"mopt",
                                    "mgofishing",
                                    "mchallfish",
                                    "mtie",
                                    "mtiedis",
                                    "mhelp",
                                    "mfishrecs",
                                    "moutingrecs",
                                    "mquit",
                                    "cancel",
                                    "pgdown",
                                    "pgup",
                                    "pickspecies",
                                    "smwide_blank",
                                    "ok",
                                    "outingrecs",
                                    "fishrecs",
                                    "recprev",
                                    "recnext",
                                    "recmode",
                                    "skb1",
                                    "skb2",
                                    "skb3",
                                    "onb",
                                    "offb",
                                    "resb1",
                                    "resb2",
                                    "resb3",
                                    "normb",
                                    "highb",
                                    "exhighb",
                                    "flyall",
                                    "flyorig",
                                    "flycust",
                                    "okb",
                                    "newu",
                                    "typename",
                                    "delete",
                                    "deleteconf",
                                    "delcancel",
                                    "nameblank",
                                    "hcont",
                                    "hflies",
                                    "hrods",
                                    "hcast1",
                                    "hcast2",
                                    "hfight1",
                                    "hfight2",
                                    "done",
                                    "hcontents",
                                    "nextpg",
                                    "prevpg",
                                    "next",
                                    "prev",
                                    "help",
                                    "opt",
                                    "quit",
                                    "flybox",
                                    "dress",
                                    "lead",
                                    "shot",
                                    "rods",
                                    "yes",
                                    "no",
                                    "nextbox",
                                    "prevbox",
                                    "checkhatch",
                                    "fs2",
                                    "fs4",
                                    "fs6",
                                    "fs8",
                                    "fs10",
                                    "fs12",
                                    "fs14",
                                    "fs16",
                                    "fs18",
                                    "fs20",
                                    "fs22",
                                    "fs24",
                                    "fb_mayflies",
                                    "fb_caddis",
                                    "fb_midges",
                                    "fb_stoneflies",
                                    "fb_terrestrials",
                                    "fb_streamers",
                                    "fb_misc_dries",
                                    "fb_nymphs",
                                    "fb_misc_wet",
                                    "fb_all",
                                    "tskill",
                                    "tsidev",
                                    "tres",
                                    "tfs",
                                    "tps",
                                    "tvis",
                                    "tjoy",
                                    "tforce",
                                    "tadvice",
                                    "tfilter",
                                    "begin",
                                    "exper",
                                    "expert",
                                    "on",
                                    "off",
                                    "r640",
                                    "r800",
                                    "r1024",
                                    "normal",
                                    "high",
                                    "float",
                                    "recond",
                                    "sellead",
                                    "f76",
                                    "f80",
                                    "f86",
                                    "f90",
                                    "f96",
                                    "f100",
                                    "l50lb",
                                    "l30lb",
                                    "l0x",
                                    "l1x",
                                    "l2x",
                                    "l3x",
                                    "l4x",
                                    "l5x",
                                    "l6x",
                                    "l7x",
                                    "l8x",
                                    "sstitle",
                                    "sititle",
                                    "ss0",
                                    "ss1",
                                    "ss2",
                                    "ss3",
                                    "noind",
                                    "f10",
                                    "f20",
                                    "f30",
                                    "f40",
                                    "f50",
                                    "f60",
                                    "rodlt",
                                    "rodwt",
                                    "linet",
                                    "w2",
                                    "w3",
                                    "w4",
                                    "w5",
                                    "w6",
                                    "w7",
                                    "w8",
                                    "w9",
                                    "w10",
                                    "w11",
                                    "w12",
                                    "w14",
                                    "w16",
                                    "floating",
                                    "sinking"};

// Blank plates: the game writes their captions itself.
bool IsPlate(const std::string& name) {
    return name == "smwide_blank" || name == "nameblank";
}

std::string Slashed(std::string contentPath) {
    std::replace(contentPath.begin(), contentPath.end(), '\\', '/');
    return contentPath;
}

std::vector<uint8_t> ReadBytes(const std::string& contentPath) {
    std::ifstream in(kPack + "/" + Slashed(contentPath), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Canvas ReadBmp(const std::string& contentPath) {
    Canvas c;
    EXPECT_TRUE(DecodeBmp(ReadBytes(contentPath), c)) << contentPath;
    return c;
}

// Relative luminance with the sRGB curve, as contrast ratios are defined.
double Luminance(Rgb c) {
    auto lin = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
Rgb From565(uint16_t p) {
    return Rgb{static_cast<uint8_t>(Red5(p) * 255 / 31), static_cast<uint8_t>(Green6(p) * 255 / 63),
               static_cast<uint8_t>(Blue5(p) * 255 / 31)};
}

struct Size {
    int w = 0, h = 0;
};
Size BmpSize(const std::string& contentPath) {
    const Canvas c = ReadBmp(contentPath);
    return {c.width(), c.height()};
}

// What the caption of a button looks like against its face: pixels inside
// the rim that stand out from the face colour.
struct CaptionMeasure {
    int textPixels = 0;
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    double contrast = 1.0;
};
CaptionMeasure MeasureCaption(const Canvas& c) {
    const int inset = 3, corner = 12;
    std::vector<double> lum;
    std::vector<Point> where;
    for (int y = inset; y < c.height() - inset; ++y)
        for (int x = inset; x < c.width() - inset; ++x) {
            const bool inCorner =
                (x < corner || x >= c.width() - corner) && (y < corner || y >= c.height() - corner);
            if (inCorner || c.Get(x, y) == kKeyMagenta) continue;
            lum.push_back(Luminance(c.Get(x, y)));
            where.push_back({x, y});
        }
    CaptionMeasure m;
    if (lum.empty()) return m;
    std::vector<double> sorted = lum;
    std::sort(sorted.begin(), sorted.end());
    const double face = sorted[sorted.size() / 2];
    std::vector<double> dev;
    for (double l : lum) dev.push_back(std::fabs(l - face));
    std::vector<double> devSorted = dev;
    std::sort(devSorted.begin(), devSorted.end());
    const double strongest = devSorted[devSorted.size() * 995 / 1000];
    double inkSum = 0.0;
    int inkCount = 0;
    for (size_t i = 0; i < lum.size(); ++i) {
        if (dev[i] < 0.5 * strongest || dev[i] < 0.05) continue;
        ++m.textPixels;
        m.left = std::min(m.left, where[i].x);
        m.right = std::max(m.right, where[i].x);
        m.top = std::min(m.top, where[i].y);
        m.bottom = std::max(m.bottom, where[i].y);
        if (dev[i] >= 0.9 * strongest) {
            inkSum += lum[i];
            ++inkCount;
        }
    }
    if (inkCount > 0) m.contrast = Contrast(inkSum / inkCount, face);
    return m;
}

class PackPictures : public ::testing::Test {
  protected:
    void SetUp() override { SetProgramFolder(kPack); }
    void TearDown() override {
        FreeAll();
        ResetButtonsForTests();
        GraphicsReset();
        SetProgramFolder(".");
    }
    void Screen(int width, int height) {
        FreeAll();
        ResetButtonsForTests();
        GraphicsReset();
        ASSERT_TRUE(ResizeSurface(back, width, height));
        GraphicsSetUp(&back, nullptr);
        SetGraphicsScreenSize(width, height);
    }
    Surface back;
};

TEST_F(PackPictures, EveryButtonLoadsWithItsRolloverThroughTheButtonTableAtEveryWidth) {
    for (const Size screen : {Size{1024, 768}, Size{800, 600}, Size{640, 480}}) {
        Screen(screen.w, screen.h);
        int n = 0;
        for (const char* name : kButtonNames) {
            const std::string path = std::string("buttons\\") + name + ".bmp";
            const Size design = BmpSize(path);
            const Size rollover = BmpSize(std::string("buttons\\ro\\") + name + ".bmp");
            EXPECT_EQ(design.w, rollover.w) << name;
            EXPECT_EQ(design.h, rollover.h) << name;
            ASSERT_EQ(LoadButton(path.c_str(), "", 0, 0, n, 1), 1) << name << " at " << screen.w;
            // A button starts visible only when its rollover picture loaded.
            EXPECT_EQ(ButtonVisible(n), 1) << name << " at " << screen.w;
            EXPECT_EQ(ButtonSlotAt(n).width, design.w * screen.w / 1024) << name;
            EXPECT_EQ(ButtonSlotAt(n).height, design.h * screen.w / 1024) << name;
            ++n;
        }
    }
}

TEST_F(PackPictures, ButtonSizesFitTheScreensThatPlaceThem) {
    const Size opt = BmpSize("buttons\\opt.bmp");
    // The main menu takes its button size from opt.bmp.
    for (const char* m : {"mopt", "mgofishing", "mchallfish", "mtie", "mtiedis", "mhelp", "mfishrecs",
                          "moutingrecs", "mquit"}) {
        const Size s = BmpSize(std::string("buttons\\") + m + ".bmp");
        EXPECT_EQ(s.w, opt.w) << m;
        EXPECT_EQ(s.h, opt.h) << m;
    }
    // Eight rows at bh * 12 / 10 apart fit above the bottom of a 768 screen.
    EXPECT_LE(opt.h * 12 * 8 / 10 + opt.h, 768);

    struct Limit {
        std::vector<const char*> names;
        int minW, maxW, minH, maxH;
    };
    const Limit limits[] = {
        // Hook sizes stand 50 apart under the size marker.
        {{"fs2", "fs4", "fs6", "fs8", "fs10", "fs12", "fs14", "fs16", "fs18", "fs20", "fs22", "fs24"},
         1,
         50,
         1,
         1000},
        // The pointer is put 150 right and 25 down into cancel.
        {{"cancel"}, 151, 1000, 26, 1000},
        // Help: a column at x 412 with rows 70 apart, a bottom row 245 apart from y 717.
        {{"hcont", "hflies", "hrods", "hcast1", "hcast2", "hfight1", "hfight2", "done"}, 1, 200, 1, 70},
        {{"hcontents", "nextpg", "prevpg", "done"}, 1, 245, 1, 51},
        // Options screen: columns 200 apart, rows 58 apart; OK centred at 412.
        {{"skb1", "skb2", "skb3", "onb", "offb", "resb1", "resb2", "resb3", "normb", "highb", "exhighb",
          "flyall", "flyorig", "flycust"},
         1,
         200,
         1,
         58},
        {{"okb"}, 1, 200, 1, 68},
        // Sign-in: buttons at x 312 and 412 side by side, rows 70 apart from 570.
        {{"newu", "typename", "delete", "deleteconf", "delcancel", "cancel"}, 1, 200, 1, 70},
        // Names at 50-pixel rows, each holding a name in the 16 x 28 font.
        {{"nameblank"}, 16 * 20, 1000, 28 + 8, 50},
        // Species pick: 25 characters of the 12-pixel font (the longest species name has 24), and the
        // 21-pixel glyph still fits at 640.
        {{"smwide_blank"}, 12 * 25, 1024, 21 * 1024 / 640, 60},
        // Outing selection: four page buttons stacked below the grid (y > 500) at the right edge.
        {{"pgdown", "pgup", "pickspecies", "cancel"}, 1, 204, 1, (764 - 500) / 4},
        // Landed-fish page: OK, fish records and outing records on y 700 at x 100, 412 and 724.
        {{"ok", "fishrecs", "outingrecs"}, 1, 312, 1, 68},
        // Records screen: previous, next, species / outings and OK on y 700 from x 100, 220 apart.
        {{"recprev", "recnext", "recmode", "ok"}, 1, 220, 1, 68},
    };
    for (const Limit& l : limits)
        for (const char* name : l.names) {
            const Size s = BmpSize(std::string("buttons\\") + name + ".bmp");
            EXPECT_GE(s.w, l.minW) << name;
            EXPECT_LE(s.w, l.maxW) << name;
            EXPECT_GE(s.h, l.minH) << name;
            EXPECT_LE(s.h, l.maxH) << name;
        }
    // The selection mark is cut to every button, down to the hook sizes.
    const Size mark = BmpSize("buttons\\selected.bmp");
    const Size fs = BmpSize("buttons\\fs2.bmp");
    EXPECT_LE(mark.w, fs.w);
    EXPECT_LE(mark.h, fs.h);
    // Plates that centre on their spots: loading at 354, verifying at 382.
    EXPECT_EQ(BmpSize("pictures\\loading.bmp").w, 316);
    EXPECT_EQ(BmpSize("images\\verifying.bmp").w, 260);
    // The bench writes up to 16 glyphs of 16 x 28 on its button plate.
    const Size bench = BmpSize("tying\\button.bmp");
    EXPECT_GE(bench.w, 16 * 16);
    EXPECT_GE(bench.h, 28);
}

TEST_F(PackPictures, CaptionsFitInsideTheirButtonsWithStrongContrast) {
    for (const char* name : kButtonNames) {
        if (IsPlate(name)) continue;
        for (const char* folder : {"buttons\\", "buttons\\ro\\"}) {
            const std::string path = std::string(folder) + name + ".bmp";
            const Canvas c = ReadBmp(path);
            const CaptionMeasure m = MeasureCaption(c);
            EXPECT_GE(m.textPixels, 20) << path << ": no caption found";
            // Clear of the rim: a caption cut off at an edge would reach it.
            EXPECT_GE(m.left, 4) << path;
            EXPECT_GE(m.top, 4) << path;
            EXPECT_LT(m.right, c.width() - 4) << path;
            EXPECT_LT(m.bottom, c.height() - 4) << path;
            EXPECT_GE(m.contrast, 4.5) << path;
        }
    }
}

TEST_F(PackPictures, ChoiceCaptionsKeepClearOfTheSelectionMarksCorner) {
    // The buttons the options screen and the tackle pages mark when chosen:
    // the tick covers their top-left corner, so no caption may reach into it.
    const Size mark = BmpSize("buttons\\selected.bmp");
    for (const char* name :
         {"skb1",    "skb2",   "skb3",    "onb",     "offb",  "resb1",    "resb2",  "resb3", "normb", "highb",
          "exhighb", "flyall", "flyorig", "flycust", "begin", "exper",    "expert", "on",    "off",   "r640",
          "r800",    "r1024",  "normal",  "high",    "f76",   "f80",      "f86",    "f90",   "f96",   "f100",
          "l50lb",   "l30lb",  "l0x",     "l1x",     "l2x",   "l3x",      "l4x",    "l5x",   "l6x",   "l7x",
          "l8x",     "ss0",    "ss1",     "ss2",     "ss3",   "noind",    "f10",    "f20",   "f30",   "f40",
          "f50",     "f60",    "w2",      "w3",      "w4",    "w5",       "w6",     "w7",    "w8",    "w9",
          "w10",     "w11",    "w12",     "w14",     "w16",   "floating", "sinking"})
        for (const char* folder : {"buttons\\", "buttons\\ro\\"}) {
            const std::string path = std::string(folder) + name + ".bmp";
            const CaptionMeasure m = MeasureCaption(ReadBmp(path));
            ASSERT_GE(m.textPixels, 20) << path;
            EXPECT_TRUE(m.left >= mark.w || m.top >= mark.h) << path << ": caption from x " << m.left;
        }
}

TEST_F(PackPictures, TitleAndGiveUpQuestionStayWholeInsideTheirPictures) {
    // The intro's title: its rim and shadow clear of every edge.
    const Canvas title = ReadBmp("intro\\title3.bmp");
    constexpr int kClear = 4;
    for (int y = 0; y < title.height(); ++y)
        for (int x = 0; x < title.width(); ++x)
            if (x < kClear || y < kClear || x >= title.width() - kClear || y >= title.height() - kClear) {
                ASSERT_EQ(title.Get(x, y), kKeyMagenta) << x << "," << y;
            }
    // The give-up question: inside its rim, in no more than two rows of
    // text (a question, a line under it), not a word a row.
    const Canvas question = ReadBmp("buttons\\qconf.bmp");
    const CaptionMeasure m = MeasureCaption(question);
    EXPECT_GE(m.left, 4);
    EXPECT_LT(m.right, question.width() - 4);
    int rows = 0;
    bool inRow = false;
    constexpr int kInsideRim = 14;  // clear of the rounded corners of the light rim
    for (int y = 4; y < question.height() - 4; ++y) {
        bool ink = false;
        for (int x = kInsideRim; x < question.width() - kInsideRim && !ink; ++x)
            ink = Luminance(question.Get(x, y)) > 0.5;
        if (ink && !inRow) ++rows;
        inRow = ink;
    }
    EXPECT_GE(rows, 1);
    EXPECT_LE(rows, 2);
}

TEST_F(PackPictures, RolloversStandOutAndPlatesStayDarkForTheGamesLightGlyphs) {
    for (const char* name : kButtonNames) {
        const Canvas plain = ReadBmp(std::string("buttons\\") + name + ".bmp");
        const Canvas lit = ReadBmp(std::string("buttons\\ro\\") + name + ".bmp");
        ASSERT_EQ(plain.width(), lit.width()) << name;
        ASSERT_EQ(plain.height(), lit.height()) << name;
        int opaque = 0, changed = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const Rgb a = plain.Get(x, y), b = lit.Get(x, y);
                if (a == kKeyMagenta) continue;
                ++opaque;
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                if (d >= 32) ++changed;
            }
        EXPECT_GE(changed * 4, opaque) << name << ": rollover barely differs";
        if (IsPlate(name)) {
            for (const Canvas* c : {&plain, &lit}) {
                std::vector<double> lum;
                for (int y = 6; y < c->height() - 6; ++y)
                    for (int x = 6; x < c->width() - 6; ++x) lum.push_back(Luminance(c->Get(x, y)));
                std::sort(lum.begin(), lum.end());
                EXPECT_GE(Contrast(1.0, lum[lum.size() / 2]), 7.0) << name;
            }
        }
    }
}

TEST_F(PackPictures, KeyedPicturesHaveTheKeyAtTheCornerAndNoFringe) {
    std::vector<std::string> keyed;
    for (const char* name : kButtonNames) {
        keyed.push_back(std::string("buttons\\") + name + ".bmp");
        keyed.push_back(std::string("buttons\\ro\\") + name + ".bmp");
    }
    for (const char* name :
         {"buttons\\challstat.bmp", "buttons\\qconf.bmp", "buttons\\selected.bmp", "pictures\\loading.bmp",
          "images\\verifying.bmp",  "intro\\r01.bmp",     "intro\\r02.bmp",        "intro\\r03.bmp",
          "intro\\r04.bmp",         "intro\\r05.bmp",     "intro\\r05a.bmp",       "intro\\r05b.bmp",
          "intro\\r06.bmp",         "intro\\may.bmp",     "intro\\may3.bmp",       "intro\\fly1.bmp",
          "intro\\title3.bmp",      "tying\\vicetip.bmp", "tying\\button.bmp",     "tying\\buttong.bmp"})
        keyed.push_back(name);
    for (const std::string& path : keyed) {
        const Canvas c = ReadBmp(path);
        ASSERT_GT(c.width(), 0) << path;
        EXPECT_EQ(c.Get(0, 0), kKeyMagenta) << path;
        int opaque = 0, fringe = 0, lostToKey = 0;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                const Rgb p = c.Get(x, y);
                if (p == kKeyMagenta) continue;
                ++opaque;
                if (To565(p) == To565(kKeyMagenta)) ++lostToKey;
                if (p.r > 200 && p.g < 80 && p.b > 200) ++fringe;
            }
        EXPECT_GT(opaque, c.width() * c.height() / 20) << path << ": almost nothing drawn";
        EXPECT_EQ(lostToKey, 0) << path;
        EXPECT_EQ(fringe, 0) << path;
    }
}

// Every picture of these folders, as the store loads it.
struct Picture {
    std::string path;
    int keyed;
};
std::vector<Picture> PicturesToLoad() {
    std::vector<Picture> list = {
        {"menu\\menu.jpg", 0},
        {"images\\splash2.jpg", 0},
        {"images\\error.jpg", 0},
        {"images\\verifying.bmp", 1},
        {"images\\help_contents.jpg", 0},
        {"images\\help_controls.jpg", 0},
        {"images\\help_flies.jpg", 0},
        {"images\\help_rods.jpg", 0},
        {"images\\help_casting_1.jpg", 0},
        {"images\\help_casting_2.jpg", 0},
        {"images\\help_fighting_1.jpg", 0},
        {"images\\help_fighting_2.jpg", 0},
        {"images\\challbg.jpg", 0},
        {"images\\challrbg.jpg", 0},
        {"images\\catchbg.jpg", 0},
        {"images\\recordsbg.jpg", 0},
        {"pictures\\loading.bmp", 1},
        {"buttons\\challstat.bmp", 0},
        {"buttons\\qconf.bmp", 0},
        {"buttons\\selected.bmp", 1},
        {"intro\\fr1.jpg", 0},
        {"intro\\fr2.jpg", 0},
        {"intro\\fr3.jpg", 0},
        {"intro\\jump.bmp", 0},
        {"tying\\desk.jpg", 0},
        {"tying\\tying_help1.jpg", 0},
        {"tying\\tying_help2.jpg", 0},
        {"tying\\vicetip.bmp", 1},
        {"tying\\button.bmp", 1},
        {"tying\\buttong.bmp", 1},
    };
    for (const char* s :
         {"r01", "r02", "r03", "r04", "r05", "r05a", "r05b", "r06", "may", "may3", "fly1", "title3"})
        list.push_back({std::string("intro\\") + s + ".bmp", 1});
    return list;
}

std::vector<std::string> ScenicNames() {
    std::ifstream in(kPack + "/pictures/picdef.txt");
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(' '));
            s.erase(s.find_last_not_of(" \r") + 1);
            return s;
        };
        if (trim(line.substr(0, eq)) == "SCENIC") names.push_back(trim(line.substr(eq + 1)));
    }
    return names;
}

TEST_F(PackPictures, ScenicListNamesSeveralJpegPicturesThatExist) {
    const std::vector<std::string> names = ScenicNames();
    EXPECT_GE(names.size(), 3u);
    EXPECT_LE(names.size(), 100u);
    for (const std::string& n : names) {
        EXPECT_EQ(n.substr(n.size() - 4), ".jpg") << n;  // only JPEG backgrounds take the tint
        const std::vector<uint8_t> bytes = ReadBytes("pictures\\" + n);
        ASSERT_GT(bytes.size(), 4u) << n;
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xD8);
    }
}

TEST_F(PackPictures, EveryPictureLoadsThroughTheImageStoreAtEveryWidth) {
    std::vector<Picture> list = PicturesToLoad();
    for (const std::string& n : ScenicNames()) list.push_back({"pictures\\" + n, 0});
    for (const Size screen : {Size{1024, 768}, Size{800, 600}, Size{640, 480}}) {
        Screen(screen.w, screen.h);
        int slot = 0;
        for (const Picture& p : list) {
            int w = 0, h = 0;
            ASSERT_TRUE(ReadPictureSize(p.path.c_str(), w, h)) << p.path;
            ASSERT_EQ(RegisterImage(slot, p.path.c_str(), 0, p.keyed), 1) << p.path;
            EXPECT_EQ(LoadImage(slot), 1) << p.path << " at " << screen.w;
            EXPECT_EQ(ImageWidth(slot), w * screen.w / 1024) << p.path;
            EXPECT_EQ(ImageHeight(slot), h * screen.w / 1024) << p.path;
            if (p.path.ends_with(".jpg")) {
                EXPECT_EQ(w, 1024) << p.path;
                EXPECT_EQ(h, 768) << p.path;
            }
            ++slot;
        }
    }
}

// Text pages: the panel behind the text is dark and the text light.
TEST_F(PackPictures, PagesCarryReadableText) {
    struct Region {
        const char* path;
        int x, y, w, h;
    };
    const Region pages[] = {
        {"images\\help_controls.jpg", 30, 30, 960, 400},   {"images\\help_flies.jpg", 30, 30, 960, 400},
        {"images\\help_rods.jpg", 30, 30, 960, 400},       {"images\\help_casting_1.jpg", 30, 30, 960, 400},
        {"images\\help_casting_2.jpg", 30, 30, 960, 400},  {"images\\help_fighting_1.jpg", 30, 30, 960, 400},
        {"images\\help_fighting_2.jpg", 30, 30, 960, 400}, {"images\\help_contents.jpg", 30, 160, 350, 200},
        {"images\\challbg.jpg", 30, 30, 960, 400},         {"images\\error.jpg", 120, 190, 780, 300},
        {"tying\\tying_help1.jpg", 30, 30, 960, 400},      {"tying\\tying_help2.jpg", 30, 30, 960, 400},
    };
    for (const Region& r : pages) {
        Surface s;
        ASSERT_TRUE(ResizeSurface(s, 1024, 768));
        ASSERT_TRUE(ReadPictureInto(r.path, s)) << r.path;
        std::vector<double> lum;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) lum.push_back(Luminance(From565(s.at(x, y))));
        std::sort(lum.begin(), lum.end());
        const double panel = lum[lum.size() / 2];
        const double text = lum[lum.size() - lum.size() / 200 - 1];  // the brightest half percent
        EXPECT_GE(Contrast(text, panel), 7.0) << r.path;
        // Enough of it to be text, not a stray highlight.
        const auto bright = std::count_if(lum.begin(), lum.end(), [&](double l) { return l > 0.5; });
        EXPECT_GT(bright, static_cast<long>(lum.size() / 100)) << r.path;
    }
}

// The result page's labels end left of where the game prints each value,
// and the value spots themselves are left dark for the light glyphs.
TEST_F(PackPictures, ChallengeResultLabelsLineUpWithTheValuePositions) {
    namespace cl = challenge_layout;
    Surface s;
    ASSERT_TRUE(ResizeSurface(s, 1024, 768));
    ASSERT_TRUE(ReadPictureInto("images\\challrbg.jpg", s));
    std::vector<cl::Spot> rows = {cl::kSkill, cl::kInches, cl::kTime, cl::kBreakOffs};
    for (int i = 0; i < cl::kScoreRows; ++i) rows.push_back(cl::ScoreSpot(i));
    for (const cl::Spot& spot : rows) {
        int labelInk = 0;
        for (int y = spot.y; y < spot.y + 28; ++y)
            for (int x = cl::kLabelRight - 120; x < cl::kLabelRight; ++x)
                if (Luminance(From565(s.at(x, y))) > 0.35) ++labelInk;
        EXPECT_GT(labelInk, 30) << "no label left of row " << spot.y;
        double brightest = 0.0;
        for (int y = spot.y + 2; y < spot.y + 26; ++y)
            for (int x = spot.x; x < spot.x + 4 * 16; ++x)
                brightest = std::max(brightest, Luminance(From565(s.at(x, y))));
        EXPECT_LT(brightest, 0.1) << "the value spot of row " << spot.y << " is not clear";
    }
}

// The glyph colour of the game's menu font, and where in its 28-row cell a
// capital letter's light pixels begin and end (the capital E of the large
// font, the one the result page prints its values with).
struct FontCaps {
    Rgb glyph{};
    int top = -1, bottom = -1;
};
FontCaps LargeFontCaps() {
    const Canvas font = ReadBmp("images\\easciil.bmp");
    const int cell = 'E' - 33, cx = cell % 16 * 16, cy = cell / 16 * 28;
    FontCaps caps;
    double brightest = 0.0;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 16; ++x) {
            const Rgb p = font.Get(cx + x, cy + y);
            const double l = Luminance(p);
            if (l > brightest) brightest = l, caps.glyph = p;
            if (l > 0.5) {
                if (caps.top < 0) caps.top = y;
                caps.bottom = y;
            }
        }
    return caps;
}

// The brightest of a rectangle of a picture as the game loads it at 1024.
double BrightestIn(const Surface& s, int x0, int y0, int w, int h) {
    double brightest = 0.0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) brightest = std::max(brightest, Luminance(From565(s.at(x, y))));
    return brightest;
}

// The labels stand on the values' line: their capitals start on the same
// row as the capitals the game prints beside them.
TEST_F(PackPictures, ChallengeResultLabelsShareTheValuesLine) {
    namespace cl = challenge_layout;
    const FontCaps caps = LargeFontCaps();
    ASSERT_GE(caps.top, 0);
    Surface s;
    ASSERT_TRUE(ResizeSurface(s, 1024, 768));
    ASSERT_TRUE(ReadPictureInto("images\\challrbg.jpg", s));
    std::vector<cl::Spot> rows = {cl::kSkill, cl::kInches, cl::kTime, cl::kBreakOffs};
    for (int i = 0; i < cl::kScoreRows; ++i) rows.push_back(cl::ScoreSpot(i));
    for (const cl::Spot& spot : rows) {
        // Every label starts with a capital, so its top row is a capital's top.
        int top = -1;
        for (int y = spot.y - 6; y < spot.y + 28 && top < 0; ++y)
            for (int x = cl::kLabelRight - 420; x < cl::kLabelRight; ++x)
                if (Luminance(From565(s.at(x, y))) > 0.35) {
                    top = y;
                    break;
                }
        ASSERT_GE(top, 0) << "no label on row " << spot.y;
        EXPECT_NEAR(top - spot.y, caps.top, 3) << "label of row " << spot.y;
    }
}

// Where the result page prints its texts the picture stays dark and clear,
// the whole width of the longest text of each spot.
TEST_F(PackPictures, ChallengeResultLeavesEveryTextSpotClear) {
    namespace cl = challenge_layout;
    const Rgb glyph = LargeFontCaps().glyph;
    Surface s;
    ASSERT_TRUE(ResizeSurface(s, 1024, 768));
    ASSERT_TRUE(ReadPictureInto("images\\challrbg.jpg", s));
    struct Text {
        cl::Spot at;
        int glyphs;
        const char* what;
    };
    std::vector<Text> texts = {
        {cl::kNotCompleted, 24, "Challenge not completed."},
        {cl::kSkill, 11, "Experienced"},
        {cl::kInches, 6, "123.45"},
        {cl::kTime, 24, "120 minutes, 59 seconds"},
        {cl::kBreakOffs, 3, "break-offs"},
        {cl::kScoreCodeNote, 33, "Score code added to score_log.txt"},
        {cl::kScoreCode, 60, "the score code"},
    };
    for (int i = 0; i < cl::kScoreRows; ++i) texts.push_back({cl::ScoreSpot(i), 4, "a score"});
    for (const Text& t : texts) {
        ASSERT_LE(t.at.x + 16 * t.glyphs, 1024) << t.what;
        const double brightest = BrightestIn(s, t.at.x, t.at.y + 2, 16 * t.glyphs, 24);
        EXPECT_GE(Contrast(Luminance(glyph), brightest), 7.0) << t.what << " at " << t.at.x << "," << t.at.y;
    }
}

// The landed-fish page and the records screen carry no text of the game's
// own but a title and a hint; wherever the game writes its light glyphs
// (titles, the score line, the records' lines) and where the picture of
// the species or outing stands, the background is dark and calm.
TEST_F(PackPictures, RecordPagesAreDarkWhereTheGameWrites) {
    const Rgb glyph = LargeFontCaps().glyph;
    struct Region {
        const char* path;
        const char* what;
        int x, y, w, h;
    };
    const Region regions[] = {
        {"images\\catchbg.jpg", "title line", 132, 96, 760, 40},
        {"images\\catchbg.jpg", "caught fish", 212, 140, 600, 320},
        {"images\\catchbg.jpg", "score-code line", 132, 560, 760, 110},
        {"images\\recordsbg.jpg", "twenty lines of 16 x 28 text", 40, 40, 640, 20 * 28},
        {"images\\recordsbg.jpg", "picture", 700, 120, 300, 300},
    };
    for (const Region& r : regions) {
        Surface s;
        ASSERT_TRUE(ResizeSurface(s, 1024, 768));
        ASSERT_TRUE(ReadPictureInto(r.path, s)) << r.path;
        const double brightest = BrightestIn(s, r.x, r.y, r.w, r.h);
        EXPECT_GE(Contrast(Luminance(glyph), brightest), 7.0) << r.path << ": " << r.what;
    }
    // The records screen names itself in its own gold title, above the picture.
    Surface s;
    ASSERT_TRUE(ResizeSurface(s, 1024, 768));
    ASSERT_TRUE(ReadPictureInto("images\\recordsbg.jpg", s));
    EXPECT_GT(BrightestIn(s, 700, 24, 300, 80), 0.5);
}

// The bench saves a fly by comparing its work area with the pixel at (800, 100).
TEST_F(PackPictures, TyingDeskWorkAreaIsOneFlatColour) {
    Surface s;
    ASSERT_TRUE(ResizeSurface(s, 1024, 768));
    ASSERT_TRUE(ReadPictureInto("tying\\desk.jpg", s));
    const uint16_t ref = s.at(800, 100);
    int differing = 0;
    for (int y = 100; y < 600; ++y)
        for (int x = 100; x < 800; ++x)
            if (s.at(x, y) != ref) ++differing;
    EXPECT_EQ(differing, 0);
}

}  // namespace
