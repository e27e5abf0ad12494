#pragma once
// The catalogue the game keeps for the whole run: the outing rows the outing
// selection shows, and the one order in which every catalogue is (re)built.
// The game and the content tool both go through here, so the content-error
// text they produce is the same byte for byte.
#include <array>
#include <string>

#include "content/outings.h"

struct OutingCatalogue {
    std::array<OutingEntry, kMaxOutingRows> rows;
    std::array<int, kMaxOutingRows> flags{};
    int count = 0;
};
OutingCatalogue& GameOutingCatalogue();

// Outings, food, fish species and the fly list (with the fly filter), in the
// order the settings reader rebuilds them.
void rebuildContentCatalogues(int flyFilter);
// Validates every outing with all its sites, removing the rows of the broken
// ones; the content-error text, or "" when it is empty.
std::string validateAllOutings();
