#include "veru_windowing_win32/windowing/message_box_result.h"

#include <windows.h>


int message_box_result(int iAnswer)
{

   switch (iAnswer)
   {
   case IDOK: return 1;
   case IDCANCEL: return 2;
   case IDABORT: return 3;
   case IDRETRY: return 4;
   case IDTRYAGAIN: return 4;
   case IDIGNORE: return 5;
   case IDYES: return 6;
   case IDNO: return 7;
   case IDCLOSE: return 8;
   case IDHELP: return 9;
   case IDCONTINUE: return 11;
   case IDTIMEOUT: return 32000;
   default: return 0;
   }

}
