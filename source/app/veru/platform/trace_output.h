#pragma once


// Stand-in for the system's tracer until the tracing subsystem exists:
// one trace line of the given level goes to standard error.
void trace_output(int iLevel, const char * pszText);
