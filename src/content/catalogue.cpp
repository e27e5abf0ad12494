/*
 * Holds the one outing catalogue, created at first use, and rebuilds or validates it together with
 * the other content.
 */
#include "content/catalogue.h"

#include <memory>

#include "content/flies.h"
#include "content/species.h"

namespace {
// Large (1000 rows): kept on the heap for the whole run.
std::unique_ptr<OutingCatalogue> gCatalogue;
}  // namespace

OutingCatalogue& GameOutingCatalogue() {
    if (!gCatalogue) gCatalogue = std::make_unique<OutingCatalogue>();
    return *gCatalogue;
}

void rebuildContentCatalogues(int flyFilter) {
    OutingCatalogue& c = GameOutingCatalogue();
    c.count = buildOutingCatalogue(c.rows, c.flags, "");
    buildFoodCatalogue();
    buildSpeciesCatalogue();
    // The old fly list is let go before the new one is built with the current filter.
    freeFlyCatalogue();
    buildFlyCatalogue(flyFilter);
}

std::string validateAllOutings() {
    OutingCatalogue& c = GameOutingCatalogue();
    const std::string* text = validateContent(std::span<OutingEntry>(c.rows.data(), c.rows.size()), c.count);
    // A null result becomes an empty string.
    return text ? *text : std::string();
}
