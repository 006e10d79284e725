#pragma once

// The host's drawing surface as the library sees it: the GL ES renderer made on
// the host's first surface call, installed in the engine while the game runs.

// Installs the renderer (if one exists) in a freshly started engine, fitted to its frame.
void attachSurfaceRenderer();
// Takes the renderer out of the engine and drops it (shutdown).
void dropSurfaceRenderer();
