// The number of live GDI objects of this process, for leak tests.
#pragma once

// Under Wine, GetGuiResources is a stub; the process's GDI handle table is
// walked instead. On Windows, GetGuiResources(GR_GDIOBJECTS).
int liveGdiObjects();
