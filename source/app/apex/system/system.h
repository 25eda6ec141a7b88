#pragma once


#include "veru/platform/system.h"
#include "veru/thread/thread.h"


namespace apex
{


   // The apex layer's system object: the process's system with a message queue and loop of its own.
   // Every higher layer's system derives from it.
   class system :
      virtual public ::platform::system,
      virtual public ::thread
   {
   public:


      system();
      ~system() override;


   protected:


      // Each item replaces what was stored before for its interface; the factory holds the only reference.
      void register_factory_items();


   };


} // namespace apex
