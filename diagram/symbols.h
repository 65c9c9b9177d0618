// Bus and equipment symbols of the one-line diagram, in diagram units.
#pragma once

void Plot_Bus1(int k);  // overview: fixed widths
void Plot_Bus(int k);   // detail window: widths scaled by zf
// Both end buses of a branch, as Plot_Bus1 / Plot_Bus on each, changing the widths once.
void Plot_Bus_Pair1(int tap, int z);
void Plot_Bus_Pair(int tap, int z);
void Plot_Bus_Generator(int k);
void Plot_Generator(int dir, float x, float y, const char* mw_text, const char* mvar_text);
void Plot_Bus_Load(int k);
void Plot_Load(int dir, float x, float y);
void Plot_Bus_Suscep(int k);
void Plot_Suscep(int dir, float x, float y);
// Generators, loads and susceptances of a branch's two end buses, in that order.
void Plot_End_Equipment(int tap, int z);
void Plot_Branch(int i);

// Generator MW/MVAR texts are written beside the symbol only where they are readable: the caller
// passes its scale in pixels per diagram unit (0 hides them). Off unless a diagram turns them on.
void Show_Generator_Texts(float pixels_per_unit);
extern const float generator_text_min_scale;  // pixels per diagram unit from which they show
