// Handles of the control panels and their controls, shared by the windows that build them, the
// commands and sync_controls: plain pointers, null until their panel is built; the control types
// are only declared here. The layers below ui/ read no control.
#pragma once

class GLUI;
class GLUI_Panel;
class GLUI_Checkbox;
class GLUI_Spinner;
class GLUI_Button;
class GLUI_Listbox;
class GLUI_Translation;
class GLUI_StaticText;
class GLUI_Table;

// The evolution windows' panels, one per window, are kept by ui/evolution_panels.h.
extern GLUI *glui_main, *glui_detail, *glui_sim;

// Main control strip.
extern GLUI_Panel *panel1, *main_panel, *sim_panel, *anim_panel;
extern GLUI_Checkbox* main_checkbox;
extern GLUI_Spinner* spinner;
extern GLUI_Button *simula, *anima, *quit;
extern GLUI_Listbox* main_circuit_list;

// Detail window panel.
extern GLUI_Panel *detail_panel, *sim_panel_detail;
extern GLUI_Checkbox* checkbox;
extern GLUI_Translation* detail_translation;
extern GLUI_Spinner* zoom;
extern GLUI_Listbox* detail_circuit_list;
extern GLUI_Button* simula_detail;

// "Worst branches" window.
extern GLUI* glui_worst;
extern GLUI_Table* worst_table;
extern GLUI_StaticText* worst_status;  // what the list holds and how far the N-1 is

// Simulation window.
extern GLUI_Spinner* sim_bus_spinner;  // "Bus:" (the number the user knows the bus by)
extern GLUI_Spinner* sim_gen_spinner;  // "Bus Generation:"
