#pragma once


class logger;
class tracer;
template < typename T >
class pointer;


// The system's trace services, process-wide: its trace target, its tracer
// and its minimum trace level (a statement below it never reaches the
// debugger output). The system object sets them while it lives.

::logger * system_trace_target();
// The target with a reference, for a line that must not outlive it.
::pointer < ::logger > hold_system_trace_target();
void set_system_trace_target(::logger * plogger);

::tracer * system_tracer();
void set_system_tracer(::tracer * ptracer);

// A debug-level line (below the default minimum) through the system's tracer, for code that
// has no particle at hand; nothing without a tracer.
void system_trace_debug(const char * psz);

// Information (3) until the system says otherwise.
int system_minimum_trace_level();
void set_system_minimum_trace_level(int iLevel);
