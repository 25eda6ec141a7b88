#pragma once


#include "veru/factory/factory.h"
#include "veru/micro/theme.h"
#include "veru/micro/user.h"
#include "veru/nano/graphics/brush.h"
#include "veru/nano/graphics/device.h"
#include "veru/nano/graphics/font.h"
#include "veru/nano/graphics/graphics.h"
#include "veru/nano/graphics/pen.h"
#include "veru/platform/system.h"


namespace micro_test
{


   // Registers the interface classes of the nano graphics as their own implementations.
   enum enum_objects : int
   {

      e_objects_none,
      e_objects_drawing,
      e_objects_drawing_and_device,

   };


   // A system of its own, and a theme that the next request makes anew with its factory.
   class system
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());


      explicit system(enum_objects eobjects)
      {

         ::micro::system_user()->m_ptheme.release();

         if (eobjects == e_objects_none)
         {

            return;

         }

         auto pfactory = m_psystem->m_pfactoryProcess.get();

         pfactory->add_factory_item < ::nano::graphics::brush, ::nano::graphics::brush >();
         pfactory->add_factory_item < ::nano::graphics::font, ::nano::graphics::font >();
         pfactory->add_factory_item < ::nano::graphics::pen, ::nano::graphics::pen >();
         pfactory->add_factory_item < ::nano::graphics::graphics, ::nano::graphics::graphics >();

         if (eobjects == e_objects_drawing_and_device)
         {

            pfactory->add_factory_item < ::nano::graphics::device, ::nano::graphics::device >();

         }

      }


      ~system()
      {

         ::micro::system_user()->m_ptheme.release();

      }


   };


} // namespace micro_test
