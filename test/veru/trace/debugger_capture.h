#pragma once


#include <string>


// Collects what the process writes to the debugger output while it lives:
// under Windows the debug-print exceptions that OutputDebugString raises,
// natively the standard error stream that stands in for the debugger.
class debugger_capture
{
public:


   debugger_capture();
   ~debugger_capture();


   // The text written since construction; capturing ends.
   std::string finish();


private:


   bool m_bCapturing = true;


};
