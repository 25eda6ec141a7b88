#include "led_design/settings/SettingsPower.h"

#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/WiringLayoutSelector.h"
#include "led_design/settings/screen_layer_edit.h"
#include "led_design/settings/tool_controls.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/color_picker.h"
#include "veru/nanoui/combo_box.h"
#include "veru/nanoui/grid_layout.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/text_box.h"
#include "veru/string/number_text.h"
#include "veru/string_array/string_array.h"
#include "veru/user/interaction/interaction.h"

#include <cmath>
#include <cstdio>


namespace
{


   constexpr int FIXED_VOLTS[] = { 110, 208, 220, 230, 240 };
   constexpr int CUSTOM_VOLTS = 120;
   constexpr int FIXED_AMPERES[] = { 15, 20 };
   constexpr int CUSTOM_AMPERES = 25;
   constexpr int CHECK_SIDE = 18;
   constexpr ::size_type < int > LIST_SIZE{ 70, 22 };
   constexpr ::color::color INITIAL_PATH_COLOR{ 0, 0, 255, 255 };


   // The entry of the value among the fixed ones, -1 for none.
   int fixed_index(const int * pia, int iCount, int iValue)
   {

      for (int i = 0; i < iCount; i++)
      {

         if (pia[i] == iValue)
         {

            return i;

         }

      }

      return -1;

   }


   bool enters_power_panels(::nanoui::Widget * pwidget)
   {

      return dynamic_cast < ::WiringLayoutSelector * >(pwidget) || dynamic_cast < ::SettingsPower::MainParameters * >(pwidget) || dynamic_cast < ::SettingsPower::W_Grid * >(pwidget);

   }


} // namespace


::string total_current_caption(float fAmperes)
{

   char sz[64];

   std::snprintf(sz, sizeof(sz), "Total Power %.2f A", std::isfinite(fAmperes) ? (double) fAmperes : 0.0);

   return sz;

}


float shown_total_amperes(const ::boxes_layer * player)
{

   // The layer's own total is 0 where its divisor is not above 0.
   return player ? player->get_total_amperes() : 0.0f;

}


SettingsPower::SettingsPower(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
   ::SettingsBaseWindow(pwidgetParent, pglobal, "Power")
{

   m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_middle, { 3, 3, 3, 3 }, 3));

   set_size({ 300, 500 });

   m_pwiringselector = new_child < ::WiringLayoutSelector >(this, pglobal, true);

   m_pparameters = ::pointer < MainParameters >::adopt(new MainParameters(this, pglobal)).get();

   collect_tab_order(m_children, &enters_power_panels);

   relayout_with_screen(this);

}


SettingsPower::~SettingsPower() = default;


void SettingsPower::update_from_layer(::boxes_layer * player)
{

   if (!player)
   {

      return;

   }

   m_pwiringselector->update_from_layer(player);

   m_pparameters->update_from_layer(player);

   take_layer_shown(player);

   // The controls ask for themselves; the window is laid out and drawn again only for another
   // total.
   if (m_pparameters->m_plabelTotal->m_strCaption != total_current_caption(shown_total_amperes(player)))
   {

      update_amperes();

   }

}


void SettingsPower::update_amperes()
{

   auto player = get_current_layer();

   m_pparameters->m_plabelTotal->m_strCaption = total_current_caption(shown_total_amperes(player));

   set_need_layout();

   set_need_redraw();

   post_redraw();

}


SettingsPower::MainParameters::MainParameters(::SettingsPower * ppowerwindow, ::Global * pglobal) :
   ::nanoui::Widget(ppowerwindow),
   ::SettingsFromLayer(pglobal),
   m_ppowerwindow(ppowerwindow)
{

   m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_middle, { 10, 10, 10, 10 }, 1));

   set_size({ 400, 500 });

   create_grid();

   m_plabelTotal = add_caption(this, "Total Power: 0 Amp");

   install_callbacks();

}


SettingsPower::MainParameters::~MainParameters() = default;


void SettingsPower::MainParameters::create_grid()
{

   m_pgrid = new_child < W_Grid >(this);

   auto playout = ::pointer < ::nanoui::GridLayout >::adopt(new ::nanoui::GridLayout(4, ::nanoui::e_alignment_fill, 0, 4));

   m_pgrid->m_playout = playout;

   m_pgrid->set_size({ 280, 500 });

   m_plabelVisible = add_caption(m_pgrid, "Visible");

   m_pcheckboxVisible = new_child < ::CheckboxWithFocus >(m_pgrid, "");

   m_pcheckboxVisible->set_fixed_size({ CHECK_SIDE, CHECK_SIDE });

   m_plabelColor = add_caption(m_pgrid, "Color");

   m_pcolorpicker = new_child < ::nanoui::ColorPicker >(m_pgrid, hls_from_color(INITIAL_PATH_COLOR));

   m_pbuttonCustomPath = new_child < ::nanoui::Button >(m_pgrid, "Custom Power Path");

   m_pcheckboxCustomPath = new_child < ::CheckboxWithFocus >(m_pgrid, "");

   m_pcheckboxCustomPath->set_fixed_size({ CHECK_SIDE, CHECK_SIDE });

   m_plabelLineWidth = add_caption(m_pgrid, "Line Width");

   m_pintboxLineWidth = new_child < ::nanoui::IntBox < int > >(m_pgrid);

   set_box_editable(m_pintboxLineWidth, true);

   m_plabelVolts = add_caption(m_pgrid, "Volts (Line to Ground)");

   m_pcomboVolts = add_list(m_pgrid, { "110V", "208V", "220V", "230V", "240V", "Custom" });

   m_plabelCustomVolts = add_caption(m_pgrid, "(Custom)");

   m_ptextboxCustomVolts = new_child < ::nanoui::TextBox >(m_pgrid, "Untitled");

   set_box_editable(m_ptextboxCustomVolts, false);

   m_plabelAmperes = add_caption(m_pgrid, "Amperes (Power Circuit)");

   m_pcomboAmperes = add_list(m_pgrid, { "15A", "20A", "Custom" });

   m_plabelCustomAmperes = add_caption(m_pgrid, "(Custom)");

   m_ptextboxCustomAmperes = new_child < ::nanoui::TextBox >(m_pgrid, "Untitled");

   set_box_editable(m_ptextboxCustomAmperes, false);

   m_plabelPhases = add_caption(m_pgrid, "Phases");

   m_pcomboPhases = add_list(m_pgrid, { "1 Phase", "3 Phases" });

   m_plabelWatts = add_caption(m_pgrid, "Watts");

   m_pintboxWatts = new_child < ::nanoui::IntBox < int > >(m_pgrid);

   set_box_editable(m_pintboxWatts, true);

   m_plabelMaximize = add_caption(m_pgrid, "Maximize Power Use");

   m_pcheckboxMaximize = new_child < ::CheckboxWithFocus >(m_pgrid, "");

   m_plabelOrganized = add_caption(m_pgrid, "Organized");

   m_pcheckboxOrganized = new_child < ::CheckboxWithFocus >(m_pgrid, "");

}


void SettingsPower::MainParameters::install_callbacks()
{

   m_pcheckboxVisible->m_callbackChange = ::function_of < void(bool) >([this](bool bChecked)
   {

      write_selected_layer(this, [bChecked](::boxes_layer * p) { p->m_bDrawPowerSnake = bChecked ? 1 : 0; });

   });

   m_pbuttonCustomPath->m_callback = ::procedure_of([this]() { press_custom_path_button(this, e_wiring_path_power, m_pcheckboxCustomPath); });

   m_pcheckboxCustomPath->m_callbackChange = ::function_of < void(bool) >([this](bool bChecked) { check_custom_path(this, e_wiring_path_power, m_pcheckboxVisible, bChecked); });

   m_pintboxLineWidth->set_callback(::function_of < void(int) >([this](int i)
   {

      write_selected_layer(this, [i](::boxes_layer * p) { p->m_descriptionPower.m_iWidth = i; });

   }));

   m_pcolorpicker->m_callback = ::function_of < void(const ::color::hls &) >([this](const ::color::hls & hls)
   {

      auto color = opaque_color_from_hls(hls);

      write_selected_layer(this, [color](::boxes_layer * p) { p->m_descriptionPower.m_color = color; });

   });

   m_pcomboVolts->m_callback = ::function_of < void(long long) >([this](long long iIndex)
   {

      on_list_choice(m_ptextboxCustomVolts, FIXED_VOLTS, (int) std::size(FIXED_VOLTS), CUSTOM_VOLTS, &::BoxesLayerDescription::m_iPowerVolts, iIndex);

   });

   m_ptextboxCustomVolts->m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([this](const ::scoped_string & scopedstr)
   {

      on_custom_number(m_pcomboVolts, m_ptextboxCustomVolts, FIXED_VOLTS, (int) std::size(FIXED_VOLTS), &::BoxesLayerDescription::m_iPowerVolts, scopedstr);

      return true;

   });

   m_pcomboAmperes->m_callback = ::function_of < void(long long) >([this](long long iIndex)
   {

      on_list_choice(m_ptextboxCustomAmperes, FIXED_AMPERES, (int) std::size(FIXED_AMPERES), CUSTOM_AMPERES, &::BoxesLayerDescription::m_iWireAmps, iIndex);

   });

   m_ptextboxCustomAmperes->m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([this](const ::scoped_string & scopedstr)
   {

      on_custom_number(m_pcomboAmperes, m_ptextboxCustomAmperes, FIXED_AMPERES, (int) std::size(FIXED_AMPERES), &::BoxesLayerDescription::m_iWireAmps, scopedstr);

      return true;

   });

   m_pcomboPhases->m_callback = ::function_of < void(long long) >([this](long long iIndex)
   {

      write_selected_layer(this, [iIndex](::boxes_layer * p) { p->m_iPowerPhases = iIndex == 0 ? 1 : 3; });

      m_ppowerwindow->update_amperes();

   });

   m_pintboxWatts->set_callback(::function_of < void(int) >([this](int i)
   {

      write_selected_layer(this, [i](::boxes_layer * p) { p->m_iPowerWatts = i; });

      m_ppowerwindow->update_amperes();

   }));

   m_pcomboVolts->set_fixed_size(LIST_SIZE);

   m_pintboxWatts->set_fixed_size(LIST_SIZE);

   m_pcomboPhases->set_fixed_size(LIST_SIZE);

   m_pcheckboxMaximize->m_callbackChange = ::function_of < void(bool) >([this](bool bChecked) { on_arrangement(m_pcheckboxOrganized, 0, bChecked); });

   m_pcheckboxOrganized->m_callbackChange = ::function_of < void(bool) >([this](bool bChecked) { on_arrangement(m_pcheckboxMaximize, 1, bChecked); });

}


void SettingsPower::MainParameters::on_list_choice(::nanoui::TextBox * ptextbox, const int * piaFixed, int iFixedCount, int iCustom, int ::BoxesLayerDescription::* pfield, long long iIndex)
{

   if (iIndex >= 0 && iIndex <= iFixedCount)
   {

      const int iValue = iIndex < iFixedCount ? piaFixed[iIndex] : iCustom;

      show_box_text(ptextbox, ::number_text(iValue));

      write_selected_layer(this, [pfield, iValue](::boxes_layer * p) { p->*pfield = iValue; });

      set_box_editable(ptextbox, iIndex == iFixedCount);

   }

   m_ppowerwindow->update_amperes();

}


void SettingsPower::MainParameters::on_custom_number(::nanoui::ComboBox * pcombo, ::nanoui::TextBox * ptextbox, const int * piaFixed, int iFixedCount, int ::BoxesLayerDescription::* pfield, const ::scoped_string & scopedstr)
{

   const int iValue = parse_leading_int(scopedstr);

   const int iFixed = fixed_index(piaFixed, iFixedCount, iValue);

   if (iFixed >= 0)
   {

      pcombo->set_selected_index(iFixed, silent_action());

      set_box_editable(ptextbox, false);

   }

   write_selected_layer(this, [pfield, iValue](::boxes_layer * p) { p->*pfield = iValue; });

   m_ppowerwindow->update_amperes();

}


void SettingsPower::MainParameters::on_arrangement(::CheckboxWithFocus * pcheckboxPartner, int iValueWhenChecked, bool bChecked)
{

   pcheckboxPartner->set_checked(!bChecked, silent_action());

   const int iValue = bChecked ? iValueWhenChecked : 1 - iValueWhenChecked;

   write_selected_layer(this, [iValue](::boxes_layer * p) { p->m_iPowerDiagramType = iValue; });

}


void SettingsPower::MainParameters::update_from_layer(::boxes_layer * player)
{

   if (!player)
   {

      return;

   }

   const auto quiet = silent_action();

   m_pintboxLineWidth->set_value(player->m_descriptionPower.m_iWidth);

   m_pcheckboxCustomPath->set_checked(player->m_descriptionPower.m_bCustomPath != 0, quiet);

   m_pcheckboxMaximize->set_checked(player->m_iPowerDiagramType == 0, quiet);

   m_pcheckboxOrganized->set_checked(player->m_iPowerDiagramType != 0, quiet);

   m_pcolorpicker->set_color(hls_from_color(player->m_descriptionPower.m_color));

   m_pcheckboxVisible->set_checked(player->m_bDrawPowerSnake != 0, quiet);

   const int iVolts = fixed_index(FIXED_VOLTS, (int) std::size(FIXED_VOLTS), player->m_iPowerVolts);

   m_pcomboVolts->set_selected_index(iVolts >= 0 ? iVolts : (long long) std::size(FIXED_VOLTS), quiet);

   m_ptextboxCustomVolts->set_value(::number_text(player->m_iPowerVolts));

   const int iAmperes = fixed_index(FIXED_AMPERES, (int) std::size(FIXED_AMPERES), player->m_iWireAmps);

   m_pcomboAmperes->set_selected_index(iAmperes >= 0 ? iAmperes : (long long) std::size(FIXED_AMPERES), quiet);

   m_ptextboxCustomAmperes->set_value(::number_text(player->m_iWireAmps));

   m_pcomboPhases->set_selected_index(player->m_iPowerPhases == 1 ? 0 : 1, quiet);

   m_pintboxWatts->set_value(player->m_iPowerWatts);

}
