#include "folder_zip/dos_time.h"


namespace folder_zip
{


   std::time_t time_of_dos_date(unsigned int uDosDate)
   {

      std::tm tm{};

      unsigned int uDate = uDosDate >> 16;

      unsigned int uTime = uDosDate & 0xffff;

      tm.tm_year = (int) ((uDate >> 9) & 0x7f) + 80;

      tm.tm_mon = (int) ((uDate >> 5) & 0x0f) - 1;

      tm.tm_mday = (int) (uDate & 0x1f);

      tm.tm_hour = (int) ((uTime >> 11) & 0x1f);

      tm.tm_min = (int) ((uTime >> 5) & 0x3f);

      tm.tm_sec = (int) ((uTime & 0x1f) * 2);

      tm.tm_isdst = -1;

      return std::mktime(&tm);

   }


} // namespace folder_zip
