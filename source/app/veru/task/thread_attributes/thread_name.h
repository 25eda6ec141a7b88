#pragma once


#include "veru/string/string_fwd.h"


// Fills the name of the thread behind the handle.
using thread_name_provider = void (*)(::string & strName, void * hThread);


// The process-wide provider; null (the default) leaves names to the thread descriptions.
void set_thread_name_provider(::thread_name_provider pfnProvider);

// The provider's name for the calling thread, else its description (empty when it has none).
::string get_current_thread_name();

// The calling thread as the system names it to itself.
void * current_thread_handle();
