#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


namespace apex
{


   // The service the system can have attached and exchanged while it runs.
   class attached_service :
      virtual public ::particle
   {
   public:


      attached_service();
      ~attached_service() override;


      // Takes over from the service it replaces (null for the first), with the setter's arguments.
      virtual void on_attach(::apex::attached_service * pservicePrevious, long long iA, long long iB);

      // A text the system sends it.
      virtual void receive_text(const ::string & str);


   };


} // namespace apex
