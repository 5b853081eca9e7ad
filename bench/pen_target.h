#pragma once

class QWidget;

// What the drawing-latency bench's Qt programs share: telling the probe where their blocks are,
// and a scripted stroke for counting instructions.
namespace bench {

// Runs one program under the bench: with "--stroke N" on the command line, a scripted stroke of
// N moves over `area` (whose blocks are `zoom` pixels wide), then returns 0; otherwise prints
// "ready X Y BLOCK" (the blocks' top left and width in the X server's pixels) once `area` is on
// the screen and runs until killed. `window` is shown first.
int runPenTarget(int argc, char **argv, QWidget &window, QWidget &area, int zoom);

} // namespace bench
