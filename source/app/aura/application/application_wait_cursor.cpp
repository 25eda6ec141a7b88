#include "aura/application/application.h"

#include "veru/platform/node.h"
#include "veru/platform/system.h"


namespace aura
{


   void application::update_wait_cursor(int iCode)
   {

      if (iCode > 0)
      {

         m_iWaitCursor = m_iWaitCursor < 0 ? 1 : m_iWaitCursor + 1;

      }
      else if (iCode == 0 && m_iWaitCursor > 0)
      {

         m_iWaitCursor--;

      }
      else
      {

         m_iWaitCursor = 0;

      }

      auto psystem = ::platform::current_system();

      auto pnode = psystem ? psystem->held_node() : nullptr;

      if (pnode)
      {

         pnode->show_wait_cursor(m_iWaitCursor > 0);

      }

   }


} // namespace aura
