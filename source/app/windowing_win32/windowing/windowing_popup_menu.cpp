#include "windowing_win32/windowing/windowing.h"

#include "veru/channel/channel.h"
#include "veru/menu/application_menu.h"
#include "veru/menu/track_popup.h"
#include "veru/message/command.h"
#include "veru/string/string.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"

#include <windows.h>


namespace windowing_win32
{


   namespace
   {


      // The menu's entries as a native popup menu; the item ids are the entries' positions
      // plus one (0 is "nothing chosen").
      HMENU native_popup_menu(::application_menu * pmenu)
      {

         HMENU hmenu = CreatePopupMenu();

         if (!hmenu)
         {

            return nullptr;

         }

         for (long long i = 0; i < pmenu->get_count(); i++)
         {

            auto pentry = pmenu->element_at(i);

            if (!pentry || !pentry->is_entry())
            {

               continue;

            }

            ::wstring wstrCaption(pentry->m_strName.c_str(), pentry->m_strName.length());

            AppendMenuW(hmenu, MF_STRING, (UINT_PTR) (i + 1), wstrCaption.c_str());

         }

         return hmenu;

      }


   } // namespace


   bool windowing::track_popup(::menu::track_popup * ptrackpopup)
   {

      auto pmenu = dynamic_cast < ::application_menu * >(ptrackpopup->m_pmenu.m_p);

      auto pinteraction = ptrackpopup->m_pinteractionOwner.m_p;

      if (!pmenu || !pinteraction)
      {

         return false;

      }

      auto pwindow = pinteraction->windowing_window();

      HWND hwndOwner = pwindow ? (HWND) pwindow->native_handle() : nullptr;

      if (!hwndOwner)
      {

         return false;

      }

      HMENU hmenu = native_popup_menu(pmenu);

      if (!hmenu)
      {

         return false;

      }

      // The menu's modal loop runs here, on the thread of the owner's messages; without the
      // foreground a click elsewhere would not close it.
      SetForegroundWindow(hwndOwner);

      const int iChosen = (int) TrackPopupMenuEx(hmenu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, ptrackpopup->m_point.x, ptrackpopup->m_point.y, hwndOwner, nullptr);

      DestroyMenu(hmenu);

      PostMessageW(hwndOwner, WM_NULL, 0, 0);

      ::pointer < ::menu::track_popup > ptrackpopupHold(ptrackpopup);

      if (iChosen > 0 && iChosen <= pmenu->get_count() && ptrackpopup->m_pchannelNotify)
      {

         auto pentry = pmenu->element_at(iChosen - 1);

         auto pcommand = ::pointer < ::message::command >::adopt(new ::message::command(pentry->m_atomCommand, pinteraction));

         ptrackpopup->m_pchannelNotify->route_command(pcommand);

      }

      if (ptrackpopup->m_functionOnFinished.is_set())
      {

         ptrackpopup->m_functionOnFinished();

      }

      return true;

   }


} // namespace windowing_win32
