#include "led_design/document/Global.h"

#include "led_design/settings/SettingsFromLayer.h"
#include "led_design/shell/MainScreen.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/tab_widget_base.h"
#include "veru/nanoui/window.h"


namespace
{


   // The top widget of the tool window that holds the widget (its child under the window);
   // a pop-up stands for the widget that opened it. Null outside every tool window.
   ::nanoui::Widget * find_tool_window(::nanoui::Widget * pwidget)
   {

      while (pwidget)
      {

         auto pparent = pwidget->m_pwidgetParent.get();

         if (!pparent)
         {

            return nullptr;

         }

         if (dynamic_cast < ::SettingsFromLayer * >(pparent))
         {

            return pwidget;

         }

         if (pparent->m_pwidgetParent && dynamic_cast < ::nanoui::TabWidgetBase * >(pparent->m_pwidgetParent.get()))
         {

            return pwidget;

         }

         if (auto ppopup = dynamic_cast < ::nanoui::Popup * >(pparent))
         {

            pwidget = ppopup->m_pwindowParent;

            continue;

         }

         pwidget = pparent;

      }

      return nullptr;

   }


} // namespace


bool Global::focus_next_widget(::nanoui::Widget * const * ppwidgetBegin, ::nanoui::Widget * const * ppwidgetEnd, ::Halvern_VestrelPro::MainScreen * pmainscreen)
{

   return focus_step(ppwidgetBegin, ppwidgetEnd, pmainscreen, true);

}


bool Global::focus_previous_widget(::nanoui::Widget * const * ppwidgetBegin, ::nanoui::Widget * const * ppwidgetEnd, ::Halvern_VestrelPro::MainScreen * pmainscreen)
{

   return focus_step(ppwidgetBegin, ppwidgetEnd, pmainscreen, false);

}


bool Global::focus_step(::nanoui::Widget * const * ppwidgetBegin, ::nanoui::Widget * const * ppwidgetEnd, ::Halvern_VestrelPro::MainScreen * pmainscreen, bool bForward)
{

   const long long n = ppwidgetEnd - ppwidgetBegin;

   if (n <= 0 || !pmainscreen)
   {

      return false;

   }

   auto on_focus_path = [pmainscreen](::nanoui::Widget * pwidget)
   {

      return pwidget && pmainscreen->m_focuspath.find_first(pwidget) >= 0;

   };

   long long iFocused = -1;

   for (long long k = 0; k < n && iFocused < 0; k++)
   {

      auto i = bForward ? k : n - 1 - k;

      if (on_focus_path(ppwidgetBegin[i]))
      {

         iFocused = i;

      }

   }

   if (iFocused < 0)
   {

      return false;

   }

   ppwidgetBegin[iFocused]->focus_event(false);

   const long long iStep = bForward ? 1 : n - 1;

   auto i = iFocused;

   for (long long k = 0; k < 2 * n; k++)
   {

      i = (i + iStep) % n;

      auto pwidget = ppwidgetBegin[i];

      // Shown means the entry and every container up to the screen, its tool window included.
      if (pwidget && find_tool_window(pwidget) && pwidget->visible_recursive())
      {

         pmainscreen->focus_widget(pwidget);

         break;

      }

   }

   return true;

}
