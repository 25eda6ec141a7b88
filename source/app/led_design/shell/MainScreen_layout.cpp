#include "led_design/shell/MainScreen.h"

#include "led_design/canvas/MainImpact.h"
#include "led_design/document/Global.h"
#include "led_design/format/text_file.h"
#include "led_design/settings/SettingsBoxes.h"
#include "led_design/settings/SettingsBoxesColors.h"
#include "led_design/settings/SettingsDataDiagram.h"
#include "led_design/settings/SettingsLabels.h"
#include "led_design/settings/SettingsPower.h"
#include "led_design/settings/SettingsRasterLabel.h"
#include "led_design/menu/TopMenu.h"
#include "led_design/panel/LayerList.h"
#include "led_design/panel/PresetList.h"
#include "led_design/panel/RightPanel.h"
#include "led_design/shell/TopPanel.h"
#include "veru/diagnostic/output_debug_string.h"
#include "veru/exception/exception.h"
#include "veru/file/file_context.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/property/property_set.h"
#include "veru/user/interaction/interaction.h"

#include <algorithm>
#include <cstring>


namespace Halvern_VestrelPro
{


   namespace
   {


      constexpr int TOP_MENU_BOTTOM = 20;
      constexpr int TOP_PANEL_BOTTOM = 60;
      constexpr int RIGHT_PANEL_WIDTH = 280;
      constexpr int MAIN_IMPACT_TOP = 70;
      // A window coordinate holds 16 bits: a stored place past them is a damaged number, and
      // held to them every rectangle of the window stays inside an int.
      constexpr int TOOL_PLACE_MIN = -32768;
      constexpr int TOOL_PLACE_MAX = 32767;


      // A persisted tool window: its keys, in the order they are written, and where it
      // starts.
      struct tool_layout_row
      {

         ::SettingsBaseWindow * (*m_pfunctionWindow)(MainScreen * pscreen);
         const char * m_pszX;
         const char * m_pszY;
         const char * m_pszShown;
         ::point_type < int > m_pointDefault;

      };


      const tool_layout_row g_toollayoutrowa[] =
      {
         { [](MainScreen * p) -> ::SettingsBaseWindow * { return p->m_psettingsboxes.m_p; }, "boxes_x", "boxes_y", "boxes_visible", { 10, 70 } },
         { [](MainScreen * p) -> ::SettingsBaseWindow * { return p->m_psettingslabels.m_p; }, "labels_x", "labels_y", "labels_visible", { 10, 540 } },
         { [](MainScreen * p) -> ::SettingsBaseWindow * { return p->m_psettingsboxescolors.m_p; }, "colors_x", "colors_y", "colors_visible", { 170, 540 } },
         { [](MainScreen * p) -> ::SettingsBaseWindow * { return p->m_psettingspower.m_p; }, "power_x", "power_y", "power_visible", { 500, 612 } },
         { [](MainScreen * p) -> ::SettingsBaseWindow * { return p->m_psettingsdatadiagram.m_p; }, "snake_x", "snake_y", "snake_visible", { 170, 675 } },
         { [](MainScreen * p) -> ::SettingsBaseWindow * { return p->m_psettingsRasterLabel.m_p; }, "raster_x", "raster_y", "raster_visible", { 875, 665 } },
      };


      // Moves the widget onto the rectangle unless it is there already.
      void place_unless_there(::nanoui::Widget * pwidget, const ::rectangle_type < int > & rectangle, const char * pszUnchanged)
      {

         if (!pwidget)
         {

            return;

         }

         auto point = pwidget->absolute_position();

         if (point.x == rectangle.left && point.y == rectangle.top && point.x + pwidget->m_size.cx == rectangle.right && point.y + pwidget->m_size.cy == rectangle.bottom)
         {

            ::output_debug_string(pszUnchanged);

            return;

         }

         pwidget->reposition(rectangle, false);

      }


   } // namespace


   void MainScreen::place_main_widgets(int iWidth, int iHeight)
   {

      place_unless_there(m_ptopmenu, { 0, 0, iWidth, TOP_MENU_BOTTOM }, "top menu replacement redraw optimized out");

      place_unless_there(m_ptoppanel, { 0, TOP_MENU_BOTTOM, iWidth, TOP_PANEL_BOTTOM }, "top panel replacement redraw optimized out");

      place_unless_there(m_pmainimpact, { 0, MAIN_IMPACT_TOP, iWidth, iHeight }, "main impact replacement redraw optimized out");

      place_unless_there(m_prightpanel, { iWidth - RIGHT_PANEL_WIDTH, TOP_PANEL_BOTTOM, iWidth, iHeight }, "right panel replacement redraw optimized out");

   }


   void MainScreen::perform_layout(::nano2d::context * pcontext, bool bRecalculate)
   {

      const bool bPresets = m_bRefreshRightPanel.exchange(false);

      const bool bLayers = m_bRefreshLayerList.exchange(false) || bPresets;

      if (m_prightpanel && bLayers)
      {

         m_prightpanel->m_playerlist->m_plist->update_from_project(pcontext);

      }

      if (m_prightpanel && bPresets)
      {

         m_prightpanel->m_ppresetlist->m_plist->update_from_project(pcontext);

      }

      std::vector < ::rectangle_type < int > > rectanglesBefore;

      for (auto pwindow : m_settingsbasewindowa)
      {

         rectanglesBefore.push_back(pwindow->host_rectangle());

      }

      ::nanoui::Screen::perform_layout(pcontext, bRecalculate);

      redraw_resized_tool_windows(rectanglesBefore);

      // After the windows have their sizes for this layout.
      if (m_bFitToolWindows.load() && fit_tool_windows())
      {

         m_bFitToolWindows = false;

      }

   }


   void MainScreen::redraw_resized_tool_windows(const std::vector < ::rectangle_type < int > > & rectanglesBefore)
   {

      bool bAsked = false;

      for (size_t i = 0; i < rectanglesBefore.size() && i < m_settingsbasewindowa.size(); i++)
      {

         auto pwindow = m_settingsbasewindowa[i];

         const auto rectangle = pwindow->host_rectangle();

         // Never laid out before: the frame of its first layout draws it whole.
         if (rectangle == rectanglesBefore[i] || !pwindow->visible() || rectanglesBefore[i].left >= rectanglesBefore[i].right)
         {

            continue;

         }

         set_need_redraw(rectanglesBefore[i]);

         set_need_redraw(rectangle);

         bAsked = true;

      }

      if (bAsked)
      {

         post_redraw();

      }

   }


   bool MainScreen::on_resize(const ::size_type < int > & size)
   {

      ::nanoui::Screen::on_resize(size);

      place_main_widgets(size.cx, size.cy);

      m_bFitToolWindows = true;

      return true;

   }


   ::rectangle_type < int > MainScreen::canvas_area() const
   {

      return { 0, MAIN_IMPACT_TOP, m_size.cx - RIGHT_PANEL_WIDTH, m_size.cy };

   }


   bool MainScreen::fit_tool_windows()
   {

      const auto rectangleCanvas = canvas_area();

      if (rectangleCanvas.right <= rectangleCanvas.left || rectangleCanvas.bottom <= rectangleCanvas.top)
      {

         return false;

      }

      for (auto pwindow : m_settingsbasewindowa)
      {

         if (!pwindow->m_bShown)
         {

            continue;

         }

         const auto size = pwindow->m_size;

         const auto & pointOwn = pwindow->m_pointOwn;

         const ::point_type < int > point
         {
            std::max(rectangleCanvas.left, std::min(pointOwn.x, rectangleCanvas.right - size.cx)),
            std::max(rectangleCanvas.top, std::min(pointOwn.y, rectangleCanvas.bottom - size.cy)),
         };

         if (point == pwindow->m_point)
         {

            continue;

         }

         // Both places are drawn again: the one left and the one taken.
         const ::rectangle_type < int > rectangleUnion
         {
            std::min(point.x, pwindow->m_point.x),
            std::min(point.y, pwindow->m_point.y),
            std::max(point.x, pwindow->m_point.x) + size.cx,
            std::max(point.y, pwindow->m_point.y) + size.cy,
         };

         pwindow->m_point = point;

         set_need_redraw(rectangleUnion);

         post_redraw();

      }

      return true;

   }


   ::file::path MainScreen::tool_layout_path()
   {

      auto pathFolder = m_pglobal->get_data_folder();

      return pathFolder.is_empty() ? ::file::path() : pathFolder / "settings_layout.network_payload";

   }


   void MainScreen::save_tool_layout()
   {

      auto path = tool_layout_path();

      auto pcontext = m_phost ? m_phost->m_pcontext : nullptr;

      if (path.is_empty() || !pcontext)
      {

         return;

      }

      ::property_set set;

      for (const auto & row : g_toollayoutrowa)
      {

         auto pwindow = row.m_pfunctionWindow(this);

         set.set_property(row.m_pszX, pwindow->m_pointOwn.x);

         set.set_property(row.m_pszY, pwindow->m_pointOwn.y);

         set.set_property(row.m_pszShown, pwindow->m_bShown);

      }

      // A layout that cannot be written costs the placement, never the program.
      try
      {

         pcontext->get_file_context()->put_text(path, set.to_text());

      }
      catch (const ::exception & exception)
      {

         trace_warning_format("the tool layout cannot be written: %s", exception.m_strMessage.c_str());

      }

   }


   bool MainScreen::read_tool_layout(const ::file::path & path)
   {

      auto strText = read_settings_text(m_phost ? m_phost->m_pcontext : nullptr, path);

      if (strText.is_empty())
      {

         return false;

      }

      ::payload payload;

      // The keys read before a damaged part count.
      try
      {

         if (std::strchr(strText.c_str(), '{'))
         {

            payload.parse_network_payload(strText);

         }
         else
         {

            payload.as_property_set().parse_key_value_lines(strText);

         }

      }
      catch (const ::exception &)
      {

      }

      auto & set = payload.as_property_set();

      for (const auto & row : g_toollayoutrowa)
      {

         auto pwindow = row.m_pfunctionWindow(this);

         // A window the file has no key of (a file older than the window) takes its default
         // place, shown, as a reset puts it; within a row, missing keys read as 0.
         if (!set.find_property(row.m_pszX) && !set.find_property(row.m_pszY) && !set.find_property(row.m_pszShown))
         {

            pwindow->m_point = row.m_pointDefault;

            pwindow->m_pointOwn = row.m_pointDefault;

            pwindow->m_bShown = true;

            continue;

         }

         int y = std::clamp(set.get_or_add_property(row.m_pszY).as_int(), TOOL_PLACE_MIN, TOOL_PLACE_MAX);

         int x = std::clamp(set.get_or_add_property(row.m_pszX).as_int(), TOOL_PLACE_MIN, TOOL_PLACE_MAX);

         pwindow->m_point = { x, y };

         pwindow->m_pointOwn = pwindow->m_point;

         pwindow->m_bShown = set.get_or_add_property(row.m_pszShown).is_true();

      }

      return true;

   }


   void MainScreen::reset_tool_layout()
   {

      for (const auto & row : g_toollayoutrowa)
      {

         auto pwindow = row.m_pfunctionWindow(this);

         pwindow->m_point = row.m_pointDefault;

         pwindow->m_pointOwn = row.m_pointDefault;

      }

      m_bFitToolWindows = true;

      for (auto pwindow : m_settingsbasewindowa)
      {

         pwindow->m_bShown = true;

         pwindow->set_visible(true);

      }

      save_tool_layout();

   }


} // namespace Halvern_VestrelPro
