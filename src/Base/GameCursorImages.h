#pragma once
// The game's own cursors (its resource ids 102 to 113), built into the program: the build
// draws them (tools/cursorimages) and this registers them as program pictures under
// "#<id>", where the cursor loading finds them.

void RegisterGameCursorImages();
