#pragma once


// The window holding the mouse capture for the thread; for thread id 0, or when the system cannot
// tell (or it is none), the calling thread's capture window, null when none.
void * get_thread_capture_window(unsigned int uThreadId);
