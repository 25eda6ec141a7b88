#include "veru/platform/unanswered_box_call.h"

#include "veru/message_box/message_box.h"


namespace platform
{


   unanswered_box_call::unanswered_box_call(::message_box * pmessagebox) :
      m_pmessagebox(pmessagebox)
   {

   }


   unanswered_box_call::~unanswered_box_call()
   {

      if (!m_bRan)
      {

         m_pmessagebox->finalize();

      }

   }


   bool unanswered_box_call::run()
   {

      m_bRan = true;

      return m_pmessagebox->run();

   }


} // namespace platform
