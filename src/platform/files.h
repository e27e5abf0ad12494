#pragma once
// The one way to a content or player file. Paths are written as the content
// writes them ("outings\\River\\site.def"), relative to the program folder;
// backslashes become slashes, and a component that does not exist with its
// exact spelling is matched without regard to case, since packs are often
// authored on file systems that ignore case. Folder listings and wildcard
// matches go through the same resolver.
//
// An installed game lays the player's own program folder over the read-only
// content pack: a read looks in the program folder first and then in the
// pack, a folder listing holds the entries of both, and every write, append,
// removal and new folder lands in the program folder. The pack is never
// written. Without a pack folder the program folder is all there is.
#include <string>
#include <string_view>
#include <vector>

// The folder that relative paths start from ("." unless set).
void SetProgramFolder(const std::string& folder);
const std::string& ProgramFolder();
// The pack under the program folder; "" for none. False (and no pack) when
// the folder given does not exist.
bool SetPackFolder(const std::string& folder);
const std::string& PackFolder();

// The real path of an existing file or folder, or "" when there is none.
std::string ResolveRead(std::string_view path);
// The real path a write of this file goes to, always in the program folder:
// existing components keep their spelling on disk (in the program folder,
// else in the pack), missing ones keep the spelling given. A write into a
// folder that so far only the pack has makes that folder first.
std::string ResolveWrite(std::string_view path);

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);
bool ReadWholeFile(std::string_view path, std::string& out);
// Size in bytes, or -1 when the file cannot be opened.
long long FileSize(std::string_view path);

// Writes a file the game rewrites (settings, profiles, records...): the bytes
// go to a temporary file beside it which then replaces the old file, so a
// crash or a full disk never leaves half a file. False when nothing changed.
bool WriteFileSafely(std::string_view path, std::string_view data);
// Adds to the end of a file; an append that fails takes back what it wrote,
// so the file keeps only whole appends.
bool AppendToFile(std::string_view path, std::string_view data);
// Removes a file of the program folder (never one of the pack).
bool RemoveFile(std::string_view path);
bool MakeFolder(std::string_view path);

enum class ListKind { Files, Folders, Both };
// Names (not paths) of the entries of a folder matching a wildcard pattern
// such as "fish\\*" or "*.set" ('*' and '?', no case), sorted without case.
// Over a pack, an entry of the program folder hides the pack's entry of the
// same name in any case.
std::vector<std::string> ListFolder(std::string_view pattern, ListKind kind);
bool WildcardMatch(std::string_view pattern, std::string_view name);

// Test seam: while set, every write and append fails as a full disk would:
// half of the bytes go out, then the write fails; no folder can be made.
void SetWriteFailureForTests(bool fail);

// The one rule for files named after a player (profiles, equipment,
// records): the name without spaces, kept to characters that are safe in a
// file name, so a name can never lead outside its folder.
std::string PlayerFileName(std::string_view playerName);
