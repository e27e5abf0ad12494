#include "content/content_errors.h"

#include "platform/files.h"

namespace {
struct ContentErrorsState {
    std::string text;
} gErrors;
}  // namespace

namespace ContentErrors {

void clear() {
    gErrors.text.clear();
}

void add(std::string_view message) {
    // The header counts towards the limit as well, so the text never grows
    // beyond it even when the first message is a long one.
    const size_t header = gErrors.text.empty() ? kContentErrorsHeader.size() : 0;
    if (gErrors.text.size() + header + message.size() >= kContentErrorsLimit) return;
    if (header) gErrors.text.assign(kContentErrorsHeader);
    gErrors.text.append(message);
}

const std::string& text() {
    return gErrors.text;
}

}  // namespace ContentErrors

bool WriteErrorsFoundMarker() {
    return WriteFileSafely(kErrorsFoundMarker, "\n");
}
