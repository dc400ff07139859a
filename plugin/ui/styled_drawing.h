// The drawing that the plug-in's three windows share: each paints from a
// cached image in the host's styles, draws its owner-drawn buttons and edit
// fields in those styles, and moves with the mouse when its title band (or,
// for the list window, the window with Ctrl) is pressed.
#pragma once

#include <windows.h>

#include "handles.h"

// WM_SYSCOMMAND's SC_MOVE with HTCAPTION: a move by the caption that follows
// the mouse until the button is released.
constexpr WPARAM kMoveByMouse = SC_MOVE | HTCAPTION;

// WM_SETFONT's lParam: the control redraws itself with the new font at once
// (any non-zero low word asks for that), or only at its next paint.
constexpr LPARAM kRedrawAfterSetFont = 256;
constexpr LPARAM kNoRedrawAfterSetFont = 0;

// Draws a window's whole picture into its image, a bitmap that the image DC
// holds; the paint DC is there to make compatible bitmaps.
using ImageDrawer = void (*)(HDC imageDc, HDC paintDc);

// WM_PAINT from the cached image: builds the image of the given size with
// draw when there is none, then copies the invalid rectangle from it. A size
// without area paints nothing.
void paintFromImage(HWND window, BitmapHandle& image, int width, int height, ImageDrawer draw);

// Drops a cached image and invalidates its window without erasing, so that
// the next paint builds the image again.
void dropImage(BitmapHandle& image, HWND window);

// Paints an owner-drawn button in the normal or, while pressed, the selected
// style; a caption that does not fit is cut with an ellipsis.
void drawStyledButton(const DRAWITEMSTRUCT& item);

// WM_CTLCOLOR*: the normal style's text on its fill, for the edit fields and
// the type list; returns the brush the control fills with.
LRESULT styledControlColors(HDC dc);

// WM_LBUTTONDOWN in a window with a title band: a press above the title
// height moves the window with the mouse.
void dragByTitleBand(HWND window, LPARAM lParam);

// Hands the current plug-in font to a control; none or one already destroyed
// is left alone.
void givePluginFont(HWND control, LPARAM redraw);
