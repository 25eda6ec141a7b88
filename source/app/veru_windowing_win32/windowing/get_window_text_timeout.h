#pragma once


#include "veru/string/string.h"
#include "veru/task/time.h"


struct HWND__;


// The text of any native window, also one of another process, as UTF-8: empty when the window
// is gone, its thread is hung or the time-out runs out.
::string get_window_text_timeout(::HWND__ * hwnd, const ::veru::time & timeTimeout);

// Milliseconds of a time-out, rounded down; what does not fit in 32 bits waits for ever.
unsigned int window_text_timeout_milliseconds(const ::veru::time & timeTimeout);
