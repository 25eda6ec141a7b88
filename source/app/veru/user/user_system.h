#pragma once


#include "veru/matter/property_object.h"


class request;


namespace user
{


   // What an interaction collects for the creation of its native window before that window
   // exists: here the request the window is created for.
   class system :
      virtual public ::property_object
   {
   public:


      ::pointer < ::request > m_prequest;


      system();
      ~system() override;


   };


} // namespace user
