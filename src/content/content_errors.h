#pragma once
// The content-error text: the messages the catalogue loaders collect during
// one validation of the content. It starts with a fixed header, holds at most
// kContentErrorsLimit - 1 characters, and a message that does not fit is
// dropped without notice. The text is written to "content_errors.txt" byte for
// byte and shown on screen.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr size_t kContentErrorsLimit = 2000;
inline constexpr std::string_view kContentErrorsHeader =
    "content_errors.txt\nErrors were found in outing, fish or food files:\n\n";

// The marker of a run that met broken content: the next start validates
// every outing and reports what it found.
inline constexpr const char* kErrorsFoundMarker = "errors_found_last_run.txt";
bool WriteErrorsFoundMarker();

namespace ContentErrors {
// Empties the text (at start and in tests).
void clear();
// Appends the message when it fits; the first message brings the header.
void add(std::string_view message);
const std::string& text();
}  // namespace ContentErrors
