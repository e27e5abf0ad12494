// brookvane-pack OUTDIR: writes the default content pack into OUTDIR.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "content/validation.h"
#include "pack_canvas.h"
#include "pack_registry.h"
#include "pack_text.h"
#include "platform/files.h"
#include "tool_common.h"
#include "tool_stamp.h"

namespace fs = std::filesystem;

namespace {

// Runs the registered pack steps in order of phase and reports the result as an exit code.
// PackStepRegistrar objects fill a shared table, which RunPack copies and sorts before spreading
// each phase over worker threads; a phase starts only when the one before it has finished without
// failures. Steps write through the PackContext methods, which all end in WriteFileBytes, and
// errors go through PackFail. The table has no lock, so registration must be over before RunPack
// begins.
std::vector<PackStep>& StepTable() {
    static std::vector<PackStep> table;
    return table;
}

std::mutex& ErrorLock() {
    static std::mutex lock;
    return lock;
}

// The temporary name depends only on the content path, so steps running at the same time must
// write different files.
bool WriteFileBytes(const PackContext& ctx, std::string_view contentPath, const void* data, size_t size) {
    if (!ctx.MakeFoldersFor(contentPath)) return false;
    const std::string path = ctx.PathOf(contentPath);
    // Written under a temporary name and renamed, so a run that is stopped
    // never leaves half a file under the real name.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return PackFail("write", "cannot create " + temp);
        out.write(static_cast<const char*>(data), std::streamsize(size));
        if (!out) return PackFail("write", "cannot write " + temp);
    }
    // The inner block has closed the stream by now; Windows can refuse to rename a file that is
    // still open.
    std::error_code error;
    fs::rename(temp, path, error);
    if (error) return PackFail("write", "cannot rename " + temp + ": " + error.message());
    return true;
}

// The stamping of validation codes over the finished pack.
bool StampCodes(const PackContext& ctx) {
    const int status = RunStamp({ctx.outDir});
    if (status != kExitOk) return PackFail("stamp", "brookvane-tool stamp failed on " + ctx.outDir);
    return true;
}

}  // namespace

BROOKVANE_PACK_STEP(stamp, kPackPhaseStamp, StampCodes);

// Content paths may use backslashes: with outDir "out", "tying\hook_dry.bmp" becomes
// "out/tying/hook_dry.bmp".
std::string PackContext::PathOf(std::string_view contentPath) const {
    std::string path = outDir;
    path += '/';
    for (char c : contentPath) path += c == '\\' ? '/' : c;
    return path;
}

bool PackContext::MakeFoldersFor(std::string_view contentPath) const {
    const fs::path folder = fs::path(PathOf(contentPath)).parent_path();
    std::error_code error;
    // A folder that already exists is not an error here, so several steps can share one.
    fs::create_directories(folder, error);
    if (error) return PackFail("write", "cannot create folder " + folder.string());
    return true;
}

bool PackContext::WriteBytes(std::string_view contentPath, std::string_view bytes) const {
    return WriteFileBytes(*this, contentPath, bytes.data(), bytes.size());
}

bool PackContext::WriteBytes(std::string_view contentPath, const std::vector<uint8_t>& bytes) const {
    return WriteFileBytes(*this, contentPath, bytes.data(), bytes.size());
}

bool PackContext::WriteText(std::string_view contentPath, std::string_view text) const {
    return WriteBytes(contentPath, text);
}

bool PackContext::WriteBmp(std::string_view contentPath, const Canvas& canvas) const {
    if (canvas.width() <= 0 || canvas.height() <= 0)
        return PackFail("write", "empty picture for " + std::string(contentPath));
    return WriteBytes(contentPath, EncodeBmp(canvas));
}

bool PackContext::WriteJpeg(std::string_view contentPath, const Canvas& canvas) const {
    const std::vector<uint8_t> bytes = EncodeJpeg(canvas);
    // An empty result is how a failed encoding shows itself.
    if (bytes.empty()) return PackFail("write", "cannot encode " + std::string(contentPath));
    return WriteBytes(contentPath, bytes);
}

int32_t PackContext::ValidationCodeOf(std::string_view contentPath) const {
    return validationCode(PathOf(contentPath));
}

// Always returns false, so callers can report and fail in one statement. The lock keeps messages
// from parallel steps from mixing.
bool PackFail(std::string_view step, std::string_view message) {
    std::lock_guard<std::mutex> hold(ErrorLock());
    std::fprintf(stderr, "brookvane-pack: %.*s: %.*s\n", int(step.size()), step.data(), int(message.size()),
                 message.data());
    return false;
}

PackStepRegistrar::PackStepRegistrar(const char* name, int phase, PackStepFunction run) {
    StepTable().push_back({name, phase, run});
}

std::vector<PackStep> PackSteps() {
    std::vector<PackStep> steps = StepTable();
    // Registration order across source files is not fixed, so ties within a phase are broken by
    // name to give a repeatable order.
    std::sort(steps.begin(), steps.end(), [](const PackStep& a, const PackStep& b) {
        if (a.phase != b.phase) return a.phase < b.phase;
        return std::string_view(a.name) < std::string_view(b.name);
    });
    return steps;
}

int RunPack(const std::string& outDir, int jobs) {
    std::error_code error;
    fs::create_directories(outDir, error);
    if (error || !fs::is_directory(outDir)) {
        PackFail("pack", "cannot create " + outDir);
        return 1;
    }
    std::string whyNot;
    // Checked before any step runs, so a machine that cannot draw text gets no partly written
    // pack.
    if (!TextAvailable(&whyNot)) {
        PackFail("pack", whyNot);
        return 1;
    }
    PackContext ctx;
    // PathOf adds its own slash, so trailing ones are dropped: "out//" becomes "out", while "/"
    // alone stays.
    ctx.outDir = outDir;
    while (ctx.outDir.size() > 1 && ctx.outDir.back() == '/') ctx.outDir.pop_back();

    const std::vector<PackStep> steps = PackSteps();
    std::atomic<int> failed{0};
    size_t first = 0;
    while (first < steps.size()) {
        size_t end = first;
        while (end < steps.size() && steps[end].phase == steps[first].phase) ++end;
        // Each worker takes the next index atomically, so no step runs twice. With first 3 and end
        // 5, two workers take 3 and 4, then draw 5 or more and stop.
        std::atomic<size_t> next{first};
        auto worker = [&] {
            for (size_t i = next++; i < end; i = next++) {
                // A failure is counted but does not stop the phase; its remaining steps still run
                // and report their own errors.
                if (!steps[i].run(ctx)) {
                    PackFail(steps[i].name, "failed");
                    ++failed;
                }
            }
        };
        // No more threads than steps: 8 jobs for 3 steps gives 3 threads, the calling thread being
        // one of them.
        const int threads = std::max(1, std::min(jobs, int(end - first)));
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
        worker();
        // The workers hold references to this round's locals, so all must finish before the loop
        // moves on.
        for (std::thread& t : pool) t.join();
        if (failed > 0) break;  // later phases build on this one's files
        first = end;
    }
    return failed == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0') {
        std::fputs(
            "usage: brookvane-pack OUTDIR\n"
            "Writes the default content pack (pictures, fonts, sounds, voice and\n"
            "definition files) into the program folder OUTDIR.\n",
            argc == 2 && std::string_view(argv[1]) == "--help" ? stdout : stderr);
        return argc == 2 && std::string_view(argv[1]) == "--help" ? 0 : 2;
    }
    // May be 0 when the count is unknown, and atoi gives 0 for text that is not a number; the max
    // below turns both into one job.
    int jobs = int(std::thread::hardware_concurrency());
    if (const char* env = std::getenv("BROOKVANE_PACK_JOBS")) jobs = std::atoi(env);
    return RunPack(argv[1], std::max(1, jobs));
}
