// Keys that switch what the diagrams and charts show, alike in the main window, the overview and
// the detail window: "n" the N-1 view, "a" the flow arrows.
#pragma once

// Toggles the view the key names and redraws every window that shows it; false for other keys.
bool view_key(unsigned char key);
