#pragma once

// Forgets which host pointers are down (the game starts again, or shuts down).
void forgetHostPointers();
