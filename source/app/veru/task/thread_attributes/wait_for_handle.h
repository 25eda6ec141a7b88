#pragma once


namespace veru { class time; }


// True when the handle is signalled within the time, false on time-out. A null
// handle and every other outcome raise exception.
bool wait_for_handle(void * hHandle, const ::veru::time & time);

// {15 s, 0}.
::veru::time default_timeout();
