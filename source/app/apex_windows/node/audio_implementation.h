#pragma once


#include "veru/string/string.h"


namespace apex_windows
{


   // The audio component's implementation for the text of an "audio.txt": "audio_" and the
   // name, trailing blanks and line ends dropped. The name becomes a library name, so only
   // letters a-z, digits and "_" are taken; anything else (or nothing) is "audio_mmsystem".
   ::string audio_implementation_of(const ::scoped_string & scopedstrConfigured);


} // namespace apex_windows
