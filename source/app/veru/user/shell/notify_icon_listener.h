#pragma once


#include "veru/handler/command_handler.h"
#include "veru/object/particle.h"
#include "veru/object/pointer.h"


class application_menu;


namespace user
{


   // Hears a notification-area icon; its menu is there for whoever shows it.
   class notify_icon_listener :
      virtual public ::particle,
      public ::command_handler
   {
   public:


      ::pointer < ::application_menu > m_papplicationmenu;


      notify_icon_listener();
      ~notify_icon_listener() override;


      // Made on the first call, owned by the listener; later calls answer the same menu.
      virtual ::application_menu * application_menu();

      // Nothing is handled here.
      bool handle_command(const ::atom & atomCommand, ::particle * pparticleContext) override;


   };


} // namespace user
