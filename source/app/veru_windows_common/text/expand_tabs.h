#pragma once


#include "veru/collection/array.h"
#include "veru/string/string.h"


namespace veru_windows_common
{


   // Tabs become spaces up to the next stop of the width (at least 1); positions after a tab
   // move with their characters. A UTF-8 character cut short raises encoding_exception and
   // leaves the text as it was.
   void expand_tabs(::string & str, int iTabWidth, ::array_non_particle < long long > * pia, ::array_non_particle < long long * > & ppositiona);
   void expand_tabs(::string & str, int iTabWidth, ::array_non_particle < long long * > & ppositiona);


} // namespace veru_windows_common
