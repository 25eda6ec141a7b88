#include "led_design/document/Global.h"

#include "led_design/settings/SettingsFromLayer.h"
#include "led_design/shell/MainScreen.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/popup_button.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/tab_widget_base.h"
#include "veru/nanoui/window.h"


namespace
{


   // The top widget of the tool window that holds the widget (its child under the window, or
   // under a pop-up of the window); a pop-up stands for the window it opened from. Null
   // outside every tool window.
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

            auto pwindow = ppopup->m_pwindowParent;

            // The pop-up's window may be the tool window itself.
            if (dynamic_cast < ::SettingsFromLayer * >(pwindow))
            {

               return pwidget;

            }

            pwidget = pwindow;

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


   // On the screen's focus path; or, through the pop-up, a pop-up button whose open pop-up
   // is: the pop-up takes the focus as it opens and stands for its button, so that Tab goes on
   // to the pop-up's own fields and then on in the button's window.
   bool holds_focus(::nanoui::Widget * pwidget, ::nanoui::Screen * pscreen, bool bThroughPopup)
   {

      if (!pwidget)
      {

         return false;

      }

      if (!bThroughPopup)
      {

         return pscreen->m_focuspath.find_first(pwidget) >= 0;

      }

      auto ppopupbutton = dynamic_cast < ::nanoui::PopupButton * >(pwidget);

      return ppopupbutton && ppopupbutton->m_ppopup && pscreen->m_focuspath.find_first(ppopupbutton->m_ppopup.get()) >= 0;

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

   long long iFocused = -1;

   // An entry on the focus path first; else the pop-up button whose open pop-up has it.
   for (bool bThroughPopup : { false, true })
   {

      for (long long k = 0; k < n && iFocused < 0; k++)
      {

         auto i = bForward ? k : n - 1 - k;

         if (holds_focus(ppwidgetBegin[i], pmainscreen, bThroughPopup))
         {

            iFocused = i;

         }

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

         // Shown means the entry and every container up to the screen, its tool window included;
         // a disabled entry (the colours' Delete with no colour left) takes no key, and no stop.
         if (pwidget && find_tool_window(pwidget) && (!bSameWindow || holding_tool_window(pwidget) == ptoolwindowFocused) && pwidget->visible_recursive() && pwidget->m_bEnabled)
         {

            pmainscreen->focus_widget(pwidget);

            return true;

         }

      }

   }

   return true;

}
