#pragma once


#include "veru/string/string_fwd.h"


namespace operating_system
{


   // At most this many return addresses are captured.
   constexpr int CALL_STACK_FRAME_LIMIT = 62;


   // Implemented by the operating-system twin.
   int capture_call_stack(void ** ppaddress, int iMaxCount);

   // The frame's source file, line and symbol name; empty when there are no symbols.
   void describe_call_stack_frame(::string & strFile, int & iLine, ::string & strSymbol, void * paddress);

   // The process's symbol handler, set up with line information (once is enough).
   void initialize_call_stack_symbols();

   // The symbol handler learns the modules loaded since it was set up.
   void refresh_call_stack_modules();


} // namespace operating_system


// The call-stack text of the calling thread from the frame at paddressFirst (the
// whole captured stack when that address is not on it), after skipping iSkip frames,
// at most iFrameLimit frames (-1: no limit). Each frame is written with the format:
// %f its source file, %l its line, %s its symbol, %% a percent sign. Without a format:
// "file (line)" padded to the longest, the frame number counting down, then the symbol.
::string call_stack_text(const char * pszFormat, int iSkip, void * paddressFirst, int iFrameLimit);

// The return addresses that text is made of, into ppaddress (room for the frame limit): their count.
int call_stack_frames(void ** ppaddress, int iSkip, void * paddressFirst, int iFrameLimit);

// One line a frame: "location : NN : symbol", the locations padded to the longest, the
// frame numbers counting down to 00 on the last line.
::string padded_call_stack_lines(const ::string * pstrLocation, const ::string * pstrSymbol, int iCount);

// The same text for addresses already captured (at most the frame limit of them).
::string call_stack_addresses_text(const char * pszFormat, void * const * ppaddress, int iCount);
