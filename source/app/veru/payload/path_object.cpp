#include "veru/payload/path_object.h"

#include <cstring>


namespace file
{


   long long path_object::sz_len()
   {

      return m_path.length() + 1;

   }


   void path_object::to_sz(char * psz, long long iCount)
   {

      if (::is_null(psz) || iCount <= 0)
      {

         return;

      }

      ::strncpy(psz, m_path.c_str(), (size_t) iCount);

   }


   long long path_object::get_zero_b()
   {

      return sz_len();

   }


} // namespace file
