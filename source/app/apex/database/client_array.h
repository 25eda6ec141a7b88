#pragma once


#include "veru/collection/address_array.h"
#include "veru/object/particle.h"


namespace database
{


   class client;


   // The clients a server tells about changes: not owned, not counted.
   class client_array :
      virtual public ::particle,
      public ::address_array < ::database::client * >
   {
   public:


      client_array();
      ~client_array() override;


      // Appended when not yet listed; the array itself is never its own client.
      void add_unique(::database::client * pclient);
      // Every copy goes, searched from the back.
      void erase_all(::database::client * pclient);


   };


} // namespace database
