#include "veru/nano/nano_service.h"

#include "veru/string/string.h"


namespace nano
{


   namespace idn
   {


      ::string idn::to_ascii(const ::scoped_string & scopedstrHost)
      {

         return scopedstrHost;

      }


      ::string idn::to_unicode(const ::scoped_string & scopedstrHost)
      {

         return scopedstrHost;

      }


   } // namespace idn


} // namespace nano
