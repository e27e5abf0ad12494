#pragma once
// The content catalogue as the game loads it: species, food and flies at
// start-up and at every settings read, the scenic picture list, and the full
// validation of every outing after a run that ended on a content error.
#include <string>

#include "content/translations.h"

// Fills the settings, start-up, start-screen and validation hooks with the
// content loaders. Called once before the settings are first read.
void ConnectContent();

void RebuildCatalogues();            // outings, food, species and the fly list
void RebuildFlyList(int flyFilter);  // the fly list again, with the filter
void LoadStartupCatalogue(int flyFilter);
const ScenicPictures& GameScenicPictures();
// Every outing with all its sites; the content-error text ("" when clean).
std::string ValidateAllContent();
