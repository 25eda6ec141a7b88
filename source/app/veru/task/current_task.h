#pragma once


class task;


// The task that runs on the calling thread; null on threads no task started.
::task * current_task();

void set_current_task(::task * ptask);

// The task becomes the calling thread's current task, only on the task's own thread: from
// another thread it throws the failure exception and changes nothing.
void set_task(::task * ptask);
