#pragma once


#include "veru/object/particle.h"


namespace http
{


   // A caller's watcher of one request, kept by its socket ("http_listener"); no socket
   // reports to it yet.
   class listener :
      virtual public ::particle
   {
   public:


   };


} // namespace http
