/*
 * Ends the program: endProgram records the end and its exit code, frees the instance lock, then
 * hands over to the installed handler or, without one, to defaultEnd. The public functions share
 * one static EndState.
 */
#include "ProgramEnd.h"

#include "Startup.h"

#include <QApplication>
#include <QWidget>

namespace shell {
namespace {

struct EndState {
    ProgramEndHandler handler;
    bool ended = false;
    int code = 0;
};

EndState& state()
{
    static EndState s;
    return s;
}

void defaultEnd(int exitCode)
{
    // All windows go at once; none of their own closing steps runs.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(exitCode);
}

} // namespace

ProgramEndHandler setProgramEndHandler(ProgramEndHandler handler)
{
    ProgramEndHandler previous = std::move(state().handler);
    state().handler = std::move(handler);
    state().ended = false;
    state().code = 0;
    return previous;
}

void endProgram(int exitCode)
{
    // Set before the handler runs, so a handler that asks programEnded() or programExitCode() gets
    // the new values.
    EndState& s = state();
    s.ended = true;
    s.code = exitCode;
    releaseInstanceLock();
    if (s.handler)
        s.handler(exitCode);
    else
        defaultEnd(exitCode);
}

bool programEnded()
{
    return state().ended;
}

int programExitCode()
{
    return state().code;
}

} // namespace shell
