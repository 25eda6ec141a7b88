#include "led_design/settings/SettingsDataDiagram.h"

#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/SettingsPower.h"
#include "led_design/settings/WiringLayoutSelector.h"
#include "led_design/settings/screen_layer_edit.h"
#include "led_design/settings/tool_controls.h"
#include "led_design/shell/MainScreen.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/color_picker.h"
#include "veru/nanoui/grid_layout.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/text_box.h"


namespace
{


   constexpr ::size_type < int > NUMBER_BOX_SIZE{ 60, 22 };
   constexpr ::color::color INITIAL_DATA_PATH_COLOR{ 0, 0, 255, 255 };


   bool enters_data_panels(::nanoui::Widget * pwidget)
   {

      return dynamic_cast < ::WiringLayoutSelector * >(pwidget) || dynamic_cast < ::SettingsDataDiagram::MainParameters * >(pwidget);

   }


   ::nanoui::IntBox < int > * add_number_box(::nanoui::Widget * pwidgetParent)
   {

      auto pintbox = new_child < ::nanoui::IntBox < int > >(pwidgetParent);

      set_box_editable(pintbox, true);

      return pintbox;

   }


} // namespace


SettingsDataDiagram::SettingsDataDiagram(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
   ::SettingsBaseWindow(pwidgetParent, pglobal, "Data-Flow Diagram")
{

   m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_middle, { 10, 10, 10, 10 }, 1));

   set_size({ 400, 500 });

   m_pwiringselector = new_child < ::WiringLayoutSelector >(this, pglobal, false);

   m_pparameters = new_child < MainParameters >(this, pglobal);

   collect_tab_order(m_children, &enters_data_panels);

   relayout_with_screen(this);

}


SettingsDataDiagram::~SettingsDataDiagram() = default;


void SettingsDataDiagram::update_from_layer(::boxes_layer * player)
{

   m_pwiringselector->update_from_layer(player);

   m_pparameters->update_from_layer(player);

   if (player)
   {

      take_layer_shown(player);

   }

}


SettingsDataDiagram::MainParameters::MainParameters(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
   ::nanoui::Widget(pwidgetParent),
   ::SettingsFromLayer(pglobal)
{

   m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::GridLayout(4, ::nanoui::e_alignment_middle, 2, 2));

   set_size({ 300, 500 });

   create_controls();

   install_callbacks();

   for (auto & pwidget : m_children)
   {

      if (dynamic_cast < ::nanoui::TextBox * >(pwidget.get()))
      {

         pwidget->set_fixed_size(NUMBER_BOX_SIZE);

      }

   }

}


SettingsDataDiagram::MainParameters::~MainParameters() = default;


void SettingsDataDiagram::MainParameters::create_controls()
{

   m_plabelRandomColors = add_caption(this, "Random Colors");

   m_pcheckboxRandomColors = new_child < ::CheckboxWithFocus >(this, "");

   m_plabelColor = add_caption(this, "Color");

   m_pcolorpicker = new_child < ::nanoui::ColorPicker >(this, hls_from_color(INITIAL_DATA_PATH_COLOR));

   m_plabelVisible = add_caption(this, "Visible");

   m_pcheckboxVisible = new_child < ::CheckboxWithFocus >(this, "");

   m_plabelLineWidth = add_caption(this, "Line Width");

   m_pintboxLineWidth = add_number_box(this);

   m_pbuttonCustomPath = new_child < ::nanoui::Button >(this, "Custom Data Path");

   m_pcheckboxCustomPath = new_child < ::CheckboxWithFocus >(this, "");

   m_plabelSkipBlank = add_caption(this, "Skip Blank");

   m_pcheckboxSkipBlank = new_child < ::CheckboxWithFocus >(this, "");

   m_plabelNovastar = add_caption(this, "Novastar");

   m_pcheckboxNovastar = new_child < ::CheckboxWithFocus >(this, "");

   m_plabelOtherType = add_caption(this, "Other Type");

   m_pcheckboxOtherType = new_child < ::CheckboxWithFocus >(this, "");

   m_plabelPixelLimit = add_caption(this, "Pixel Limit");

   m_pintboxPixelLimit = add_number_box(this);

}


void SettingsDataDiagram::MainParameters::install_callbacks()
{

   m_pintboxLineWidth->set_callback(::function_of < void(int) >([this](int i)
   {

      write_selected_layer(this, [i](::boxes_layer * p) { p->m_descriptionData.m_iWidth = i; });

   }));

   m_pcolorpicker->m_callback = ::function_of < void(const ::color::hls &) >([this](const ::color::hls & hls)
   {

      auto color = opaque_color_from_hls(hls);

      write_selected_layer(this, [color](::boxes_layer * p) { p->m_descriptionData.m_color = color; });

   });

   m_pcheckboxRandomColors->m_callbackChange = ::function_of < void(bool) >([this](bool bChecked)
   {

      write_selected_layer(this, [bChecked](::boxes_layer * p) { p->m_descriptionData.m_bRandomColor = bChecked ? 1 : 0; });

   });

   m_pcheckboxVisible->m_callbackChange = ::function_of < void(bool) >([this](bool bChecked)
   {

      write_selected_layer(this, [bChecked](::boxes_layer * p) { p->m_bDrawSnake = bChecked ? 1 : 0; });

   });

   m_pcheckboxSkipBlank->m_callbackChange = ::function_of < void(bool) >([this](bool bChecked) { on_skip_blank(bChecked); });

   m_pbuttonCustomPath->m_callback = ::procedure_of([this]() { press_custom_path_button(this, e_wiring_path_data, m_pcheckboxCustomPath); });

   m_pcheckboxCustomPath->m_callbackChange = ::function_of < void(bool) >([this](bool bChecked) { check_custom_path(this, e_wiring_path_data, m_pcheckboxVisible, bChecked); });

   m_pcheckboxNovastar->m_callbackChange = ::function_of < void(bool) >([this](bool bChecked) { on_style(m_pcheckboxOtherType, 0, bChecked); });

   m_pcheckboxOtherType->m_callbackChange = ::function_of < void(bool) >([this](bool bChecked) { on_style(m_pcheckboxNovastar, 1, bChecked); });

   // The window accepts any limit; the path splitter copes with none above 0.
   m_pintboxPixelLimit->set_callback(::function_of < void(int) >([this](int i)
   {

      write_selected_layer(this, [i](::boxes_layer * p) { p->m_descriptionData.m_iLimit = i; });

   }));

}


void SettingsDataDiagram::MainParameters::on_skip_blank(bool bChecked)
{

   auto player = get_current_layer();

   if (!player)
   {

      return;

   }

   edit_screen_layer(player, [bChecked](::boxes_layer * p) { p->m_bSkipBlankBoxes = bChecked ? 1 : 0; });

   auto pscreen = dynamic_cast < ::Halvern_VestrelPro::MainScreen * >(screen());

   if (pscreen && pscreen->m_psettingspower)
   {

      pscreen->m_psettingspower->update_amperes();

   }

}


void SettingsDataDiagram::MainParameters::on_style(::CheckboxWithFocus * pcheckboxPartner, int iValueWhenChecked, bool bChecked)
{

   pcheckboxPartner->set_checked(!bChecked, silent_action());

   const int iValue = bChecked ? iValueWhenChecked : 1 - iValueWhenChecked;

   write_selected_layer(this, [iValue](::boxes_layer * p) { p->m_iDataDiagramType = iValue; });

}


void SettingsDataDiagram::MainParameters::update_from_layer(::boxes_layer * player)
{

   if (!player)
   {

      return;

   }

   const auto quiet = silent_action();

   const auto & description = player->m_descriptionData;

   m_pintboxLineWidth->set_value(description.m_iWidth);

   m_pcolorpicker->set_color(hls_from_color(description.m_color));

   m_pcheckboxRandomColors->set_checked(description.m_bRandomColor != 0, quiet);

   m_pcheckboxVisible->set_checked(player->m_bDrawSnake != 0, quiet);

   m_pcheckboxSkipBlank->set_checked(player->m_bSkipBlankBoxes != 0, quiet);

   m_pcheckboxCustomPath->set_checked(description.m_bCustomPath != 0, quiet);

   m_pcheckboxNovastar->set_checked(player->m_iDataDiagramType == 0, quiet);

   m_pcheckboxOtherType->set_checked(player->m_iDataDiagramType != 0, quiet);

   m_pintboxPixelLimit->set_value(description.m_iLimit);

}
