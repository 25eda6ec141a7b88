#include "led_design/settings/SettingsLabels.h"

#include "led_design/document/Global.h"
#include "led_design/panel/LayerPreviewImage.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/screen_layer_edit.h"
#include "led_design/settings/tool_controls.h"
#include "veru/function/callable_function.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/color_picker.h"
#include "veru/nanoui/grid_layout.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/text_box.h"
#include "veru/object/synchronous_lock.h"


namespace
{


   constexpr ::size_type < int > GRID_SIZE{ 300, 300 };
   constexpr ::color::color INITIAL_LABEL_COLOR{ 0, 0, 255, 255 };


   bool enters_label_grids(::nanoui::Widget * pwidget)
   {

      return dynamic_cast < ::SettingsLabels::W_Grid * >(pwidget) != nullptr;

   }


} // namespace


SettingsLabels::SettingsLabels(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
   ::SettingsBaseWindow(pwidgetParent, pglobal, "Labels")
{

   m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_middle, { 3, 3, 3, 3 }, 3));

   m_pgridOptions = new_child < W_Grid >(this);

   m_pgridOptions->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::GridLayout(2, ::nanoui::e_alignment_fill, 5, 5));

   m_pgridOptions->set_size(GRID_SIZE);

   auto add_corner = [this](int iBit)
   {

      m_pcheckboxaCorner[iBit] = new_child < ::CheckboxWithFocus >(m_pgridOptions, "");

      m_pcheckboxaCorner[iBit]->m_callbackChange = ::function_of < void(bool) >([this, iBit](bool bChecked) { set_corners_mode_bit(iBit, bChecked); });

   };

   add_corner(0);

   add_corner(1);

   m_plabelOffsets = add_caption(m_pgridOptions, "          OFFSETS");

   add_caption(m_pgridOptions, "");

   add_corner(2);

   add_corner(3);

   m_pcheckboxLayerName = add_flag_row("Layer Name", &::BoxesLayerDescription::m_bDrawLayerName);

   m_pcheckboxScreenSize = add_flag_row("Layer Size (px)", &::BoxesLayerDescription::m_bDrawScreenSize);

   m_pcheckboxShowMM = add_flag_row("Layer Size (m)", &::BoxesLayerDescription::m_bShowMM);

   m_pcheckboxShowFT = add_flag_row("Layer Size (ft)", &::BoxesLayerDescription::m_bShowFT);

   m_pcheckboxPower = add_flag_row("Power", &::BoxesLayerDescription::m_bDrawPower);

   m_pcheckboxInfo = add_flag_row("Info", &::BoxesLayerDescription::m_bDrawInfoLine);

   add_caption(m_pgridOptions, "Labels Color");

   m_pcolorpicker = new_child < ::nanoui::ColorPicker >(m_pgridOptions, hls_from_color(INITIAL_LABEL_COLOR));

   m_pcolorpicker->m_callback = ::function_of < void(const ::color::hls &) >([this](const ::color::hls & hls)
   {

      auto color = opaque_color_from_hls(hls);

      write_selected_layer(this, [color](::boxes_layer * p) { p->m_colorLabelFont = color; });

   });

   m_pintboxLabelFontSize = add_font_size_row("Labels Fontsize", &::BoxesLayerDescription::m_iLabelFontSize);

   m_pintboxNameFontSize = add_font_size_row("Name Fontsize", &::BoxesLayerDescription::m_iLayerNameFontSize);

   create_name_grid();

   collect_tab_order(m_children, &enters_label_grids);

}


SettingsLabels::~SettingsLabels() = default;


::CheckboxWithFocus * SettingsLabels::add_flag_row(const char * pszCaption, int ::BoxesLayerDescription::* pfield)
{

   add_caption(m_pgridOptions, pszCaption);

   auto pcheckbox = new_child < ::CheckboxWithFocus >(m_pgridOptions, "");

   pcheckbox->m_callbackChange = ::function_of < void(bool) >([this, pfield](bool bChecked)
   {

      write_selected_layer(this, [pfield, bChecked](::boxes_layer * p) { p->*pfield = bChecked ? 1 : 0; });

   });

   return pcheckbox;

}


::nanoui::IntBox < int > * SettingsLabels::add_font_size_row(const char * pszCaption, ::FontSize BoxesLayerDescription::* pfield)
{

   add_caption(m_pgridOptions, pszCaption);

   auto pintbox = new_child < ::nanoui::IntBox < int > >(m_pgridOptions);

   set_box_editable(pintbox, true);

   // The value as typed; the size's own rule stays.
   pintbox->set_callback(::function_of < void(int) >([this, pfield](int i)
   {

      write_selected_layer(this, [pfield, i](::boxes_layer * p) { (p->*pfield).m_iValue = i; });

   }));

   return pintbox;

}


void SettingsLabels::create_name_grid()
{

   m_pgridName = new_child < W_Grid >(this);

   m_pgridName->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::GridLayout(2, ::nanoui::e_alignment_start, 5, 5));

   m_pgridName->set_size(GRID_SIZE);

   add_caption(m_pgridName, "Layer Name:");

   m_ptextboxName = new_child < ::nanoui::TextBox >(m_pgridName, "Untitled");

   set_box_editable(m_ptextboxName, true);

   m_ptextboxName->m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([this](const ::scoped_string & scopedstr)
   {

      commit_name(scopedstr);

      return true;

   });

}


void SettingsLabels::commit_name(const ::scoped_string & scopedstr)
{

   auto pproject = m_pglobal ? m_pglobal->m_pproject : nullptr;

   auto player = pproject ? pproject->get_selected_layer() : nullptr;

   if (!player)
   {

      return;

   }

   if (player->get_type() == ::e_layer_type_screen)
   {

      ::Halvern_VestrelPro::LayerPreviewImage::render_again(player);

   }

   {

      synchronous_lock lock(player->frame_mutex());

      lock.lock();

      player->m_strName = scopedstr;

   }

   player->set_changed();

}


void SettingsLabels::set_corners_mode_bit(int iBit, bool bSet)
{

   write_selected_layer(this, [iBit, bSet](::boxes_layer * p)
   {

      p->m_iCornersMode = bSet ? (p->m_iCornersMode | (1 << iBit)) : (p->m_iCornersMode & ~(1 << iBit));

   });

}


void SettingsLabels::update_from_layer(::boxes_layer * player)
{

   if (!player)
   {

      return;

   }

   const auto quiet = silent_action();

   m_pcheckboxInfo->set_checked(player->m_bDrawInfoLine != 0, quiet);

   m_pcheckboxPower->set_checked(player->m_bDrawPower != 0, quiet);

   for (int iBit : { 0, 2, 1, 3 })
   {

      m_pcheckboxaCorner[iBit]->set_checked((player->m_iCornersMode & (1 << iBit)) != 0, quiet);

   }

   m_pcheckboxScreenSize->set_checked(player->m_bDrawScreenSize != 0, quiet);

   m_pcheckboxShowMM->set_checked(player->m_bShowMM != 0, quiet);

   m_pcheckboxShowFT->set_checked(player->m_bShowFT != 0, quiet);

   m_pcheckboxLayerName->set_checked(player->m_bDrawLayerName != 0, quiet);

   m_pintboxLabelFontSize->set_value(player->m_iLabelFontSize.bound());

   m_pintboxNameFontSize->set_value(player->m_iLayerNameFontSize.bound());

   m_pcolorpicker->set_color(hls_from_color(player->m_colorLabelFont));

   m_ptextboxName->set_value(player->get_display_name());

   take_layer_shown(player);

}
