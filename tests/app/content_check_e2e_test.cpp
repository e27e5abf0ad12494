// A run that ends on a content error marks itself; the next start validates
// every outing and reports what it found; the one after does not validate.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/content_fixture.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

ProgramRun Start(const TempProgramFolder& dir, const std::string& script, std::vector<std::string> env = {}) {
    dir.write("input.txt", script);
    env.push_back("BROOKVANE_INPUT_SCRIPT=input.txt");
    return RunProgram(BROOKVANE_OMBRIX, dir.path(), {}, env, 30000);
}

// The outing's refusal is collected twice: once when the settings reader builds the
// outing catalogue, once more when the validation loads it again.
const char* kExpected =
    "content_errors.txt\nErrors were found in outing, fish or food files:\n\n"
    "Outing validation code (RVC) doesn't match for outing Willow_Creek.\n"
    "Outing validation code (RVC) doesn't match for outing Willow_Creek.\n"
    "Couldn't load outing definition for Willow_Creek.\n";

}  // namespace

TEST(ContentCheck, MarkerFromOneRunMakesTheNextStartValidate) {
    TempProgramFolder dir;
    content_fixture::BuildContentFixture(dir);
    // Break one outing: its second site's identity no longer matches the RVC beside it.
    std::string site = dir.read("outings/Willow_Creek/Bend_Pool/site.def");
    site.replace(site.find("VC=2002"), 7, "VC=2099");
    dir.write("outings/Willow_Creek/Bend_Pool/site.def", site);
    ASSERT_EQ(std::system(("mkdir -p " + dir.file("images") + " && convert -size 32x24 xc:'#802020' " +
                           dir.file("images/error.jpg") +
                           " && convert -size 16x8 xc:'#208020' BMP3:" + dir.file("images/verifying.bmp"))
                              .c_str()),
              0);
    dir.write("settings.txt", "Tester\nRESOLUTION=640x480\nFULLSCREEN=NO\n");

    // First run: the content-error screen shows its picture, marks the run and quits on a key.
    ProgramRun run = Start(dir, "at 400 key down G\n", {"BROOKVANE_START_SCREEN=20"});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(dir.read("errors_found_last_run.txt"), "\n");
    EXPECT_FALSE(dir.exists("content_errors.txt"));

    // Second run: the marker goes, every outing is validated, the text is written and shown
    // until a key; then Shift+Escape.
    run = Start(dir,
                "at 600 key down G\n"
                "at 700 key up G\n"
                "3 key down Left Shift\n"
                "4 key down Escape\n");
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(dir.exists("errors_found_last_run.txt"));
    EXPECT_EQ(dir.read("content_errors.txt"), kExpected);
#ifdef BROOKVANE_TOOL
    // The content tool prints exactly what the game wrote.
    const std::string out = dir.file("validate.txt");
    EXPECT_EQ(WEXITSTATUS(std::system(
                  (std::string(BROOKVANE_TOOL) + " validate " + dir.path() + " > " + out).c_str())),
              1);
    EXPECT_EQ(dir.read("validate.txt"), kExpected);
#endif

    // Third run: no marker, no validation.
    RemoveFile("content_errors.txt");
    run = Start(dir, "3 key down Left Shift\n4 key down Escape\n");
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(dir.exists("content_errors.txt"));
}
