#pragma once


#include "veru/function/function.h"
#include "veru/nanoui/screen.h"

#include <atomic>
#include <vector>


class Global;
class MainImpact;
class SettingsBaseWindow;
class SettingsBoxes;
namespace user { class interaction; }


namespace Halvern_VestrelPro
{


   class About;
   class SettingsRasterLabel;


   // The screen of the main window: it makes the controller and the canvas, holds the tool
   // windows, refreshes them from the selected layer and turns keys into the controller's
   // held-key word, focus traversal and new custom-path ports.
   class MainScreen :
      public ::nanoui::Screen
   {
   public:


      ::pointer < ::Global > m_pglobal;
      ::pointer < ::MainImpact > m_pmainimpact;
      ::pointer < ::SettingsBoxes > m_psettingsboxes;
      ::pointer < ::Halvern_VestrelPro::SettingsRasterLabel > m_psettingsRasterLabel;
      // Made hidden with the tool windows; not one of them, so never in their saved layout.
      ::pointer < ::Halvern_VestrelPro::About > m_pabout;
      // The tool windows in creation order; the widget tree owns them.
      std::vector < ::SettingsBaseWindow * > m_settingsbasewindowa;
      // Set by the layer commands; the frame build takes it on the drawing thread.
      std::atomic < bool > m_bLayersChanged{ false };
      // The right panel's lists are to be rebuilt at the next pass.
      std::atomic < bool > m_bRefreshRightPanel{ true };
      bool m_bInReloadAll = false;
      // The top panel's status line, kept for the panel.
      ::string m_strStatus;


      explicit MainScreen(::user::interaction * phost);
      ~MainScreen() override;


      // The tool windows, made once after the native window exists.
      void create_main_screen();

      // Each tool window shows the selected screen layer; the status line and the right
      // panel's flag are refreshed and the screen lays out and redraws. A call made while
      // one runs returns at once.
      void reload_all(bool bFlag = false);
      // The tool windows show for a screen layer or none and hide for a picture; then reload_all.
      void update_tool_windows();
      void set_current_layer(long long iIndex);
      // What the layer commands end with: tool windows and lists, the layer-change mark, the
      // controller's redraw and a layout and whole redraw of the screen.
      void refresh_after_layer_change();
      // The canvas's open in-place edit is committed with the text typed so far and closed.
      void finish_in_place_edit();
      // The widget takes the keyboard focus; a text box also has its whole text selected.
      void focus_widget(::nanoui::Widget * pwidget);
      // Runs the procedure on the thread of the main loop: posted from another thread, at
      // once on that thread or where no main loop runs.
      static void post_to_main_thread(const ::function < void() > & procedure);
      void redraw_whole_screen();

      bool keyboard_event(long long iKey, long long iScanCode, int iAction, long long iModifiers, const ::string & strText) override;


   protected:


      // Tab and Shift+Tab over the controller's Tab order; false when no entry had the focus.
      bool move_focus(bool bForward);
      // A new empty port on the custom path being edited, when its last port has two cabinets.
      void begin_custom_port();


   };


   // The pair of held-key bits of a modifier key (left, right or either); 0 for other keys.
   unsigned long long modifier_key_pair(long long iKey);


} // namespace Halvern_VestrelPro
