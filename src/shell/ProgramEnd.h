#pragma once

#include <functional>

// The end of the program after shutdown. The program leaves its event loop (or never enters it
// when start-up was refused); tests install a handler that only records the end.
namespace shell {

using ProgramEndHandler = std::function<void(int exitCode)>;

// Installs a handler; an empty one restores the default. Clears the ended flag.
ProgramEndHandler setProgramEndHandler(ProgramEndHandler handler);

void endProgram(int exitCode);
bool programEnded();
int programExitCode();

} // namespace shell
