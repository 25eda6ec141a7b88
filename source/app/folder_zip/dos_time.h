#pragma once


#include <ctime>


namespace folder_zip
{


   // A member's DOS date and time (date in the high 16 bits), taken as local time.
   std::time_t time_of_dos_date(unsigned int uDosDate);


} // namespace folder_zip
