#include "tool_stamp.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "content/def_file.h"
#include "content/outings.h"
#include "content/species.h"
#include "content/validation.h"
#include "platform/files.h"
#include "tool_common.h"

namespace {

constexpr std::string_view kTeoPrefix = "TEO:";

enum class DefKind {
    Leaf,      // fish.def, hatches.def: the VC line only
    Factor,    // current.def, depth.def: the VC line, and the factor must stay where it is read
    Site,      // site.def: VC, FRVC, HRVC, CRVC, DRVC, MRVC
    Outing,    // outing.def: VC, RVC, CSRVC, FRVC, HRVC
    Pictures,  // food.def, fly.def: VC, RVC after each IMAGE NAME
};

struct StampRun {
    int failed = 0;
};

// A line to add after the line at index (text without its line break).
struct Insertion {
    size_t index;
    std::string text;
};

std::string JoinPath(std::initializer_list<std::string_view> parts) {
    std::string path;
    for (const std::string_view part : parts) {
        if (!path.empty()) path += '\\';
        path.append(part);
    }
    return path;
}

std::string_view DropTeo(std::string_view value) {
    if (value.substr(0, kTeoPrefix.size()) == kTeoPrefix) value.remove_prefix(kTeoPrefix.size());
    return value;
}

// The identity code of a site's site.def as the outing's loader compares it:
// a name that is not one plain folder name has none.
int32_t SiteDefCode(std::string_view outing, std::string_view site) {
    if (!isContentFolderName(site)) return 0;
    return validationCode(JoinPath({"outings", outing, site, "site.def"}));
}

// Gives a code line the number code, keeping the key, the "=" and the
// spaces (and in outing.def a "TEO:" mark) before the number, and the line
// break. A line that already reads as that number stays as it is.
void SetLineCode(std::string& raw, int32_t code, bool dropsTeo) {
    std::string key, value;
    if (!LineKeyValue(raw, key, value)) return;
    const bool teo = dropsTeo && std::string_view(value).substr(0, kTeoPrefix.size()) == kTeoPrefix;
    if (parseInteger(teo ? DropTeo(value) : std::string_view(value)) == code) return;
    size_t at = raw.find('=') + 1;
    while (at < raw.size() && raw[at] == ' ') ++at;
    if (teo) at += kTeoPrefix.size();
    raw = raw.substr(0, at) + std::to_string(code) + std::string(LineBreakOf(raw));
}

// The line break for a line added to the file: the one the file uses.
std::string BreakFor(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (!LineBreakOf(line).empty()) return std::string(LineBreakOf(line));
    return "\n";
}

// Adds the lines; several after one index keep the order they were asked in.
void ApplyInsertions(std::vector<std::string>& lines, std::vector<Insertion> insertions) {
    if (insertions.empty()) return;
    const std::string lineBreak = BreakFor(lines);
    std::stable_sort(insertions.begin(), insertions.end(),
                     [](const Insertion& a, const Insertion& b) { return a.index < b.index; });
    for (auto it = insertions.rbegin(); it != insertions.rend(); ++it) {
        std::string& anchor = lines[it->index];
        if (LineBreakOf(anchor).empty()) {
            // The anchor was the last line and had no break; the added line
            // becomes the last one without a break instead.
            anchor += lineBreak;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(it->index) + 1, it->text);
        } else {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(it->index) + 1, it->text + lineBreak);
        }
    }
}

// Makes the first line the file's "VC=" line: kept when it already gives a
// number, else given the number of a malformed VC line or a fresh one.
void EnsureVcLine(std::vector<std::string>& lines, std::string_view path) {
    if (!lines.empty()) {
        const std::string first = LogicalLine(lines[0]);
        if (first.compare(0, 3, "VC=") == 0 && parseInteger(std::string_view(first).substr(3)) != 0) return;
        std::string key, value;
        if (LineKeyValue(lines[0], key, value) && equalNoCase(key, "VC")) {
            int32_t code = parseInteger(value);
            if (code == 0) code = FreshIdentityCode(path);
            lines[0] = "VC=" + std::to_string(code) + std::string(LineBreakOf(lines[0]));
            return;
        }
    }
    lines.insert(lines.begin(), "VC=" + std::to_string(FreshIdentityCode(path)) + BreakFor(lines));
}

// The factor of a current.def or depth.def as the site's loader reads it:
// the first line, or the second when there is one.
int FactorOf(const std::vector<std::string>& lines) {
    if (lines.empty()) return kDefaultSiteFactor;
    return parseInteger(LogicalLine(lines[lines.size() >= 2 ? 1 : 0]));
}

// Codes of files that a listing file names by key alone (FRVC, HRVC, ...):
// every line of the key gets the code; a missing one is added after the VC
// line when the listed file has a code.
struct KeyedCode {
    std::string_view key;
    int32_t code;
    bool present = false;
};

void StampKeyedCodes(std::vector<std::string>& lines, std::vector<KeyedCode>& codes, bool dropsTeo,
                     std::vector<Insertion>& insertions) {
    std::string key, value;
    for (std::string& line : lines) {
        if (!LineKeyValue(line, key, value)) continue;
        for (KeyedCode& keyed : codes) {
            if (!equalNoCase(key, keyed.key)) continue;
            SetLineCode(line, keyed.code, dropsTeo);
            keyed.present = true;
        }
    }
    for (const KeyedCode& keyed : codes)
        if (!keyed.present && keyed.code != 0)
            insertions.push_back({0, std::string(keyed.key) + " = " + std::to_string(keyed.code)});
}

// Codes that follow an anchor line (RVC after SITE FOLDER, CSRVC after
// CHALLENGE SITE FOLDER, RVC after IMAGE NAME): each code line gets the code
// of the file the anchor named last, as the loader compares it; an anchor
// with no code line before the next anchor of its kind gets one right after it.
struct AnchoredCode {
    std::string_view anchorKey;
    std::string_view codeKey;
    int32_t (*codeOf)(std::string_view value, const void* context);
    bool (*skipsAnchor)(std::string_view value);  // an anchor line that names nothing
    int32_t lastCode = 0;
    std::optional<size_t> open;  // the anchor still waiting for its code line
};

void StampAnchoredCodes(std::vector<std::string>& lines, std::vector<AnchoredCode>& kinds, bool dropsTeo,
                        const void* context, std::vector<Insertion>& insertions) {
    auto close = [&](AnchoredCode& kind) {
        if (kind.open && kind.lastCode != 0)
            insertions.push_back(
                {*kind.open, std::string(kind.codeKey) + " = " + std::to_string(kind.lastCode)});
        kind.open.reset();
    };
    std::string key, value;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!LineKeyValue(lines[i], key, value)) continue;
        const std::string_view v = dropsTeo ? DropTeo(value) : std::string_view(value);
        for (AnchoredCode& kind : kinds) {
            if (equalNoCase(key, kind.anchorKey)) {
                if (kind.skipsAnchor && kind.skipsAnchor(v)) continue;
                close(kind);
                kind.lastCode = kind.codeOf(v, context);
                kind.open = i;
            } else if (equalNoCase(key, kind.codeKey)) {
                SetLineCode(lines[i], kind.lastCode, dropsTeo);
                kind.open.reset();
            }
        }
    }
    for (AnchoredCode& kind : kinds) close(kind);
}

struct OutingContext {
    std::string outing;
};
struct PictureContext {
    std::string top;  // "food" or "flies"
    std::string folder;
};

int32_t SiteCodeOf(std::string_view site, const void* context) {
    return SiteDefCode(static_cast<const OutingContext*>(context)->outing, site);
}
bool IsNoCheating(std::string_view value) {
    return equalNoCase(value, "NO CHEATING");
}
int32_t PictureCodeOf(std::string_view file, const void* context) {
    const auto* pictures = static_cast<const PictureContext*>(context);
    return validationCode(JoinPath({pictures->top, pictures->folder, file}));
}

void StampOutingCodes(std::vector<std::string>& lines, const std::string& outing,
                      std::vector<Insertion>& insertions) {
    const OutingContext context{outing};
    std::vector<AnchoredCode> sites = {
        {"SITE FOLDER", "RVC", SiteCodeOf, IsNoCheating, 0, std::nullopt},
        {"CHALLENGE SITE FOLDER", "CSRVC", SiteCodeOf, nullptr, 0, std::nullopt},
    };
    StampAnchoredCodes(lines, sites, true, &context, insertions);
    std::vector<KeyedCode> codes = {
        {"FRVC", validationCode(JoinPath({"outings", outing, "fish.def"})), false},
        {"HRVC", validationCode(JoinPath({"outings", outing, "hatches.def"})), false},
    };
    StampKeyedCodes(lines, codes, true, insertions);
}

void StampSiteCodes(std::vector<std::string>& lines, const std::string& outing, const std::string& site,
                    std::vector<Insertion>& insertions) {
    std::vector<KeyedCode> codes = {
        {"FRVC", validationCode(JoinPath({"outings", outing, site, "fish.def"})), false},
        {"HRVC", validationCode(JoinPath({"outings", outing, site, "hatches.def"})), false},
        {"CRVC", validationCode(JoinPath({"outings", outing, site, "current.def"})), false},
        {"DRVC", validationCode(JoinPath({"outings", outing, site, "depth.def"})), false},
        {"MRVC", validationCode(JoinPath({"outings", outing, site, "sitemap.dat"})), false},
    };
    StampKeyedCodes(lines, codes, false, insertions);
}

void StampPictureCodes(std::vector<std::string>& lines, const std::string& top, const std::string& folder,
                       std::vector<Insertion>& insertions) {
    const PictureContext context{top, folder};
    std::vector<AnchoredCode> pictures = {{"IMAGE NAME", "RVC", PictureCodeOf, nullptr, 0, std::nullopt}};
    StampAnchoredCodes(lines, pictures, false, &context, insertions);
}

struct StampTarget {
    std::string path;  // content path of the .def file
    DefKind kind;
    std::string outing;  // Site, Outing
    std::string site;    // Site
    std::string top;     // Pictures: "food" or "flies"
    std::string folder;  // Pictures
};

void StampDef(StampRun& run, const StampTarget& target) {
    if (!FileExists(target.path)) return;
    DefText text;
    std::string error;
    if (!ReadDefText(target.path, text, error)) {
        ReportError(error);
        ++run.failed;
        return;
    }
    const std::string before = JoinLines(text);
    const int factorBefore = FactorOf(text.lines);

    EnsureVcLine(text.lines, target.path);
    std::vector<Insertion> insertions;
    switch (target.kind) {
        case DefKind::Leaf:
        case DefKind::Factor:
            break;
        case DefKind::Site:
            StampSiteCodes(text.lines, target.outing, target.site, insertions);
            break;
        case DefKind::Outing:
            StampOutingCodes(text.lines, target.outing, insertions);
            break;
        case DefKind::Pictures:
            StampPictureCodes(text.lines, target.top, target.folder, insertions);
            break;
    }
    ApplyInsertions(text.lines, std::move(insertions));

    if (target.kind == DefKind::Factor && FactorOf(text.lines) != factorBefore) {
        ReportError(ShownPath(target.path) + ": a VC line in front would change its factor from " +
                    std::to_string(factorBefore) + " to " + std::to_string(FactorOf(text.lines)) +
                    " (the factor is read from the second line when there is one); put the factor alone "
                    "on the first line, or give the file a first line VC=<number> yourself; left unchanged");
        ++run.failed;
        return;
    }
    if (JoinLines(text) == before) return;
    if (!WriteDefText(target.path, text)) {
        ReportError("can't write " + ShownPath(target.path));
        ++run.failed;
        return;
    }
    std::printf("stamped %s\n", ShownPath(target.path).c_str());
}

std::vector<std::string> SubFolders(std::string_view top) {
    std::vector<std::string> folders;
    for (const std::string& name : ListFolder(std::string(top) + "\\*", ListKind::Folders))
        if (isContentFolderName(name)) folders.push_back(name);
    return folders;
}

// The sites an outing.def names (site and challenge site lines), each once.
std::vector<std::string> ListedSites(const std::string& outing) {
    std::vector<std::string> sites;
    DefText text;
    std::string error;
    if (!ReadDefText(JoinPath({"outings", outing, "outing.def"}), text, error)) return sites;
    std::string key, value;
    for (const std::string& line : text.lines) {
        if (!LineKeyValue(line, key, value)) continue;
        if (!equalNoCase(key, "SITE FOLDER") && !equalNoCase(key, "CHALLENGE SITE FOLDER")) continue;
        const std::string site(DropTeo(value));
        if (IsNoCheating(site) && equalNoCase(key, "SITE FOLDER")) continue;
        if (!isContentFolderName(site)) continue;
        if (std::none_of(sites.begin(), sites.end(),
                         [&](const std::string& known) { return equalNoCase(known, site); }))
            sites.push_back(site);
    }
    return sites;
}

void StampOuting(StampRun& run, const std::string& outing) {
    // A file's code goes into its listing file only once the file is final:
    // each site's own files, then its site.def, then the outing's files and
    // last the outing.def that lists the sites.
    for (const std::string& site : ListedSites(outing)) {
        for (const char* leaf : {"fish.def", "hatches.def"})
            StampDef(run, {JoinPath({"outings", outing, site, leaf}), DefKind::Leaf, outing, site, "", ""});
        for (const char* factor : {"current.def", "depth.def"})
            StampDef(run,
                     {JoinPath({"outings", outing, site, factor}), DefKind::Factor, outing, site, "", ""});
        StampDef(run, {JoinPath({"outings", outing, site, "site.def"}), DefKind::Site, outing, site, "", ""});
    }
    for (const char* leaf : {"fish.def", "hatches.def"})
        StampDef(run, {JoinPath({"outings", outing, leaf}), DefKind::Leaf, outing, "", "", ""});
    for (const char* factor : {"current.def", "depth.def"})
        StampDef(run, {JoinPath({"outings", outing, factor}), DefKind::Factor, outing, "", "", ""});
    StampDef(run, {JoinPath({"outings", outing, "outing.def"}), DefKind::Outing, outing, "", "", ""});
}

}  // namespace

int32_t FreshIdentityCode(std::string_view contentPath) {
    // FNV-1a over the path with "/" as "\" and letters in lower case, so the
    // number follows the file wherever the folder is and however it is spelt.
    uint32_t hash = 2166136261u;
    for (char c : contentPath) {
        if (c == '/') c = '\\';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    const auto code = static_cast<int32_t>(hash & 0x7FFFFFFFu);
    return code == 0 ? 1 : code;
}

int RunStamp(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(std::string(kStampHelp).c_str(), stdout);
        return kExitOk;
    }
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        std::fputs(std::string(kStampHelp).c_str(), stderr);
        return kExitUsage;
    }
    SetProgramFolder(args[0]);
    if (!FolderExists(".")) {
        ReportError("stamp: " + args[0] + " is not a folder");
        SetProgramFolder(".");
        return kExitUsage;
    }
    StampRun run;
    for (const std::string& species : SubFolders("fish"))
        StampDef(run, {JoinPath({"fish", species, "fish.def"}), DefKind::Leaf, "", "", "", ""});
    for (const std::string& food : SubFolders("food"))
        StampDef(run, {JoinPath({"food", food, "food.def"}), DefKind::Pictures, "", "", "food", food});
    for (const std::string& fly : SubFolders("flies"))
        StampDef(run, {JoinPath({"flies", fly, "fly.def"}), DefKind::Pictures, "", "", "flies", fly});
    for (const std::string& outing : SubFolders("outings")) StampOuting(run, outing);
    std::fflush(stdout);
    SetProgramFolder(".");
    return run.failed == 0 ? kExitOk : kExitFailed;
}
