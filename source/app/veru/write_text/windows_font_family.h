#pragma once


namespace write_text
{


   // The family of a stock font kind on Windows: kinds 3 to 11 and 14; any other "Helvetica".
   const char * windows_font_family_name(int iFontKind);


} // namespace write_text
