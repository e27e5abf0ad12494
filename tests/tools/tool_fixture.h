#pragma once
// A small program folder whose definition files carry no correct codes yet,
// as a content author leaves it before running the stamp command:
//
//   outings\Brook         outing.def (plain; a comment line, a NO CHEATING
//                         line, a TEO: site with a stale RVC, a challenge
//                         site, a stale HRVC on a last line without a break),
//                         its own fish.def and hatches.def (used by Pool)
//     Run                 site.def (scrambled), fish.def, current.def (150),
//                         depth.def (80, no final line break), sitemap.dat
//     Pool                site.def, sitemap.dat
//   fish\Rainbow
//   food\Pale_Dun         food.def with CRLF line breaks and one picture
//   flies\Adams           fly.def with two pictures, the second with a stale RVC
#include <map>
#include <string>
#include <vector>

#include "content/content_fixture.h"
#include "content/def_file.h"
#include "support/temp_folder.h"

namespace tool_fixture {

inline constexpr const char* kOutingDef =
    "NAME = Brook\n"
    "A line without an equals sign is a comment.\n"
    "MENU IMAGE NAME = menu.bmp\n"
    "SITE FOLDER = Run\n"
    "SITE FOLDER = NO CHEATING\n"
    "SITE FOLDER = TEO:Pool\n"
    "RVC = TEO:5\n"
    "CHALLENGE SITE FOLDER = Run\n"
    "CHALLENGE MENU IMAGE NAME = menu.bmp\n"
    "HRVC = 1";
inline constexpr const char* kRunSiteLines[] = {
    "FRAME 1 IMAGE NAME = r1.jpg\n",
    "  Water Clarity =  8.5  \n",
    "SOUND LOOP = riffle.wav\n",
};
inline constexpr const char* kPoolSiteDef = "FRAME 1 IMAGE NAME = p1.jpg\nMRVC = 3\n";
inline constexpr const char* kFoodDef =
    "TYPE = MAYFLY\r\nIMAGE NAME = top.bmp\r\nIMAGE ANGLE = 0\r\nLENGTH = 0.5\r\n";
inline constexpr const char* kFlyDef =
    "NAME = Adams\n"
    "IMAGE NAME = right.bmp\n"
    "IMAGE ANGLE = 90\n"
    "TYPE = MAYFLY\n"
    "IMAGE NAME = left.bmp\n"
    "RVC = 99\n";

// Writes a scrambled definition file through the game's writer.
inline void WriteScrambled(const std::string& contentPath, std::initializer_list<const char*> lines) {
    DefFile file;
    file.openWrite(contentPath, true);
    for (const char* line : lines) file.writeLine(line);
    file.close();
}

inline void BuildUnstamped(const TempProgramFolder& tmp) {
    using content_fixture::MakeBmp;
    using content_fixture::MakeSiteMap;
    tmp.write("fish/Rainbow/caught.bmp", MakeBmp(16, 8, 120, 110, 40));
    tmp.write("fish/Rainbow/fish.def",
              "NAME = Rainbow Trout\nCAUGHT IMAGE NAME = caught.bmp\nCAUGHT IMAGE LENGTH = 12\n");
    tmp.write("food/Pale_Dun/top.bmp", MakeBmp(6, 6, 200, 180, 60));
    tmp.write("food/Pale_Dun/food.def", kFoodDef);
    tmp.write("flies/Adams/right.bmp", MakeBmp(12, 6, 180, 140, 50));
    tmp.write("flies/Adams/left.bmp", MakeBmp(12, 6, 170, 150, 50));
    tmp.write("flies/Adams/fly.def", kFlyDef);

    tmp.write("outings/Brook/menu.bmp", MakeBmp(20, 15, 10, 120, 10));
    tmp.write("outings/Brook/outing.def", kOutingDef);
    tmp.write("outings/Brook/fish.def", "FOLDER = Rainbow\nQUANTITY = 2\n");
    tmp.write("outings/Brook/hatches.def", "MAYFLY = 20\nFOOD NAME = Pale_Dun\n");

    tmp.write("outings/Brook/Run/fish.def", "FISH SPECIES FOLDER = Rainbow\nQUANTITY = 3\n");
    tmp.write("outings/Brook/Run/current.def", "150\n");
    tmp.write("outings/Brook/Run/depth.def", "80");
    tmp.write("outings/Brook/Run/sitemap.dat", MakeSiteMap(1));
    WriteScrambled("outings\\Brook\\Run\\site.def", {kRunSiteLines[0], kRunSiteLines[1], kRunSiteLines[2]});

    tmp.write("outings/Brook/Pool/sitemap.dat", MakeSiteMap(2));
    tmp.write("outings/Brook/Pool/site.def", kPoolSiteDef);
}

// Every file under the folder with its bytes.
inline std::map<std::string, std::string> Snapshot(const TempProgramFolder& tmp) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tmp.path())) {
        if (!entry.is_regular_file()) continue;
        const std::string name = std::filesystem::relative(entry.path(), tmp.path()).string();
        files[name] = tmp.read(name);
    }
    return files;
}

// The lines of a definition file as the game's reader gives them, unscrambled,
// each with its line break.
inline std::vector<std::string> ReadDefLines(const std::string& path) {
    std::vector<std::string> lines;
    DefFile file;
    if (!file.openRead(path)) return lines;
    std::string line;
    while (!file.atEnd() && file.readLine(line, false)) lines.push_back(line);
    file.close();
    return lines;
}

}  // namespace tool_fixture
