#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"


namespace aura
{


   // An item whose state follows its application's comparison of its two parts; an item
   // without a link handles the change itself.
   class state_item :
      virtual public ::particle
   {
   public:


      ::particle * m_pparticleLink = nullptr;
      ::pointer < ::particle > m_pparticleFirst;
      ::pointer < ::particle > m_pparticleSecond;


      virtual void handle_state(long long iA, long long iB);
      virtual void on_first_state();
      virtual void on_second_state();


   };


} // namespace aura
