// The web page's further entries into the WebAssembly module, beside the
// console program's _start: the schedule of the standard input, written row
// by row as the pass reaches it (schedule.hpp), the solver's answer
// (solve.hpp), and the schedule of a savings plan with its console input
// (plan.hpp). Calling one runs the module's start-up and clean-up around
// it, as _start does, so standard output is flushed.
#include "module/entries.hpp"

#include <cstdio>

extern "C" __attribute__((export_name("schedule"))) int compound_schedule()
{
    return compound::write_schedule(stdin, stdout);
}

extern "C" __attribute__((export_name("solve"))) int compound_solve()
{
    return compound::write_solution(stdin, stdout);
}

extern "C" __attribute__((export_name("plan"))) int compound_plan()
{
    return compound::write_plan(stdin, stdout);
}
