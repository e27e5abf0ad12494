#pragma once
// The fish as animals: once a frame every fish holds station, cruises,
// notices food or the fly ahead of its nose, goes for it, flees or dives,
// and is drawn; the hooked one fights. Also the splash that rings the water
// and spooks fish, and the geometry the fish and the catch share.
#include "sim/world.h"

// Once per fishing frame: stocks the site on the first call of a visit,
// then steps and draws every fish in index order, and retensions a snagged
// line.
void UpdateFish();

// A new cruising destination for the fish (passes of up to 11 candidates
// each, spread span feet).
void ChooseCruiseWaypoint(int fish, int passes, int span);
// A flight or fight destination into deeper (or, for some hooked fish,
// shallower) water; may start a jump of the hooked fish.
void ChooseRunDestination(int fish);
// Whether the fish goes for natural food item item.
bool AcceptsNatural(int fish, int item);
// A disturbance at (x, y) on the surface: spooks fish near it (spook not 0),
// starts count rings living about life frames, and with volume not 0 and no
// spook plays a feeding sound.
void Splash(double x, double y, int count, int life, int spook, int volume);

// Shared geometry, in whole degrees 0..359 from +y toward +x.
int HeadingTo(const Vec3& from, const Vec3& to);
int ClimbTo(const Vec3& from, const Vec3& to);  // elevation angle, degrees
int AngleDifference(int a, int b);              // 0..180
int TurnDirection(int from, int to);            // -1, 0 or +1
int IntoCurrentAt(double x, double y);          // heading facing into the current

// The chance in 10000 that a splash of count drops distance feet away
// spooks a fish of the given SPOOKINESS at a SKILL (0 beginner, 1
// experienced, 2 expert).
int SplashSpookChance(double distance, int spookiness, int count, int skill);

// How a fish that has just decided on the fly goes for it: straight at it
// (approach 1, desiredSpeed 0.1) or drifting up under it (approach 2, with
// a riseSpeed; the speed is left alone).
void ChooseFlyApproach(int fish);

// The food's hook for a claimed item that moved on: every fish going for
// item turns home. UpdateFish installs it in the food hooks.
void SendFishHomeFromItem(int item);

// The hooked fish's jump: frames since it began.
int& JumpFrameCounter();

// Everything back to no fish and no jump (tests, a new visit).
void ResetFishBehaviour();
