#pragma once
// Validation codes tie a content file to the file that lists it, so that a
// replaced or foreign file is refused. A ".def" file carries its code on a
// "VC=" first line (its identity code); any other file (pictures,
// sitemap.dat) gets a code computed from its bytes (its content code). The
// game, the tying bench and the content tool all compute codes here, so
// they always agree.
#include <cstdint>
#include <string_view>

// The content code reads this many 32-bit words spread evenly over the file.
// Enough that repainting part of a picture or a map moves the code.
inline constexpr int kContentCodeSamples = 4096;
// A content code whose sum comes out as 0 is given this value instead, so
// that 0 always means "no file".
inline constexpr int32_t kContentCodeForZeroSum = 1;

// The identity code of a ".def" file (path ending ".def" in any case): the
// integer after a first line that begins with exactly "VC=" (the file may be
// scrambled); 0 without such a line or when the file cannot be opened.
// Any other path: its content code, never 0 for a file that can be read and
// 0 for one that cannot.
//
// Content code: with size the file's length and step = size / S (S being
// kContentCodeSamples), the little-endian signed 32-bit words at offsets 0,
// step, 2 x step ... (S of them) are added with 32-bit wrap-around; a word
// that runs past the end counts as the word before it (0 for the first). The
// code is the absolute value of the sum (the one sum without a positive
// counterpart, -2^31, gives 2^31 - 1), and kContentCodeForZeroSum when the
// sum is 0. A file shorter than S bytes has step 0 and samples offset 0
// every time.
int32_t validationCode(std::string_view path);
