#pragma once
// What the tackle panel's buttons do: the pages, the fly box (tying a fly
// on, hook sizes, the box choice, sampling the naturals), the dressings,
// leader and tippet, split shot and indicator, rods and lines, the in-game
// options, quitting and the give-up question. Every change of tackle is
// applied at once and saved to "equip.dat".

// The action of a click on visible panel button n. False when n is not a
// panel button (nothing done).
bool PanelButtonAction(int button);

// Ties the fly of fly box cell 0..5 on.
void TieOnFly(int cell);

// Starts the sampling net (the check-hatch button).
void SampleNaturals();
// The net reached the water: the sample is taken and the guide names it.
void TakeNetSample();

// Floatant and reconditioning (the dressing page's buttons; D is the latter).
void ApplyFloatant();
void ReconditionFly();

// Writes the tackle to "equip.dat" (and applies the fly's sink speed).
bool SaveTackle();

// Gives the fishing loop's sampling net its sample (the takeNetSample call
// of the fishing calls), keeping the other calls as they are.
void ConnectPanelActions();
