#pragma once


#include "veru/string/string_fwd.h"


// The thread description debuggers and crash reports show. Where the system
// lacks the call (or it fails) an attached debugger gets the name through its
// thread-naming exception; without one nothing happens and nothing is reported.
void set_thread_description(void * hThread, const ::scoped_string & scopedstrName);

// Empty when unknown.
::string get_thread_description(void * hThread);

// Names the calling thread; the name "task" also goes to the debugger output.
void set_current_thread_name(const ::scoped_string & scopedstrName);

::string get_current_thread_description();
