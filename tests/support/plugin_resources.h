// The drawing resources that configure derives, made without a settings file,
// for tests and benchmarks that draw the plug-in's windows.
#pragma once

#include <windows.h>

struct StyleCopy;

// The host style's copies, the plug-in font and the see-through, list
// background and normal fill brushes for the current settings, as configure
// derives them; the row and title heights are given, for exact geometry.
void makeResources(int rowHeight = 20, int titleHeight = 20);
// A solid style item of the two colours without a border, in the host's layout.
void setSolidStyle(StyleCopy& style, COLORREF fill, COLORREF text);
