// Small helpers shared by the commands, the keys and the mouse handlers.
#pragma once

class GLUI_Listbox;

// glutPostRedisplay() for the current window, if there is one.
void post_current_redisplay();

// Something every view is drawn from changed (flows after a what-if or "Undo", a switch that
// changes how the diagrams colour or mark branches): the diagrams draw afresh rather than show
// their kept pictures, and every window that exists is redrawn. The idle viewer draws nothing
// on its own; a change that posts no redraw is not shown.
void request_redraw();

// The detail view's projection from zf and center, applied to the detail window (if built) and
// redrawn, whatever window is current: every other window keeps its own projection.
void reproject_detail_view();

// The overview shows the whole diagram again, whatever zf and center are.
void reset_overview_projection();

// Half of max_coord: the middle of the diagram.
void center_on_diagram_middle();

// The "Voltage Level:" items of the main strip and the detail panel: 138, 69 and 11 KV.
void add_voltage_levels(GLUI_Listbox* list);
