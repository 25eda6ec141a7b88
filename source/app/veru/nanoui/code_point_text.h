#pragma once


#include "veru/string/string.h"


namespace nanoui
{


   // The UTF-8 text of one code point; empty for 0, negative values and values past Unicode.
   ::string code_point_text(long long iCodePoint);


} // namespace nanoui
