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


} // namespace operating_system


// The call-stack text: "file (line)" padded to the longest, the frame number
// counting down, then the symbol: "%s : %02d : %s\n".
::string call_stack_text(int iFrameLimit);
