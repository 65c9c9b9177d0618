// Bus and equipment symbols of the one-line diagram, in diagram units.
#pragma once

void Plot_Bus1(int k);  // overview: fixed widths
void Plot_Bus(int k);   // detail window: widths scaled by zf
// Where the detail view writes bus k's number ("Show Info"): its left end, in diagram units of the
// view being drawn.
float detail_number_left(int k);
void Plot_Bus_Generator(int k);
void Plot_Generator(int dir, float x, float y, const char* mw_text, const char* mvar_text);
void Plot_Bus_Load(int k);
void Plot_Load(int dir, float x, float y);
void Plot_Bus_Suscep(int k);
void Plot_Suscep(int dir, float x, float y);
// A bus's generator, load and susceptance, in that order.
void Plot_Bus_Equipment(int k);
// Branch i's polyline with its transformer symbols, in colour rgb; Plot_Branch in the current colour.
void Plot_Branch_Line(int i, const float rgb[3], bool over_buses = false);
void Plot_Branch(int i);

// Buses and their equipment in a faint colour (look::faint of the bus colour), so that what is drawn
// over them stands out: a dense overview turns it on while it draws, and off after.
void Show_Buses_Faint(bool on);

// Generator MW/MVAR texts are written beside the symbol only where they are readable: the caller
// passes its scale in pixels per diagram unit (0 hides them). Off unless a diagram turns them on.
void Show_Generator_Texts(float pixels_per_unit);
extern const float generator_text_min_scale;  // pixels per diagram unit from which they show
