#pragma once


#include "veru/string/string_fwd.h"


// Wide paths shaped for the Windows file functions.
namespace wide_path
{


   // The UTF-8 path (null: empty) converted and normalised as below.
   ::wstring from_utf8_normalized(const char * pszPath);


   // In place: "/" becomes "\", blanks (space, tab, CR, LF) go from both ends,
   // and backslash runs collapse to one, except that a leading pair (a network
   // path) survives.
   void normalize_separators(::wstring & wstrPath);


   // "\\?\" + path, once. A network path "\\server\share" takes the form
   // "\\?\UNC\server\share"; a device path "\\.\" is left as it is.
   ::wstring with_long_path_prefix(const ::wstring & wstrPath);


} // namespace wide_path
