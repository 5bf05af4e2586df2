#pragma once

// Every subsystem's windows, known to the registry by the names the menus open. The program calls
// this once at start; a test that needs the whole program's windows calls it too.
void registerEveryWindow();
