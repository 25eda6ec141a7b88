#pragma once


#include "veru/object/object.h"
#include "veru/status/e_status.h"


namespace account
{


   class request;


   // The status of a request that needs the user but may not ask.
   constexpr ::enum_status e_status_interaction_not_allowed = ::failure_status(0x1B63);


   // Answers account requests that may need the user's interaction.
   class interactive :
      virtual public ::object
   {
   public:


      interactive();
      ~interactive() override;


      // Not allowed to ask: the status above, whatever handler the request has. Else its own
      // handler, else the application of this object's context.
      virtual void handle_interactive_request(::account::request * prequest);


   };


} // namespace account
