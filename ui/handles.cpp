// Handles of the control panels; null until their panel is built.
#include "ui/handles.h"

// Shared pointers through which separate UI code reaches the same GLUI controls; static storage
// makes them start null.
GLUI *glui_main, *glui_detail, *glui_sim;
GLUI_Panel *panel1, *main_panel, *sim_panel, *anim_panel;
GLUI_Checkbox* main_checkbox;
GLUI_Spinner* spinner;
GLUI_Button *simula, *anima, *quit;
GLUI_Listbox* main_circuit_list;
// From here through simula_detail, pointers survive hiding the detail window; its close callback
// nulls them because GLUT has destroyed the panel.
GLUI_Panel *detail_panel, *sim_panel_detail;
GLUI_Checkbox* checkbox;
GLUI_Translation* detail_translation;
GLUI_Spinner* zoom;
GLUI_Listbox* detail_circuit_list;
GLUI_Button* simula_detail;
GLUI* glui_worst;
GLUI_Table* worst_table;
GLUI_StaticText* worst_status;
GLUI_Spinner* sim_bus_spinner;
GLUI_Spinner* sim_gen_spinner;
