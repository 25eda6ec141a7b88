#pragma once


#include "veru/string/string_fwd.h"


enum enum_code_page : unsigned int
{
   e_code_page_windows_western = 1252,
   e_code_page_utf8 = 65001,
};


// Text in a Windows code page as a wide string; the empty string when the
// platform cannot convert it. Throws error_too_large for texts the platform
// cannot measure (2 GiB and more) instead of converting a cut count.
::wstring wstring_from_code_page(unsigned int uCodePage, const ::scoped_string & scopedstr);
