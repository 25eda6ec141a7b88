#pragma once


#include "veru/status/e_status.h"


// The calling thread's last-status word: where operations that do not throw
// leave the reason of a failure (0 before any failure is recorded).
::e_status thread_last_status();
void set_thread_last_status(::e_status estatus);
