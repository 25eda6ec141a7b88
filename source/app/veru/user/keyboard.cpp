#include "veru/user/keyboard.h"

#include "veru/windowing/keyboard.h"
#include "veru/windowing/windowing_service.h"


namespace user
{


   keyboard::keyboard() = default;


   keyboard::~keyboard() = default;


   long long keyboard::translate_key(long long iKey)
   {

      auto pwindowing = ::windowing::system_windowing();

      if (::is_null(pwindowing))
      {

         return 0;

      }

      ::user::keyboard * pkeyboard = pwindowing->keyboard();

      if (::is_null(pkeyboard) || pkeyboard == this)
      {

         return 0;

      }

      return pkeyboard->translate_key(iKey);

   }


} // namespace user
