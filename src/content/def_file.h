#pragma once
// Definition files: the key-value text files that all content and the
// game's own settings, records and tied flies are stored in. One DefFile is
// one open file, read or written line by line, plain or scrambled, and
// closed by the function that opened it. The helpers below are the one way
// lines are trimmed and split and values are read.
//
// A scrambled file starts with a header line: "%" (byte rotation) or "@"
// (printable rotation) followed by the seed in decimal. Every following
// character is rotated by a number drawn from a generator that is reseeded
// after each character from the plain text so far, so reader and writer
// walk the same chain of seeds. Line breaks are never rotated, so a
// scrambled file is still read line by line. Printable rotation is read as
// text, where a CR LF line end is one line feed; byte rotation is read byte
// for byte.
//
// Files are small: a read takes the whole file into memory at open and walks
// its lines there; a write collects the bytes and hands them to the platform
// at close, which writes a temporary file and renames it over the old one,
// so a failed write leaves the previous file as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/random.h"

// Characters of one line that readLine keeps. The rest of a longer line, up
// to its line break, is dropped (in a scrambled file it is still decoded so
// that the chain of seeds stays in step), so it can never turn into a line
// of its own.
inline constexpr size_t kMaxDefLineLength = 1023;

class DefFile {
  public:
    DefFile() = default;
    DefFile(const DefFile&) = delete;
    DefFile& operator=(const DefFile&) = delete;
    // A write that was never closed is abandoned: the old file stays.
    ~DefFile() = default;

    // Opens for reading and reads a scramble header if there is one.
    bool openRead(std::string_view path);
    // As openRead, but a "%" header is read with printable rotation, as the
    // oldest record files were written.
    bool openReadLegacy(std::string_view path);
    // Starts a new file (it replaces any old one at close). With scramble set
    // the file gets a fresh header and is written in byte rotation. Fails at
    // once when the folder the file would go into does not exist.
    bool openWrite(std::string_view path, bool scramble);

    // Reads and unscrambles the next line. Without trim the line keeps its
    // line break (when it had one); with trim, control characters and
    // anything outside 32..126 are removed at both ends. False at the end of
    // the file (line is then empty) or when the file is not open for reading.
    bool readLine(std::string& line, bool trim);
    // Scrambles (when the file is scrambled) and adds the text, which carries
    // its own line break. False when the file is not open for writing.
    bool writeLine(std::string_view text);
    // True when no further line can be read (or the file is not open).
    bool atEnd() const;
    // Ends the read or write. For a write, this is when the file is really
    // written: false when that failed, and the old file is then untouched.
    bool close();

    bool isOpen() const { return mode_ != Mode::Closed; }
    bool scrambled() const { return scrambled_; }
    bool byteRotation() const { return byteRotation_; }
    int32_t chainSeed() const { return chainSeed_; }

  private:
    enum class Mode { Closed, Reading, Writing };

    bool open(std::string_view path, bool legacy);
    // Takes the next raw line from the buffer: its content (capped) and
    // whether a line break ended it. In a scrambled file every character,
    // also the dropped ones, goes through the chain.
    bool nextLine(std::string& line, bool keepBreak);
    char unscramble(unsigned char stored);
    char scramble(unsigned char plain);
    int rotationSize() const { return byteRotation_ ? 224 : 95; }

    Mode mode_ = Mode::Closed;
    bool scrambled_ = false;
    bool byteRotation_ = false;
    bool textLineBreaks_ = false;  // a CR before a line feed is not part of the text
    int32_t chainSeed_ = 0;
    Lcg generator_;        // the file's own generator, never the shared one
    std::string path_;     // the file a write goes to
    std::string data_;     // the whole file read, or the bytes to write
    size_t position_ = 0;  // next byte to read
};

// True when the file's first line begins with "@" or "%"; false when the
// file cannot be opened.
bool isScrambledFile(std::string_view path);

// Splits "KEY = value" at the first "=". Only a line of at least two
// characters with at least one character after its first "=" is a key-value
// line; otherwise the result is false and key and value are empty. Key and
// value are trimmed of spaces (not tabs); later "=" belong to the value.
bool splitKeyValue(std::string_view line, std::string& key, std::string& value);

// Removes spaces (character 32 only) at both ends.
void trimSpaces(std::string& text);
// Removes every character outside 32..126 at both ends; spaces stay.
void trimNonPrintable(std::string& text);

// Integer as the standard conversion reads it: leading white space, an
// optional sign, the digits up to the first other character; 0 when there
// are none. Values beyond the 32-bit range stop at its ends.
int32_t parseInteger(std::string_view text);
// The game's decimal number: the integer before the first "." plus the
// integer after it divided by ten to the power of the number of characters
// after it ("1.5x" is 1.05); a leading minus applies to the whole number.
// No exponents.
double parseDecimal(std::string_view text);
// A flag given as a word: set when the value is "TRUE" in any case.
bool parseFlagWord(std::string_view value);
// A flag given as a letter: set when the value begins with "y" or "Y".
bool parseFlagLetter(std::string_view value);
// Keys and fixed words are compared without regard to case (ASCII letters).
bool equalNoCase(std::string_view a, std::string_view b);

// A folder name as shown to the player: every "_" becomes a space.
void displayNameFromFolder(std::string& text);
