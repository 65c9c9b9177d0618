// Bus and equipment symbols of the one-line diagram, in diagram units.
#pragma once

void Plot_Bus1(int k);  // overview: fixed widths
void Plot_Bus(int k);   // detail window: widths scaled by zf
void Plot_Bus_Generator(int k);
void Plot_Generator(int dir, float x, float y, const char* mw_text, const char* mvar_text);
void Plot_Bus_Load(int k);
void Plot_Load(int dir, float x, float y);
void Plot_Bus_Suscep(int k);
void Plot_Suscep(int dir, float x, float y);
void Plot_Branch(int i);
