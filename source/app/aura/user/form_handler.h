#pragma once


#include "veru/object/object.h"


namespace user
{


   // Mixed into applications and components for the form machinery of derived classes, which
   // give the two objects their meaning.
   class form_handler :
      virtual public ::object
   {
   public:


      ::pointer < ::particle > m_pparticleFormA;
      ::pointer < ::particle > m_pparticleFormB;


      form_handler();
      // The second object first.
      ~form_handler() override;


      virtual void form_handler_operation();


   };


} // namespace user
