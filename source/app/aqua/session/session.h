#pragma once


#include "apex/session/session.h"


namespace aqua
{


   // The aqua link of the session chain: the apex session's behaviour, a class of this layer.
   class session :
      virtual public ::apex::session
   {
   public:


      session();
      ~session() override;


   };


} // namespace aqua
