#include "veru/nano/graphics/defer_create_nano_graphics.h"

#include "veru/exception/throw_exception.h"
#include "veru/nano/nano.h"
#include "veru/platform/system.h"
#include "veru/veru/veru.h"


void defer_create_nano_graphics(::particle * pparticle, ::pointer < ::nano::graphics::graphics > & pgraphics)
{

   if (pgraphics)
   {

      return;

   }

   auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

   if (!psystem)
   {

      ::throw_plain_exception();

   }

   pgraphics = psystem->nano()->graphics(pparticle);

}
