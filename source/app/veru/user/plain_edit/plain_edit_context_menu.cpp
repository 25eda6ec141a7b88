#include "veru/user/plain_edit/plain_edit.h"
#include "veru/function/callable_procedure.h"
#include "veru/menu/menu.h"
#include "veru/menu/track_popup.h"
#include "veru/message/window_message.h"
#include "veru/platform/application.h"

#include <climits>


namespace user
{


   namespace
   {


      constexpr const char * PLAIN_EDIT_CONTEXT_MENU = "matter://plain_edit_context_menu.menu";


      // A context-menu message made by the framework carries its point; one that came from
      // the system carries it in the low and high words of its parameter, signed.
      ::point_i32 plain_edit_context_menu_point(::message::message * pmessage)
      {

         if (dynamic_cast < ::message::context_menu * >(pmessage))
         {

            return pmessage->m_point;

         }

         const auto u = (unsigned long long) pmessage->m_lparam;

         return { (int) (short) (u & 0xFFFF), (int) (short) ((u >> 16) & 0xFFFF) };

      }


   } // namespace


   void plain_edit::on_message_context_menu(::message::message * pmessage)
   {

      // One menu at a time: a request while one is shown is dropped.
      if (m_ptrackpopup || !m_pcontext)
      {

         return;

      }

      auto pmenu = m_pcontext->create_menu(::file::path(PLAIN_EDIT_CONTEXT_MENU), this);

      if (!pmenu)
      {

         return;

      }

      const ::rectangle_i32 rectangleUnset{ INT_MIN, INT_MIN, INT_MIN, INT_MIN };

      auto ptrackpopup = ::pointer < ::menu::track_popup >::adopt(new ::menu::track_popup(pmenu, this, this, plain_edit_context_menu_point(pmessage), rectangleUnset, 0));

      m_ptrackpopup = ptrackpopup;

      auto pedit = this;

      // A service may finish before it returns (a modal menu) or later.
      const bool bShown = ptrackpopup->track(::procedure_of([pedit, ptrackpopupShown = ptrackpopup.m_p]()
      {

         if (pedit->m_ptrackpopup.m_p == ptrackpopupShown)
         {

            pedit->m_ptrackpopup.release();

         }

      }));

      // Nothing shown would finish nothing: the next request must be able to show a menu.
      if (!bShown && m_ptrackpopup.m_p == ptrackpopup.m_p)
      {

         m_ptrackpopup.release();

      }

   }


} // namespace user
