#include "led_design/settings/SettingsBoxesColors.h"

#include "led_design/panel/LayerPreviewImage.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/lighten.h"
#include "led_design/settings/tool_controls.h"
#include "veru/exception/exception.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/color_picker.h"
#include "veru/nanoui/grid_layout.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/tab_widget.h"
#include "veru/object/synchronous_lock.h"


namespace
{


   constexpr ::color::color DEFAULT_BOX_COLORS[] =
   {
      { 64, 128, 128, 255 },
      { 215, 1, 1, 255 },
      { 160, 160, 48, 255 },
      { 64, 128, 64, 255 },
      { 128, 32, 128, 255 },
      { 32, 32, 128, 255 },
   };
   constexpr float TINT_FRACTION = 0.45f;
   constexpr ::size_type < int > PICKER_SIZE{ 55, 22 };
   constexpr ::size_type < int > BUTTON_SIZE{ 80, 22 };


   bool enters_color_panels(::nanoui::Widget * pwidget)
   {

      return dynamic_cast < ::SettingsBoxesColors::ControlBox * >(pwidget) || dynamic_cast < ::SettingsBoxesColors::ColorGrid * >(pwidget) || dynamic_cast < ::nanoui::ColorPicker * >(pwidget)
         || dynamic_cast < ::nanoui::Popup * >(pwidget) || dynamic_cast < ::nanoui::TabWidget * >(pwidget) || dynamic_cast < ::nanoui::ColorPicker::MyGridWidget * >(pwidget);

   }


   // A colour as a picker shows it: through hue, lightness and saturation, opaque.
   ::color::color picker_color(const ::color::color & color)
   {

      return opaque_color_from_hls(hls_from_color(color));

   }


   bool same_colors(const ::color_array & colora, const ::color_array & colora2)
   {

      if (colora.get_count() != colora2.get_count())
      {

         return false;

      }

      for (long long i = 0; i < colora.get_count(); i++)
      {

         const auto & c = colora[i];

         const auto & c2 = colora2[i];

         if (c.m_uchRed != c2.m_uchRed || c.m_uchGreen != c2.m_uchGreen || c.m_uchBlue != c2.m_uchBlue || c.m_uchAlpha != c2.m_uchAlpha)
         {

            return false;

         }

      }

      return true;

   }


} // namespace


::color::color default_box_color(long long iRow)
{

   return DEFAULT_BOX_COLORS[iRow % (long long) std::size(DEFAULT_BOX_COLORS)];

}


::color::color default_tint_color(const ::color::color & colorBox)
{

   return ::lighten(colorBox, TINT_FRACTION);

}


SettingsBoxesColors::ControlBox::ControlBox(::nanoui::Widget * pwidgetParent) :
   ::nanoui::Widget(pwidgetParent)
{

   m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_middle, {}, 3));

   m_pbuttonAdd = new_child < ::nanoui::Button >(this, "Add");

   m_pbuttonAdd->set_fixed_size(BUTTON_SIZE);

   m_pbuttonDelete = new_child < ::nanoui::Button >(this, "Delete");

   m_pbuttonDelete->set_fixed_size(BUTTON_SIZE);

}


SettingsBoxesColors::ControlBox::~ControlBox() = default;


SettingsBoxesColors::ColorGrid::ColorGrid(::nanoui::Widget * pwidgetParent) :
   ::nanoui::Widget(pwidgetParent)
{

   m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::GridLayout(2, ::nanoui::e_alignment_fill, 0, 0));

}


SettingsBoxesColors::ColorGrid::~ColorGrid() = default;


SettingsBoxesColors::SettingsBoxesColors(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
   ::SettingsBaseWindow(pwidgetParent, pglobal, "Colors        ")
{

   m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_middle, {}, 5));

   set_size({ 250, 300 });

   m_pcontrolbox = new_child < ControlBox >(this);

   m_pcolorgrid = new_child < ColorGrid >(this);

   m_pcontrolbox->m_pbuttonAdd->m_callback = ::procedure_of([this]()
   {

      m_iColorCount++;

      update_visibility();

   });

   m_pcontrolbox->m_pbuttonDelete->m_callback = ::procedure_of([this]()
   {

      if (m_iColorCount <= 0)
      {

         return;

      }

      m_iColorCount--;

      update_visibility();

   });

}


SettingsBoxesColors::~SettingsBoxesColors() = default;


std::pair < ::nanoui::ColorPicker *, ::nanoui::ColorPicker * > SettingsBoxesColors::color_picker_pair(int iRow)
{

   if (iRow < 0 || iRow >= m_iColorCount)
   {

      throw ::exception();

   }

   auto & pickera = m_pcolorgrid->m_pickera;

   while ((long long) pickera.size() < m_iColorCount)
   {

      const int iNew = (int) pickera.size();

      const auto colorBox = default_box_color(iNew);

      auto ppickerBox = new_child < ::nanoui::ColorPicker >(m_pcolorgrid, hls_from_color(colorBox));

      ppickerBox->set_visible(false);

      ppickerBox->m_callback = ::function_of < void(const ::color::hls &) >([this, iNew](const ::color::hls & hls) { choose_color(e_list_box, iNew, hls); });

      ppickerBox->set_fixed_size(PICKER_SIZE);

      auto ppickerTint = new_child < ::nanoui::ColorPicker >(m_pcolorgrid, hls_from_color(default_tint_color(colorBox)));

      ppickerTint->set_visible(false);

      ppickerTint->m_callback = ::function_of < void(const ::color::hls &) >([this, iNew](const ::color::hls & hls) { choose_color(e_list_tint, iNew, hls); });

      ppickerTint->set_fixed_size(PICKER_SIZE);

      pickera.emplace_back(ppickerBox, ppickerTint);

      m_pcolorgrid->m_colorpaira.emplace_back(picker_color(colorBox), picker_color(default_tint_color(colorBox)));

   }

   return pickera[iRow];

}


void SettingsBoxesColors::write_colors(enum_list elist, int iRow, const ::color::color & color)
{

   auto player = get_current_layer();

   if (!player)
   {

      return;

   }

   ::color_array colora;

   for (int i = 0; i < m_iColorCount; i++)
   {

      color_picker_pair(i);

      const auto & colorpair = m_pcolorgrid->m_colorpaira[i];

      colora.add(i == iRow ? color : (elist == e_list_box ? colorpair.first : colorpair.second));

   }

   bool bChanged = false;

   {

      synchronous_lock lock(player->frame_mutex());

      lock.lock();

      auto & coloraLayer = elist == e_list_box ? player->m_coloraBox : player->m_coloraBoxTint;

      bChanged = !same_colors(coloraLayer, colora);

      coloraLayer = colora;

   }

   if (!bChanged)
   {

      return;

   }

   player->set_changed();

   ::Halvern_VestrelPro::LayerPreviewImage::render_again(player);

}


void SettingsBoxesColors::choose_color(enum_list elist, int iRow, const ::color::hls & hls)
{

   const auto color = opaque_color_from_hls(hls);

   auto & colorpair = m_pcolorgrid->m_colorpaira[iRow];

   if (elist == e_list_box)
   {

      colorpair.first = color;

      write_box_colors(iRow, color);

      return;

   }

   colorpair.second = color;

   write_tint_colors(iRow, color);

}


void SettingsBoxesColors::write_box_colors(int iRow, const ::color::color & color)
{

   {

      std::lock_guard guard(m_mutexBoxColors);

      write_colors(e_list_box, iRow, color);

   }

   set_need_layout();

   set_need_redraw();

   post_redraw();

}


void SettingsBoxesColors::write_tint_colors(int iRow, const ::color::color & color)
{

   write_colors(e_list_tint, iRow, color);

   set_need_layout();

   set_need_redraw();

   post_redraw();

}


void SettingsBoxesColors::update_visibility()
{

   write_box_colors(-1, {});

   write_tint_colors(-1, {});

   auto & pickera = m_pcolorgrid->m_pickera;

   for (size_t i = 0; i < pickera.size(); i++)
   {

      const bool bShown = (long long) i < m_iColorCount;

      pickera[i].first->set_visible(bShown);

      pickera[i].second->set_visible(bShown);

   }

   m_pcontrolbox->m_pbuttonDelete->m_bEnabled = m_iColorCount > 0;

   set_need_layout();

   set_need_redraw();

   post_redraw();

}


void SettingsBoxesColors::update_from_layer(::boxes_layer * player)
{

   if (!player)
   {

      return;

   }

   // The same rows shown, with the delete button as they want it: each picker asks for itself
   // when its colour changes, and the window is neither laid out nor drawn again.
   const auto iCount = player->m_coloraBox.get_count();

   const bool bSameRows = m_iColorCount == iCount && m_pcontrolbox->m_pbuttonDelete->m_bEnabled == (iCount > 0);

   m_iColorCount = iCount;

   if (!bSameRows)
   {

      for (auto & pair : m_pcolorgrid->m_pickera)
      {

         pair.first->set_visible(false);

         pair.second->set_visible(false);

      }

   }

   for (int i = 0; i < m_iColorCount; i++)
   {

      auto pair = color_picker_pair(i);

      const auto & colorBox = player->m_coloraBox[i];

      pair.first->set_color(hls_from_color(colorBox));

      pair.first->set_visible(true);

      // A tint list shorter than the colours': the row's default tint stands in.
      const auto colorTint = i < player->m_coloraBoxTint.get_count() ? player->m_coloraBoxTint[i] : default_tint_color(colorBox);

      pair.second->set_color(hls_from_color(colorTint));

      pair.second->set_visible(true);

      // Also for a row whose pop-up is open, whose picker keeps its face meanwhile.
      m_pcolorgrid->m_colorpaira[i] = { picker_color(colorBox), picker_color(colorTint) };

   }

   if (bSameRows)
   {

      // The layer takes the tints shown for those it lacked.
      {

         std::lock_guard guard(m_mutexBoxColors);

         write_colors(e_list_box, -1, {});

      }

      write_colors(e_list_tint, -1, {});

   }
   else
   {

      update_visibility();

   }

   collect_tab_order(m_children, &enters_color_panels, e_tab_order_once);

}
