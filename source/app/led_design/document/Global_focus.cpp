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


   // The tool window (or the top panel) that holds the widget; a pop-up stands for the widget
   // that opened it. Null outside all of them.
   ::SettingsFromLayer * holding_tool_window(::nanoui::Widget * pwidget)
   {

      while (pwidget)
      {

         if (auto ptoolwindow = dynamic_cast < ::SettingsFromLayer * >(pwidget))
         {

            return ptoolwindow;

         }

         auto ppopup = dynamic_cast < ::nanoui::Popup * >(pwidget);

         pwidget = ppopup ? static_cast < ::nanoui::Widget * >(ppopup->m_pwindowParent) : pwidget->m_pwidgetParent.get();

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

   // Tab and Shift+Tab walk the one order of the window that has the focus, round within it;
   // only a window that shows none of its entries (hidden meanwhile) lets the walk go on to
   // the next window's.
   auto ptoolwindowFocused = holding_tool_window(ppwidgetBegin[iFocused]);

   const long long iStep = bForward ? 1 : n - 1;

   for (bool bSameWindow : { true, false })
   {

      auto i = iFocused;

      for (long long k = 0; k < n; k++)
      {

         i = (i + iStep) % n;

         auto pwidget = ppwidgetBegin[i];

         // Shown means the entry and every container up to the screen, its tool window included.
         if (pwidget && find_tool_window(pwidget) && (!bSameWindow || holding_tool_window(pwidget) == ptoolwindowFocused) && pwidget->visible_recursive())
         {

            pmainscreen->focus_widget(pwidget);

            return true;

         }

      }

   }

   return true;

}
