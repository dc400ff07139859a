// Which task a point of the list window hits.
#pragma once

// The task index under a client point, or -1.
int hitTest(int x, int y);
