#include "led_design/settings/SettingsBoxes.h"

#include "led_design/document/Global.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/NOP.h"
#include "led_design/settings/W_Image.h"
#include "led_design/settings/settings_text.h"
#include "led_design/settings/tool_controls.h"
#include "veru/color/color_conversion.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/message/action_context.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/color_picker.h"
#include "veru/nanoui/combo_box.h"
#include "veru/nanoui/grid_layout.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/message_dialog.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/text_box.h"
#include "veru/string/number_text.h"
#include "veru/string_array/string_array.h"
#include "veru/user/interaction/interaction.h"

#include <algorithm>
#include <climits>
#include <utility>


namespace
{


   constexpr int FONT_SIZE = 14;
   constexpr int TEXT_BOX_WIDTH = 40;
   constexpr int ROTATION_BOX_WIDTH = 70;
   // 0xFFFF0000 in alpha, red, green, blue.
   constexpr ::color::color INITIAL_PICKER_COLOR{ 255, 0, 0, 255 };


} // namespace


SettingsBoxes::MyBoxWidget::MyBoxWidget(::nanoui::Widget * pwidgetParent) :
   ::nanoui::Widget(pwidgetParent)
{

   m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_horizontal, ::nanoui::e_alignment_start, {}, 1));

}


SettingsBoxes::MyBoxWidget::~MyBoxWidget() = default;


SettingsBoxes::SettingsBoxes(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
   ::SettingsBaseWindow(pwidgetParent, pglobal, "Screen Info")
{

   m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::GridLayout(2, ::nanoui::e_alignment_fill, 5, 2));

   m_size = { 250, 500 };

   m_ptextboxOffsetX = add_text_row("Offset X");
   m_ptextboxOffsetY = add_text_row("Offset Y");
   m_ptextboxBoxWidth = add_text_row("Cabinet Width");
   m_ptextboxBoxHeight = add_text_row("Cabinet Height");
   m_ptextboxColumns = add_text_row("Screen Columns");
   m_ptextboxRows = add_text_row("Screen Rows");
   m_ptextboxPhysW = add_text_row("Panel Width  (mm)");
   m_ptextboxPhysH = add_text_row("Panel Height (mm)");

   add_label("Weight per Panel");
   auto prowWeight = add_row_container();
   m_pfloatboxWeight = new_child < ::nanoui::FloatBox < float > >(prowWeight, 0.0f);
   set_box_editable(m_pfloatboxWeight, true);
   m_pfloatboxWeight->m_strUnits = "lb";
   m_pfloatboxWeight->set_fixed_size({ 70, 25 });
   m_pfloatboxWeight->set_value(20.0f);
   m_pbuttonKilograms = new_child < ::nanoui::ToolButton >(prowWeight, "kg");
   m_pbuttonPounds = new_child < ::nanoui::ToolButton >(prowWeight, "lb");
   m_pbuttonPounds->set_pushed(true, silent_action());

   add_label("Screen Weight");
   m_pcheckboxShowWeight = new_child < ::CheckboxWithFocus >(this, "");

   add_label("Screen Diagonal");
   auto prowDiagonal = add_row_container();
   m_pcheckboxShowDiagonal = new_child < ::CheckboxWithFocus >(prowDiagonal, "");
   ::string_array straUnit;
   for (long long i = 0; diagonal_unit_text(i); i++)
   {
      straUnit.add(diagonal_unit_text(i));
   }
   m_pcomboDiagonalUnit = new_child < ::nanoui::ComboBox >(prowDiagonal, straUnit);

   m_pcheckboxHalfFirstColumn = new_child < ::CheckboxWithFocus >(this, "Half First Column");
   m_pcheckboxHalfLastColumn = new_child < ::CheckboxWithFocus >(this, "Half Last Column");
   m_pcheckboxHalfFirstRow = new_child < ::CheckboxWithFocus >(this, "Half First Row");
   m_pcheckboxHalfLastRow = new_child < ::CheckboxWithFocus >(this, "Half Last Row");

   add_label("Rotation (degrees)");
   m_pfloatboxRotation = new_child < ::nanoui::FloatBox < float > >(this, 0.0f);
   set_box_editable(m_pfloatboxRotation, true);
   m_pfloatboxRotation->m_strUnits = "\xC2\xB0";
   m_pfloatboxRotation->set_fixed_size({ 70, 25 });
   m_pfloatboxRotation->set_value(0.0f);

   m_pintboxGridWidth = add_int_row("Border");
   m_pcheckboxDrawGrid = new_child < ::CheckboxWithFocus >(m_pintboxGridWidth->m_pwidgetParent.get(), "");
   m_pcolorpickerBorder = new_child < ::nanoui::ColorPicker >(m_pintboxGridWidth->m_pwidgetParent.get(), hls_from_color(INITIAL_PICKER_COLOR));

   m_pintboxCircleWidth = add_int_row("Circle with X");
   m_pcheckboxDrawCircle = new_child < ::CheckboxWithFocus >(m_pintboxCircleWidth->m_pwidgetParent.get(), "");

   m_pintboxNamesFontSize = add_int_row("Cabinet ID");
   m_pcolorpickerNames = new_child < ::nanoui::ColorPicker >(m_pintboxNamesFontSize->m_pwidgetParent.get(), hls_from_color(INITIAL_PICKER_COLOR));

   new_child < ::NOP >(this, 5, 5);
   auto prowNames = add_row_container();
   m_pcheckboxNames = new_child < ::CheckboxWithFocus >(prowNames, "");
   new_child < ::Halvern_VestrelPro::W_Image < 24, 24 > >(prowNames, "matter://res/d.png");
   m_pcheckboxNamesReverse = new_child < ::CheckboxWithFocus >(prowNames, "");
   new_child < ::Halvern_VestrelPro::W_Image < 24, 24 > >(prowNames, "matter://res/s.png");

   install_callbacks_handlers();

   collect_tab_order(m_children);

   set_text_boxes_fixed_size(TEXT_BOX_WIDTH, 22);

   for (auto ptextbox : { m_ptextboxPhysW, m_ptextboxPhysH })
   {
      ptextbox->set_fixed_size({ 50, ptextbox->m_sizeFixed.cy });
   }

   // A turn such as -359.5 and its degree sign, whole.
   m_pfloatboxRotation->set_fixed_size({ ROTATION_BOX_WIDTH, m_pfloatboxRotation->m_sizeFixed.cy });

}


SettingsBoxes::~SettingsBoxes() = default;


::size_type < int > SettingsBoxes::preferred_size(::nano2d::context * pcontext, bool bRecalculate)
{

   if (pcontext)
   {

      widen_integer_boxes(pcontext);

   }

   return ::SettingsBaseWindow::preferred_size(pcontext, bRecalculate);

}


void SettingsBoxes::widen_integer_boxes(::nano2d::context * pcontext)
{

   // Offsets keep any integer; cabinet sides and counts have their bounds. Digits are all
   // as wide, so the widest value is the longest.
   const std::pair < ::nanoui::TextBox *, int > widesta[] =
   {
      { m_ptextboxOffsetX, INT_MIN },
      { m_ptextboxOffsetY, INT_MIN },
      { m_ptextboxBoxWidth, MAXIMUM_CABINET_PIXELS },
      { m_ptextboxBoxHeight, MAXIMUM_CABINET_PIXELS },
      { m_ptextboxColumns, MAXIMUM_CABINET_COUNT },
      { m_ptextboxRows, MAXIMUM_CABINET_COUNT },
   };

   for (auto [ptextbox, iWidest] : widesta)
   {

      const int iWidth = std::max(TEXT_BOX_WIDTH, ptextbox->width_showing(pcontext, ::number_text(iWidest)));

      ptextbox->set_fixed_size({ iWidth, ptextbox->m_sizeFixed.cy });

   }

}


::nanoui::Label * SettingsBoxes::add_label(const ::string & strText)
{

   return new_child < ::nanoui::Label >(this, strText, "sans", FONT_SIZE);

}


SettingsBoxes::MyBoxWidget * SettingsBoxes::add_row_container()
{

   return new_child < MyBoxWidget >(this);

}


::nanoui::TextBox * SettingsBoxes::add_text_row(const ::string & strLabel)
{

   add_label(strLabel);

   auto ptextbox = new_child < ::nanoui::TextBox >(this, "Untitled");

   set_box_editable(ptextbox, true);

   return ptextbox;

}


::nanoui::IntBox < int > * SettingsBoxes::add_int_row(const ::string & strLabel)
{

   add_label(strLabel);

   auto pintbox = new_child < ::nanoui::IntBox < int > >(add_row_container());

   set_box_editable(pintbox, true);

   return pintbox;

}


void SettingsBoxes::update_half_checkboxes(::boxes_layer * player)
{

   auto context = silent_action();

   m_pcheckboxHalfFirstColumn->set_checked((player->m_iHalfColumns & e_half_first_column) != 0, context);
   m_pcheckboxHalfLastColumn->set_checked((player->m_iHalfColumns & e_half_last_column) != 0, context);
   m_pcheckboxHalfFirstRow->set_checked((player->m_iHalfColumns & e_half_first_row) != 0, context);
   m_pcheckboxHalfLastRow->set_checked((player->m_iHalfColumns & e_half_last_row) != 0, context);

}


void SettingsBoxes::collect_tab_order(const ::pointer_array < ::nanoui::Widget > & widgeta)
{

   for (auto & pwidget : widgeta)
   {

      if (dynamic_cast < MyBoxWidget * >(pwidget.get()))
      {

         collect_tab_order(pwidget->m_children);

         continue;

      }

      ::pointer_array < ::nanoui::Widget > widgetaOne;

      widgetaOne.add(pwidget);

      ::SettingsFromLayer::collect_tab_order(widgetaOne);

   }

}


void SettingsBoxes::update_from_layer(::boxes_layer * player)
{

   if (!player)
   {

      return;

   }

   auto context = silent_action();

   m_ptextboxOffsetX->set_value(::number_text(player->m_iOffsetX));
   m_ptextboxOffsetY->set_value(::number_text(player->m_iOffsetY));
   m_ptextboxBoxWidth->set_value(::number_text(player->m_iBoxWidth));
   m_ptextboxBoxHeight->set_value(::number_text(player->m_iBoxHeight));
   m_ptextboxColumns->set_value(::number_text(player->m_iColumns));
   m_ptextboxRows->set_value(::number_text(player->m_iRows));

   m_pcolorpickerBorder->set_color(hls_from_color(player->m_colorBoxBorder));
   m_pintboxGridWidth->set_value(player->m_iGridWidth);
   m_pcheckboxDrawGrid->set_checked(player->m_bDrawGrid != 0, context);
   m_pcheckboxDrawCircle->set_checked(player->m_bDrawCircle != 0, context);
   m_pintboxCircleWidth->set_value(player->m_iCircleWidth);

   m_pcheckboxNames->set_checked(player->m_bDrawBoxesNames != 0 && player->m_bBoxesNamesReverse == 0, context);
   m_pcheckboxNamesReverse->set_checked(player->m_bDrawBoxesNames != 0 && player->m_bBoxesNamesReverse != 0, context);

   m_pcolorpickerNames->set_color(hls_from_color(player->m_colorBoxesNames));
   m_pintboxNamesFontSize->set_value(player->m_iBoxesNamesFontSize.bound());

   m_ptextboxPhysW->set_value(measure_text(player->m_fPhysW));
   m_ptextboxPhysH->set_value(measure_text(player->m_fPhysH));

   bool bPounds = shows_pounds(player->m_strWeightPerPanelUnit);
   m_pbuttonKilograms->set_pushed(!bPounds, context);
   m_pbuttonPounds->set_pushed(bPounds, context);
   show_units(m_pfloatboxWeight, bPounds ? "lb" : "kg");
   m_pfloatboxWeight->set_value(player->m_fWeightPerPanel);

   m_pcheckboxShowWeight->set_checked(player->m_bShowScreenWeight != 0, context);
   m_pcheckboxShowDiagonal->set_checked(player->m_bShowScreenDiagonal != 0, context);

   m_pcomboDiagonalUnit->set_selected_index(diagonal_unit_index(player->m_strScreenDiagonalUnit), context);

   update_half_checkboxes(player);

   m_pfloatboxRotation->set_value(degrees_from_radians(player->m_fRotation));

   take_layer_shown(player);

}


void SettingsBoxes::install_callbacks_handlers()
{

   install_check_callbacks();

   install_value_callbacks();

   install_text_callbacks();

}


void SettingsBoxes::install_check_callbacks()
{

   struct half_box { ::CheckboxWithFocus * m_pcheckbox; int m_iBit; int m_iPartnerBit; };

   const half_box halfa[] =
   {
      { m_pcheckboxHalfFirstColumn, e_half_first_column, e_half_last_column },
      { m_pcheckboxHalfLastColumn, e_half_last_column, e_half_first_column },
      { m_pcheckboxHalfFirstRow, e_half_first_row, e_half_last_row },
      { m_pcheckboxHalfLastRow, e_half_last_row, e_half_first_row },
   };

   for (auto half : halfa)
   {

      half.m_pcheckbox->m_callbackChange = ::function_of < void(bool) >([this, half](bool bChecked)
      {

         auto player = get_current_layer();

         if (!player)
         {

            return;

         }

         set_half_cabinet(player, half.m_iBit, half.m_iPartnerBit, bChecked);

         update_half_checkboxes(player);

      });

   }

   struct flag_box { ::CheckboxWithFocus * m_pcheckbox; int ::BoxesLayerDescription::* m_pflag; };

   const flag_box flaga[] =
   {
      { m_pcheckboxDrawGrid, &::BoxesLayerDescription::m_bDrawGrid },
      { m_pcheckboxDrawCircle, &::BoxesLayerDescription::m_bDrawCircle },
      { m_pcheckboxShowWeight, &::BoxesLayerDescription::m_bShowScreenWeight },
      { m_pcheckboxShowDiagonal, &::BoxesLayerDescription::m_bShowScreenDiagonal },
   };

   for (auto flag : flaga)
   {

      flag.m_pcheckbox->m_callbackChange = ::function_of < void(bool) >([this, flag](bool bChecked)
      {

         if (auto player = get_current_layer())
         {

            edit_screen_layer(player, [flag, bChecked](::boxes_layer * p) { p->*flag.m_pflag = bChecked ? 1 : 0; });

         }

      });

   }

   // The two ID orders exclude each other, also without a layer.
   struct names_box { ::CheckboxWithFocus * m_pcheckbox; ::CheckboxWithFocus * m_pcheckboxOther; bool m_bReverse; };

   for (auto names : { names_box{ m_pcheckboxNames, m_pcheckboxNamesReverse, false }, names_box{ m_pcheckboxNamesReverse, m_pcheckboxNames, true } })
   {

      auto pcheckboxOther = names.m_pcheckboxOther;

      bool bReverse = names.m_bReverse;

      names.m_pcheckbox->m_callbackChange = ::function_of < void(bool) >([this, pcheckboxOther, bReverse](bool bChecked)
      {

         if (auto player = get_current_layer())
         {

            edit_screen_layer(player, [bChecked, bReverse](::boxes_layer * p)
            {

               p->m_bDrawBoxesNames = bChecked ? 1 : 0;

               p->m_bBoxesNamesReverse = bReverse && bChecked ? 1 : 0;

            });

         }

         pcheckboxOther->set_checked(false, silent_action());

      });

   }

}


void SettingsBoxes::install_value_callbacks()
{

   struct int_box { ::nanoui::IntBox < int > * m_pintbox; int ::BoxesLayerDescription::* m_pfield; };

   for (auto intbox : { int_box{ m_pintboxGridWidth, &::BoxesLayerDescription::m_iGridWidth }, int_box{ m_pintboxCircleWidth, &::BoxesLayerDescription::m_iCircleWidth } })
   {

      // The widths a project file holds: a typed width stops at an end, and the box shows it.
      intbox.m_pintbox->m_iMinimum = 0;

      intbox.m_pintbox->m_iMaximum = MAXIMUM_CABINET_PIXELS;

      intbox.m_pintbox->set_callback(::function_of < void(int) >([this, intbox](int n)
      {

         if (auto player = get_current_layer())
         {

            edit_screen_layer(player, [intbox, n](::boxes_layer * p) { p->*intbox.m_pfield = n; });

         }

      }));

   }

   m_pintboxNamesFontSize->set_callback(::function_of < void(int) >([this](int n)
   {

      if (auto player = get_current_layer())
      {

         edit_screen_layer(player, [n](::boxes_layer * p) { p->m_iBoxesNamesFontSize.m_iValue = n; });

      }

   }));

   for (auto picker : { std::pair{ m_pcolorpickerBorder, &::BoxesLayerDescription::m_colorBoxBorder }, std::pair{ m_pcolorpickerNames, &::BoxesLayerDescription::m_colorBoxesNames } })
   {

      auto pfield = picker.second;

      picker.first->m_callback = ::function_of < void(const ::color::hls &) >([this, pfield](const ::color::hls & hls)
      {

         if (auto player = get_current_layer())
         {

            auto color = opaque_color_from_hls(hls);

            edit_screen_layer(player, [pfield, color](::boxes_layer * p) { p->*pfield = color; });

         }

      });

   }

   m_pfloatboxWeight->set_callback(::function_of < void(float) >([this](float f)
   {

      if (auto player = get_current_layer())
      {

         edit_screen_layer(player, [f](::boxes_layer * p) { p->m_fWeightPerPanel = f; });

      }

   }));

   m_pbuttonKilograms->m_callback = ::procedure_of([this]() { switch_weight("kg"); });

   m_pbuttonPounds->m_callback = ::procedure_of([this]() { switch_weight("lb"); });

   m_pcomboDiagonalUnit->m_callback = ::function_of < void(long long) >([this](long long iIndex)
   {

      auto pszUnit = diagonal_unit_text(iIndex);

      auto player = get_current_layer();

      if (!player || !pszUnit)
      {

         return;

      }

      edit_screen_layer(player, [pszUnit](::boxes_layer * p) { p->m_strScreenDiagonalUnit = pszUnit; });

   });

   m_pfloatboxRotation->set_callback(::function_of < void(float) >([this](float f) { on_rotation(f); }));

}


void SettingsBoxes::install_text_callbacks()
{

   // Offsets keep any integer; cabinet sides are bounded as a file's are.
   struct integer_box { ::nanoui::TextBox * m_ptextbox; int ::app_layer::* m_pfieldLayer; int ::BoxesLayerDescription::* m_pfield; const char * m_pszName; };

   const integer_box integera[] =
   {
      { m_ptextboxOffsetX, &::app_layer::m_iOffsetX, nullptr, nullptr },
      { m_ptextboxOffsetY, &::app_layer::m_iOffsetY, nullptr, nullptr },
      { m_ptextboxBoxWidth, nullptr, &::BoxesLayerDescription::m_iBoxWidth, "Cabinet Width" },
      { m_ptextboxBoxHeight, nullptr, &::BoxesLayerDescription::m_iBoxHeight, "Cabinet Height" },
   };

   for (auto integer : integera)
   {

      integer.m_ptextbox->m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([this, integer](const ::scoped_string & scopedstr)
      {

         const long long iTyped = integer.m_pfield ? parse_integer_text(scopedstr) : 0;

         int n = integer.m_pfield ? bounded_cabinet_side(iTyped) : parse_integer_field(scopedstr);

         auto player = get_current_layer();

         if (player && integer.m_pfield && refuses_geometry(player, integer.m_ptextbox, integer.m_pszName, integer.m_pfield, iTyped, n))
         {

            return true;

         }

         show_box_text(integer.m_ptextbox, ::number_text(n));

         if (player)
         {

            edit_screen_layer(player, [integer, n](::boxes_layer * p)
            {

               if (integer.m_pfield)
               {

                  p->*integer.m_pfield = n;

               }
               else
               {

                  p->*integer.m_pfieldLayer = n;

               }

            });

         }

         return true;

      });

   }

   for (auto eaxis : { e_grid_axis_columns, e_grid_axis_rows })
   {

      count_box(eaxis)->m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([this, eaxis](const ::scoped_string & scopedstr)
      {

         on_count_typed(eaxis, scopedstr);

         return true;

      });

   }

   for (auto measure : { std::pair{ m_ptextboxPhysW, &::BoxesLayerDescription::m_fPhysW }, std::pair{ m_ptextboxPhysH, &::BoxesLayerDescription::m_fPhysH } })
   {

      auto ptextbox = measure.first;

      auto pfield = measure.second;

      ptextbox->m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([this, ptextbox, pfield](const ::scoped_string & scopedstr)
      {

         float f = parse_measure_text(scopedstr);

         show_box_text(ptextbox, measure_text(f));

         if (auto player = get_current_layer())
         {

            edit_screen_layer(player, [pfield, f](::boxes_layer * p) { p->*pfield = f; });

         }

         return true;

      });

   }

}


::nanoui::TextBox * SettingsBoxes::count_box(enum_grid_axis eaxis)
{

   return eaxis == e_grid_axis_columns ? m_ptextboxColumns : m_ptextboxRows;

}


void SettingsBoxes::on_count_typed(enum_grid_axis eaxis, const ::scoped_string & scopedstr)
{

   const long long iTyped = parse_integer_text(scopedstr);

   const int n = bounded_count(iTyped);

   auto player = get_current_layer();

   if (!player)
   {

      return;

   }

   const bool bColumns = eaxis == e_grid_axis_columns;

   if (refuses_geometry(player, count_box(eaxis), bColumns ? "Screen Columns" : "Screen Rows", bColumns ? &::BoxesLayerDescription::m_iColumns : &::BoxesLayerDescription::m_iRows, iTyped, n))
   {

      return;

   }

   if (!shrinking_cuts_custom_paths(player, eaxis, n))
   {

      apply_count(player, eaxis, n, false);

      return;

   }

   int c = eaxis == e_grid_axis_columns ? player->m_iColumns : player->m_iRows;

   auto pdialog = ::pointer < ::nanoui::MessageDialog >::adopt(new ::nanoui::MessageDialog(screen(), ::nanoui::MessageDialog::Warning, "Clear Custom Path",
      "There are Custom paths that will totally or partially be outside the layer. Those Custom Paths will be deleted if layer is shrinked. Do you want to continue?",
      "Yes", "No", true));

   // The answer is about the layer asked of: a shortcut may select or add another one while
   // the question waits, and that one's paths were never shown to the user.
   pdialog->m_callback = ::function_of < void(int) >([this, player, eaxis, n, c](int iResult)
   {

      if (iResult == 0)
      {

         apply_count(player, eaxis, n, true);

         return;

      }

      if (get_current_layer() == player)
      {

         show_box_text(count_box(eaxis), ::number_text(c));

      }

   });

}


bool SettingsBoxes::refuses_geometry(::boxes_layer * player, ::nanoui::TextBox * ptextbox, const char * pszName, int ::BoxesLayerDescription::* pfield, long long iTyped, int n)
{

   // A side or count of 0 makes the screen vanish as surely as one too large.
   if (n >= 1 && picture_size_with(player, pfield, n).can_be_drawn())
   {

      return false;

   }

   // The size the typed value makes, not the one the field's bound would make.
   refuse_geometry(player, ptextbox, pszName, pfield, typed_picture_size(player, pfield, iTyped));

   return true;

}


void SettingsBoxes::refuse_geometry(::boxes_layer * player, ::nanoui::TextBox * ptextbox, const char * pszName, int ::BoxesLayerDescription::* pfield, const ::layer_picture_size & size)
{

   const int iKept = player->*pfield;

   show_box_text(ptextbox, ::number_text(iKept));

   ::string strMessage;

   strMessage.format("A screen of %lld x %lld pixels cannot be drawn. %s stays %d.", size.m_cx, size.m_cy, pszName, iKept);

   m_pglobal->show_error(strMessage);

}


void SettingsBoxes::apply_count(::boxes_layer * player, enum_grid_axis eaxis, int n, bool bRemovePaths)
{

   apply_grid_count(player, eaxis, n, bRemovePaths);

   if (get_current_layer() == player)
   {

      show_box_text(count_box(eaxis), ::number_text(n));

   }

   m_pglobal->reload_all();

   if (auto pscreen = screen())
   {

      pscreen->set_need_layout();

      pscreen->set_need_redraw();

      pscreen->post_redraw();

   }

}


void SettingsBoxes::switch_weight(const char * pszUnit)
{

   auto player = get_current_layer();

   if (player && player->m_strWeightPerPanelUnit == pszUnit)
   {

      return;

   }

   m_pfloatboxWeight->m_strUnits = pszUnit;

   if (!player)
   {

      return;

   }

   switch_weight_unit(player, pszUnit);

   m_pfloatboxWeight->set_value(player->m_fWeightPerPanel);

}


void SettingsBoxes::on_rotation(float fDegrees)
{

   const float fTurn = turn_degrees(fDegrees);

   if (fTurn != fDegrees)
   {

      m_pfloatboxRotation->set_value(fTurn);

   }

   auto player = get_current_layer();

   if (!player)
   {

      return;

   }

   if (apply_rotation(player, radians_from_degrees(fTurn)))
   {

      update_from_layer(player);

   }

}
