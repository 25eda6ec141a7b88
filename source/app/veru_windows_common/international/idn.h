#pragma once


#include "veru/nano/nano_service.h"


namespace windows_common
{


   namespace nano
   {


      namespace idn
      {


         // Host names between their Unicode and ASCII (Punycode) forms through the Win32 IDN
         // functions; a name they refuse gives an empty text.
         class idn :
            virtual public ::nano::idn::idn
         {
         public:


            ::string to_ascii(const ::scoped_string & scopedstrHost) override;
            ::string to_unicode(const ::scoped_string & scopedstrHost) override;


         };


      } // namespace idn


   } // namespace nano


} // namespace windows_common
