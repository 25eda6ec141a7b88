// The debugger-output capture of the veru tests, for the failure reports written there.
#include "../veru/trace/debugger_capture.cpp"
