#include "led_design/shell/MainScreen.h"

#include "led_design/canvas/MainImpact.h"
#include "led_design/document/Global.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/About.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/SettingsBoxes.h"
#include "led_design/settings/SettingsBoxesColors.h"
#include "led_design/settings/SettingsDataDiagram.h"
#include "led_design/settings/SettingsLabels.h"
#include "led_design/settings/SettingsPower.h"
#include "led_design/settings/SettingsRasterLabel.h"
#include "led_design/panel/AddLayerContextMenu.h"
#include "led_design/panel/LayerList.h"
#include "led_design/panel/RightPanel.h"
#include "led_design/panel/ScrollList.h"
#include "led_design/shell/TopPanel.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/message_dialog.h"
#include "veru/nanoui/in_place_edit.h"
#include "veru/nanoui/text_box.h"
#include "veru/nanoui/theme.h"
#include "veru/task/os_thread.h"
#include "veru/user/input/enum_key.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/input/key_shortcut.h"
#include "veru/windowing/windowing.h"

#include <cstdio>
#include <exception>


namespace Halvern_VestrelPro
{


   namespace
   {


      constexpr int BUTTON_FONT_SIZE = 14;
      constexpr ::point_type < int > ABOUT_POSITION{ 300, 300 };


      // The key text of a key press: what it typed, else the key's name.
      ::string key_press_text(long long iKey, const ::string & strText)
      {

         return strText.is_empty() ? key_shortcut_text((::user::enum_key) iKey) : strText;

      }


      // The canvas's outline shows while its modifier is held, and a drag the key's release
      // cancels puts it back: where it lay and where it lies are drawn again, nothing when
      // neither changed.
      void redraw_outline_after_modifier(::MainImpact * pimpact, unsigned long long uPair, int iAction, ::enum_canvas_overlay eoverlayBefore)
      {

         auto rectangles = pimpact->outline_rectangles();

         auto rectanglesAfter = rectangles;

         if (iAction == 257)
         {

            pimpact->cancel_drag_for_released_keys(uPair);

            rectanglesAfter = pimpact->outline_rectangles();

         }

         if (pimpact->current_overlay() == eoverlayBefore && rectanglesAfter == rectangles)
         {

            return;

         }

         rectangles.insert(rectangles.end(), rectanglesAfter.begin(), rectanglesAfter.end());

         pimpact->redraw_rectangles(rectangles);

      }


   } // namespace


   unsigned long long modifier_key_pair(long long iKey)
   {

      switch (iKey)
      {
      case ::user::e_key_left_shift:
      case ::user::e_key_right_shift:
         return ::user::e_key_shift;
      case ::user::e_key_left_control:
      case ::user::e_key_right_control:
      case ::user::e_key_left_command:
         return ::user::e_key_control;
      case ::user::e_key_left_alt:
      case ::user::e_key_right_alt:
         return ::user::e_key_alt;
      default:
         return 0;
      }

   }


   MainScreen::MainScreen(::user::interaction * phost) :
      ::nanoui::Screen(phost, { 0, 0 })
   {

      m_pglobal = ::pointer < ::Global >::adopt(new ::Global());

      m_pglobal->m_pmainscreen = this;

      m_pglobal->m_pcontext = phost ? phost->m_pcontext : nullptr;

      m_pmainimpact = ::pointer < ::MainImpact >::adopt(new ::MainImpact(m_pglobal, this));

      m_pglobal->redraw_views();

      m_ptheme->m_iButtonFontSize = BUTTON_FONT_SIZE;

      m_ptheme->m_iButtonCornerRadius = 0;

   }


   MainScreen::~MainScreen()
   {

      // The controller outlives this screen in the layers that hold it.
      m_pglobal->m_pmainscreen = nullptr;

   }


   void MainScreen::draw(::nano2d::context * pcontext)
   {

      {

         ::user::interaction_lock lock(m_phost.get());

         m_pglobal->write_waiting_export(pcontext);

      }

      ::nanoui::Screen::draw(pcontext);

   }


   void MainScreen::draw_contents(::nano2d::context * pcontext)
   {

      try
      {

         ::nanoui::Screen::draw_contents(pcontext);

      }
      catch (const std::exception & exception)
      {

         std::printf("%s\n", exception.what());

         std::fflush(stdout);

      }

   }


   void MainScreen::create_right_panel()
   {

      m_prightpanel = ::pointer < ::Halvern_VestrelPro::RightPanel >::adopt(new ::Halvern_VestrelPro::RightPanel(this, m_pglobal));

      m_paddlayermenu = ::pointer < ::Halvern_VestrelPro::AddLayerContextMenu >::adopt(new ::Halvern_VestrelPro::AddLayerContextMenu(this, m_pglobal));

      m_paddlayermenu->m_point = { 1, 1 };

      m_paddlayermenu->set_visible(false);

   }


   void MainScreen::create_main_screen()
   {

      m_pabout = ::pointer < ::Halvern_VestrelPro::About >::adopt(new ::Halvern_VestrelPro::About(this, m_pglobal));

      m_pabout->m_point = ABOUT_POSITION;

      m_pabout->m_pointOwn = ABOUT_POSITION;

      m_pabout->set_visible(false);

      m_psettingsboxes = ::pointer < ::SettingsBoxes >::adopt(new ::SettingsBoxes(this, m_pglobal));

      m_settingsbasewindowa.push_back(m_psettingsboxes.m_p);

      // The power window comes before the windows that refresh its total.
      m_psettingslabels = ::pointer < ::SettingsLabels >::adopt(new ::SettingsLabels(this, m_pglobal));

      m_settingsbasewindowa.push_back(m_psettingslabels.m_p);

      m_psettingspower = ::pointer < ::SettingsPower >::adopt(new ::SettingsPower(this, m_pglobal));

      m_settingsbasewindowa.push_back(m_psettingspower.m_p);

      m_psettingsdatadiagram = ::pointer < ::SettingsDataDiagram >::adopt(new ::SettingsDataDiagram(this, m_pglobal));

      m_settingsbasewindowa.push_back(m_psettingsdatadiagram.m_p);

      m_psettingsRasterLabel = ::pointer < ::Halvern_VestrelPro::SettingsRasterLabel >::adopt(new ::Halvern_VestrelPro::SettingsRasterLabel(this, m_pglobal));

      m_settingsbasewindowa.push_back(m_psettingsRasterLabel.m_p);

      m_psettingsboxescolors = ::pointer < ::SettingsBoxesColors >::adopt(new ::SettingsBoxesColors(this, m_pglobal));

      m_settingsbasewindowa.push_back(m_psettingsboxescolors.m_p);

      m_ptoppanel = ::pointer < ::Halvern_VestrelPro::TopPanel >::adopt(new ::Halvern_VestrelPro::TopPanel(this, m_pglobal));

      create_top_menu();

      for (auto pwindow : m_settingsbasewindowa)
      {

         pwindow->m_callbackMoved = ::procedure_of([this, pwindow]()
         {
            pwindow->m_pointOwn = pwindow->m_point;
            save_tool_layout();
         });

      }

      if (!read_tool_layout(tool_layout_path()))
      {

         reset_tool_layout();

      }

      m_pglobal->load_startup_presets();

      set_visible(true);

   }


   void MainScreen::reload_all(enum_lists elists)
   {

      if (m_bInReloadAll)
      {

         return;

      }

      m_bInReloadAll = true;

      struct reentry_guard { bool & m_b; ~reentry_guard() { m_b = false; } } guard{ m_bInReloadAll };

      auto pproject = m_pglobal->m_pproject;

      show_layer_in_tool_windows();

      if (m_ptoppanel)
      {

         ::string strStatus;

         strStatus.format("Layers Added: %ld, Presets Loaded: %ld", (long) (pproject ? pproject->m_layera.get_count() : 0), (long) m_pglobal->get_presets().get_count());

         m_ptoppanel->m_plabelStatus->m_strCaption = strStatus;

         m_ptoppanel->update_raster_size();

      }

      auto & bRefresh = elists == e_lists_layers ? m_bRefreshLayerList : m_bRefreshRightPanel;

      bRefresh.exchange(true);

      set_need_layout();

      if (elists == e_lists_layers)
      {

         redraw_project_views();

         return;

      }

      redraw_whole_screen();

   }


   void MainScreen::redraw_project_views()
   {

      if (m_ptoppanel)
      {

         m_ptoppanel->set_need_redraw();

      }

      if (m_prightpanel && m_prightpanel->m_playerlist)
      {

         m_prightpanel->m_playerlist->set_need_redraw();

      }

      for (auto pwindow : m_settingsbasewindowa)
      {

         if (pwindow->visible())
         {

            pwindow->set_need_redraw();

         }

      }

      post_redraw();

   }


   void MainScreen::show_layer_in_tool_windows()
   {

      auto pproject = m_pglobal->m_pproject;

      auto player = pproject ? pproject->get_selected_screen_layer() : nullptr;

      if (!player)
      {

         return;

      }

      // The colours window right after the geometry's, the power window after the data
      // window and the labels.
      ::SettingsBaseWindow * const windowaReload[] = { m_psettingsboxes.m_p, m_psettingsboxescolors.m_p, m_psettingsdatadiagram.m_p, m_psettingslabels.m_p, m_psettingspower.m_p, m_psettingsRasterLabel.m_p };

      for (auto pwindow : windowaReload)
      {

         if (pwindow)
         {

            pwindow->update_from_layer(player);

         }

      }

   }


   bool MainScreen::show_tool_windows_for_layer_kind()
   {

      auto player = m_pglobal->m_pproject ? m_pglobal->m_pproject->get_selected_layer() : nullptr;

      bool bPicture = player && player->get_type() != e_layer_type_screen;

      bool bChanged = false;

      auto show = [&bChanged](::nanoui::Widget * pwidget, bool bVisible)
      {

         if (!pwidget)
         {

            return;

         }

         if (pwidget->visible() == bVisible)
         {

            return;

         }

         bChanged = true;

         pwidget->set_visible(bVisible);

         // Where it lies, with what it covered or covers now.
         pwidget->set_need_redraw();

      };

      for (auto pwindow : m_settingsbasewindowa)
      {

         show(pwindow, !bPicture && pwindow->m_bShown);

      }

      if (m_pabout)
      {

         show(m_pabout.get(), !bPicture && m_pabout->m_bShown);

      }

      if (m_ptoppanel)
      {

         show(m_ptoppanel->m_plabelAspectRatio, bPicture);

         show(m_ptoppanel->m_pcheckboxAspectRatio, bPicture);

      }

      return bChanged;

   }


   void MainScreen::update_tool_windows()
   {

      show_tool_windows_for_layer_kind();

      reload_all();

   }


   void MainScreen::show_toggled_tool_windows()
   {

      if (show_tool_windows_for_layer_kind())
      {

         post_redraw();

      }

   }


   void MainScreen::set_current_layer(long long iIndex)
   {

      // A frame lays out and draws holding the host's lock: it shows the layer before or the
      // one after, never some views of each.
      ::user::interaction_lock lock(m_phost.get());

      auto pproject = m_pglobal->m_pproject;

      if (!pproject)
      {

         return;

      }

      auto iPrevious = pproject->m_iSelected.load();

      const auto playerPrevious = pproject->get_selected_layer();

      const auto rectanglesMarks = m_pmainimpact ? m_pmainimpact->current_layer_mark_rectangles() : ::std::vector < ::rectangle_i32 >{};

      const bool bMoved = pproject->set_selected(iIndex) && pproject->m_iSelected.load() != iPrevious;

      // Over a design that stands the frame build has nothing to do, nor its layer-list mark.
      const bool bDesignStands = bMoved && m_pmainimpact && !m_pglobal->draw_current_only();

      if (bDesignStands)
      {

         redraw_selection_marks(rectanglesMarks);

      }
      else if (bMoved)
      {

         m_pglobal->redraw_design(rectanglesMarks);

      }

      // Tool windows shown or hidden change the screen's layout: it is laid out and drawn
      // whole. Otherwise only what shows the layer is drawn again.
      if (show_tool_windows_for_layer_kind())
      {

         reload_all();

      }
      else
      {

         redraw_layer_views(playerPrevious);

      }

      if (!bDesignStands)
      {

         m_bLayersChanged.exchange(true);

      }

   }


   void MainScreen::redraw_selection_marks(const ::std::vector < ::rectangle_i32 > & rectanglesMarksBefore)
   {

      // An open marker edit belongs to the layer left.
      m_pglobal->finish_edit_and_redraw_main_screen();

      m_pglobal->redraw_live_output();

      auto rectangles = rectanglesMarksBefore;

      const auto rectanglesMarks = m_pmainimpact->current_layer_mark_rectangles();

      rectangles.insert(rectangles.end(), rectanglesMarks.begin(), rectanglesMarks.end());

      if (!rectangles.empty())
      {

         m_pmainimpact->redraw_rectangles(rectangles);

      }

   }


   void MainScreen::redraw_layer_views(::app_layer * playerPrevious)
   {

      // Each control of the tool windows asks for itself when the layer shows another value.
      show_layer_in_tool_windows();

      redraw_layer_rows(playerPrevious);

      // A window whose content takes another size is laid out and asks where it lies.
      set_need_layout();

      post_redraw();

   }


   void MainScreen::redraw_layer_rows(::app_layer * playerPrevious)
   {

      if (!m_prightpanel || !m_prightpanel->m_playerlist)
      {

         return;

      }

      auto plist = m_prightpanel->m_playerlist->m_plist;

      // A layer moved up or down: the rows take the project's order again.
      if (!plist->rows_follow_layers())
      {

         m_prightpanel->m_playerlist->set_need_redraw();

         m_bRefreshLayerList.exchange(true);

         return;

      }

      // Otherwise only the lighting of two rows changed: the one left and the one made current.
      plist->redraw_row(playerPrevious);

      plist->redraw_row(m_pglobal->m_pproject->get_selected_layer());

   }


   void MainScreen::refresh_after_layer_change()
   {

      update_tool_windows();

      m_bLayersChanged.exchange(true);

      m_pglobal->redraw_views();

      set_need_layout();

      redraw_whole_screen();

   }


   bool MainScreen::finish_in_place_edit()
   {

      ::pointer < ::nanoui::in_place_edit > pedit = m_pmainimpact->m_pinplaceeditCurrent;

      if (!pedit || !pedit->m_ptextboxEditor)
      {

         return false;

      }

      ::pointer < ::nanoui::TextBox > ptextbox = pedit->m_ptextboxEditor;

      if (ptextbox->m_callbackCommit.is_set())
      {

         ptextbox->m_callbackCommit(ptextbox->m_strValue);

      }

      pedit->end_edit();

      return true;

   }


   void MainScreen::focus_widget(::nanoui::Widget * pwidget)
   {

      update_focus(pwidget);

      if (auto ptextbox = dynamic_cast < ::nanoui::TextBox * >(pwidget))
      {

         ptextbox->select_all();

      }

   }


   void MainScreen::post_to_main_thread(const ::function < void() > & procedure)
   {

      auto pwindowing = ::veru::windowing::system_windowing_if_any();

      auto uThreadMain = pwindowing ? pwindowing->windowing_thread_id() : 0;

      if (uThreadMain == 0 || uThreadMain == ::os_thread::current_id())
      {

         procedure();

         return;

      }

      pwindowing->_main_post(procedure);

   }


   void MainScreen::redraw_whole_screen()
   {

      set_need_redraw();

      post_redraw();

   }


   void MainScreen::on_close()
   {

      ::pointer < ::user::interaction > phost = m_phost;

      auto pdialog = ::pointer < ::nanoui::MessageDialog >::adopt(new ::nanoui::MessageDialog(this, ::nanoui::MessageDialog::Warning, "Quit", "Are you sure ?", "Yes", "No", true));

      pdialog->m_callback = ::function_of < void(int) >([phost](int iResult)
      {

         if (iResult != 0 || !phost)
         {

            return;

         }

         // The close requests themselves are handled on the main loop's thread: so is this.
         post_to_main_thread(::procedure_of([phost]() { phost->route_message(e_message_close_application, 0, 0, {}); }));

      });

   }


   void MainScreen::restore_edited_text_box()
   {

      auto pproject = m_pglobal->m_pproject;

      if (!pproject || !pproject->get_selected_layer() || !m_ptextboxEdited)
      {

         return;

      }

      ::pointer < ::nanoui::TextBox > ptextbox = m_ptextboxEdited;

      ptextbox->set_value(m_strEditedOriginal);

      ptextbox->set_need_redraw();

      ptextbox->post_redraw();

      if (ptextbox->m_callbackCommit.is_set())
      {

         ptextbox->m_callbackCommit(m_strEditedOriginal);

      }

      m_ptextboxEdited.release();

   }


   void MainScreen::update_focus(::nanoui::Widget * pwidget)
   {

      if (auto ptextbox = tool_window_text_box(pwidget))
      {

         m_ptextboxEdited = ptextbox;

         m_strEditedOriginal = ptextbox->m_strValue;

      }

      ::nanoui::Screen::update_focus(pwidget);

   }


   void MainScreen::release_focus_path(::nanoui::Widget * pwidget)
   {

      if (pwidget && pwidget == m_ptextboxEdited.get())
      {

         m_ptextboxEdited.release();

      }

      ::nanoui::Screen::release_focus_path(pwidget);

   }


   ::nanoui::TextBox * MainScreen::tool_window_text_box(::nanoui::Widget * pwidget)
   {

      auto ptextbox = dynamic_cast < ::nanoui::TextBox * >(pwidget);

      for (auto pancestor = ptextbox ? ptextbox->m_pwidgetParent.get() : nullptr; pancestor; pancestor = pancestor->m_pwidgetParent.get())
      {

         if (dynamic_cast < ::SettingsBaseWindow * >(pancestor))
         {

            return ptextbox;

         }

      }

      return nullptr;

   }


   // A modal dialog holds the keys: no shortcut, Tab walk or port acts behind it. Held modifier
   // keys are still followed, so no key stays held once it closes.
   bool MainScreen::modal_window_has_the_focus() const
   {

      if (m_focuspath.get_count() < 2)
      {

         return false;

      }

      auto pwindow = dynamic_cast < ::nanoui::Window * >(m_focuspath[m_focuspath.get_count() - 2].get());

      return pwindow && pwindow->m_bModal;

   }


   bool MainScreen::keyboard_event(long long iKey, long long iScanCode, int iAction, long long iModifiers, const ::string & strText)
   {

      const bool bModal = modal_window_has_the_focus();

      if (!bModal && menu_key_event(iKey, iAction, iModifiers))
      {

         return true;

      }

      auto uPair = modifier_key_pair(iKey);

      const auto eoverlayBefore = m_pmainimpact->current_overlay();

      bool bTabFoundNoFocus = false;

      if (uPair)
      {

         if (iAction == 257)
         {

            m_pglobal->m_uKeysDown &= ~uPair;

         }
         else
         {

            m_pglobal->m_uKeysDown |= uPair;

         }

      }
      else if (!bModal)
      {

         if (iAction != 257 && iKey == ::user::e_key_tab)
         {

            bTabFoundNoFocus = !move_focus((iModifiers & ::user::e_key_shift) == 0);

         }

         if (iAction == 256 && key_press_text(iKey, strText) == " ")
         {

            begin_custom_port();

         }

      }

      bool bHandled = ::nanoui::Screen::keyboard_event(iKey, iScanCode, iAction, iModifiers, strText);

      if (uPair)
      {

         redraw_outline_after_modifier(m_pmainimpact, uPair, iAction, eoverlayBefore);

      }

      // Only the menus' shortcuts take an Alt chord: the others, Alt+Space among them, go on
      // to the system's window menu.
      if (!uPair && iAction != 257 && ((iModifiers | (long long) m_pglobal->m_uKeysDown) & ::user::e_key_alt))
      {

         return false;

      }

      return bHandled || !bTabFoundNoFocus;

   }


   bool MainScreen::move_focus(bool bForward)
   {

      auto & widgeta = m_pglobal->m_widgetaTabOrder;

      if (widgeta.empty())
      {

         return true;

      }

      auto pbegin = widgeta.data();

      auto pend = pbegin + widgeta.size();

      if (bForward ? m_pglobal->focus_next_widget(pbegin, pend, this) : m_pglobal->focus_previous_widget(pbegin, pend, this))
      {

         return true;

      }

      focus_widget(bForward ? widgeta.front() : widgeta.back());

      return false;

   }


   void MainScreen::begin_custom_port()
   {

      auto player = m_pmainimpact->get_current_screen_layer();

      auto psnake = player ? player->edited_custom_snake() : nullptr;

      if (psnake && player->begin_custom_port(psnake))
      {

         m_pglobal->redraw_views();

      }

   }


} // namespace Halvern_VestrelPro
