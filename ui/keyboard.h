// Keyboard handlers: main and detail window keys, detail window arrows, chart arrows, overview keys.
#pragma once

void keyboard(unsigned char key, int x, int y);
void SpecialKey(int key, int x, int y);
void SpecialKey1(int key, int x, int y);
void keyboard3(unsigned char key, int x, int y);
