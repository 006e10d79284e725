#pragma once

// What the game keeps for the whole process beside the engine's controller, put back as a
// fresh process has it: no play switches (invincibility, a run-end listener), no menu focus,
// the system's random source, the background scale measured anew, and no host (the null
// port). The session calls it when it ends and the game's test fixtures when a test ends,
// so nothing one run or test set is left for the next.
void resetGameProcessState();
