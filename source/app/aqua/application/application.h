#pragma once


#include "apex/application/application.h"
#include "aqua/application/media_item_picker_callback.h"


namespace aqua
{


   // The aqua link of the application chain: the aqua system and session registered for the
   // platform's, the multimedia told when the application exits, and a picked media item opened.
   class application :
      virtual public ::apex::application,
      virtual public ::aqua::media_item_picker_callback
   {
   public:


      application();
      ~application() override;


      // The apex layer's items, then the aqua system and session for the platform's.
      void register_factory_items() override;
      // The system's multimedia, when there is one, first.
      void exit_application() override;
      // A file-open request with the item in its file payload, handed to the application.
      void on_media_item_pick(::particle * pparticleItem) override;


   };


} // namespace aqua
