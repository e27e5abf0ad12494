#pragma once
// From a fish reaching its target to the fight: eating a natural, taking the
// fly, the hook set, spitting the fly, the hook coming out on a slack line,
// and the fly snagging on the bottom or the bank and coming free. The state
// they change is the CatchState.

// Breaking strength in pounds of tippet X (-2 and -1 the heavy leaders,
// 0..8 for 0X..8X); 0 outside.
double TippetStrength(int tippetX);
// The leader choice: nominal and current strength, the drag scaled by the
// change. An X outside -2..8 keeps the old strength.
void SetTippet(int tippetX);

// The fish reached its food item or the fly.
void TakeTarget(int fish);
// Each frame for the hooked fish before the hook is set.
void SpitCheck(int fish);
// Each frame of the fight: sets the hook once the line tightens.
void HookSetCheck();
// Each frame of the fight: the hook comes out of a fish on a slack line or
// in a jump.
void HookSlipCheck();
// Each frame after the line step while nothing is hooked and the fly is free.
void SnagCheck();
// The same with what the line's end did in this frame's step (SnagCheck
// takes it from the fishing screen).
enum LineStatus : int;  // sim/rod_line.h
void SnagCheck(LineStatus status);
