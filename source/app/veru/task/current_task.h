#pragma once


class task;


// The task that runs on the calling thread; null on threads no task started.
::task * current_task();

void set_current_task(::task * ptask);
