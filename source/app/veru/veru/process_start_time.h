#pragma once


namespace veru { class time; }


// The instant the process root was made; trace lines count their elapsed time from it.
// Zero before any root exists.
::veru::time process_start_time();
