// The hour animation: "Animation" starts stepping the hour once a second, "Stop!" stops it.
#pragma once

// "Animation" / "Stop!".
void toggle_animation();
