#include "veru/write_text/windows_font_family.h"


namespace write_text
{


   const char * windows_font_family_name(int iFontKind)
   {

      switch (iFontKind)
      {
      case 3: return "Arial";
      case 4: return "Segoe UI";
      case 5: return "Geneva";
      case 6: return "Tahoma";
      case 7: return "Times New Roman";
      case 9: return "Palatino Linotype";
      case 10: return "Georgia";
      case 11: return "Courier New";
      case 14: return "Lucida Console";
      default: return "Helvetica";
      }

   }


} // namespace write_text
