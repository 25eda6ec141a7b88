#pragma once


#include "veru/object/subparticle.h"


class message_box;


namespace platform
{


   // A box posted to a task. A box and its realization hold each other until it is answered:
   // one that never runs (the task ends first, or there is none to post to) is finalized when
   // its call goes.
   class unanswered_box_call :
      public ::subparticle
   {
   public:


      ::pointer < ::message_box > m_pmessagebox;
      bool m_bRan = false;


      explicit unanswered_box_call(::message_box * pmessagebox);
      ~unanswered_box_call() override;


      bool run() override;


   };


} // namespace platform
