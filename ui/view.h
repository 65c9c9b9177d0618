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

// The zoom at which a bus bar (x1, y1, x2, y2) is about 80 pixels long in a detail window of the
// size it opens at (4 for a bus drawn as a dot), within the zoom's bounds: a bus that reads.
float readable_zoom(const float bar[4]);

// The zoom at which a box w x h diagram units fills about two thirds of that window's view,
// within the zoom's bounds.
float zoom_to_frame(float w, float h);

// The "Voltage Level:" choice shows branches of `level` at least (a bus or branch just found).
void show_level(int level);

// The "Voltage Level:" items of the main strip and the detail panel: 138, 69 and 11 KV.
void add_voltage_levels(GLUI_Listbox* list);
