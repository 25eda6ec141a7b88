#pragma once


struct critical_section;
class task;


// The section that guards the task's wake happening: a thread's wakers (its quit, its end)
// take the thread's own, so every other reader and writer of the happening takes that one too.
::critical_section ** wake_section(::task * ptask);
