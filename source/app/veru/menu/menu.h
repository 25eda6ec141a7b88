#pragma once


#include "veru/object/particle.h"


namespace menu
{


   // The base of every menu model.
   class menu :
      virtual public ::particle
   {
   public:


      menu();
      ~menu() override;


   };


} // namespace menu
