#include "led_design/shell/TopPanel.h"

#include "led_design/document/Global.h"
#include "led_design/layer/image_layer.h"
#include "led_design/panel/command_button.h"
#include "led_design/project/project.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/NOP.h"
#include "led_design/settings/SettingsRasterLabel.h"
#include "led_design/settings/settings_text.h"
#include "led_design/shell/MainScreen.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/message/action_context.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/draw_state_guard.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/text_box.h"


namespace Halvern_VestrelPro
{


   namespace
   {


      constexpr int PANEL_FONT_SIZE = 14;
      constexpr ::size_type < int > RASTER_BOX_SIZE{ 80, 22 };
      constexpr int PANEL_MARGIN = 10;
      constexpr int STATUS_SPACER_WIDTH = 15;
      // 0xff3f3f3f in alpha, red, green, blue.
      constexpr ::color::color PANEL_BACKGROUND{ 63, 63, 63, 255 };
      // The program's own ticks: no change callback runs for them.
      constexpr unsigned long long INITIAL_TICK_SOURCE = 0x2000;


      void show_number(::nanoui::TextBox * ptextbox, long long iNumber)
      {

         ::string str;

         str.format("%lld", iNumber);

         ptextbox->set_value(str);

         ptextbox->set_need_redraw();

         ptextbox->post_redraw();

      }


   } // namespace


   TopPanel::TopPanel(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
      ::nanoui::Widget(pwidgetParent),
      ::SettingsFromLayer(pglobal)
   {

      m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_horizontal, ::nanoui::e_alignment_middle, { PANEL_MARGIN, PANEL_MARGIN, PANEL_MARGIN, PANEL_MARGIN }, 0));

      m_pbuttonOpen = add_button("Open Project", &::Global::open_project_button);

      add_spacer();

      m_pbuttonSave = add_button("Save Project", &::Global::save_project_button);

      add_spacer();

      m_pbuttonSaveImage = add_button("Save Image", &::Global::save_image_button);

      add_spacer();

      m_plabelRasterWidth = add_label("Raster Width:");

      add_spacer();

      m_ptextboxRasterWidth = add_raster_box(&TopPanel::on_raster_width);

      add_spacer();

      m_plabelRasterHeight = add_label("Raster Height:");

      add_spacer();

      m_ptextboxRasterHeight = add_raster_box(&TopPanel::on_raster_height);

      add_spacer();

      m_plabelAspectRatio = add_label("Aspect ratio:");

      add_spacer();

      m_pcheckboxAspectRatio = add_check_box(true, &TopPanel::on_aspect_ratio);

      add_spacer();

      add_label("Black BG:");

      add_spacer();

      add_check_box(pglobal->m_bBlackBackground, &TopPanel::on_black_background);

      add_spacer();

      m_plabelOption = add_label("Auto-Select:");

      add_spacer();

      m_pcheckboxOption = add_check_box(pglobal->m_bAutoSelect, &TopPanel::on_auto_select);

      add_spacer();

      add_spacer(STATUS_SPACER_WIDTH);

      m_plabelStatus = add_label("");

      collect_tab_order(m_children);

   }


   TopPanel::~TopPanel() = default;


   int TopPanel::parse_typed_number(const ::scoped_string & scopedstr)
   {

      return parse_size_text(scopedstr);

   }


   void TopPanel::update_raster_size()
   {

      ::pointer < ::project > pproject = m_pglobal->m_pproject;

      if (!pproject)
      {

         return;

      }

      show_number(m_ptextboxRasterWidth, pproject->output_width());

      show_number(m_ptextboxRasterHeight, pproject->output_height());

   }


   void TopPanel::update_from_layer(::boxes_layer *)
   {

   }


   bool TopPanel::on_raster_width(const ::scoped_string & scopedstr)
   {

      return on_raster_size(m_ptextboxRasterWidth, scopedstr, true);

   }


   bool TopPanel::on_raster_height(const ::scoped_string & scopedstr)
   {

      return on_raster_size(m_ptextboxRasterHeight, scopedstr, false);

   }


   bool TopPanel::on_raster_size(::nanoui::TextBox * ptextbox, const ::scoped_string & scopedstr, bool bWidth)
   {

      ::pointer < ::project > pproject = m_pglobal->m_pproject;

      if (!pproject)
      {

         return true;

      }

      (bWidth ? pproject->m_iWidth : pproject->m_iHeight) = take_typed_number(ptextbox, scopedstr);

      m_pglobal->redraw_views();

      const auto & rect = pproject->m_rectLabel;

      // In 64 bits, as the frame build tests it: a label far out must not wrap round.
      follow_raster_edge(bWidth ? (long long) rect.x + rect.width : (long long) rect.y + rect.height, bWidth ? pproject->output_width() : pproject->output_height());

      return true;

   }


   void TopPanel::on_aspect_ratio(bool bChecked)
   {

      ::pointer < ::project > pproject = m_pglobal->m_pproject;

      auto pimage = pproject ? dynamic_cast < ::image_layer * >(pproject->get_selected_layer().get()) : nullptr;

      if (!pimage)
      {

         return;

      }

      pimage->m_bKeepAspectRatio = bChecked;

      pimage->m_bChanged = true;

      m_pglobal->redraw_views();

   }


   void TopPanel::on_black_background(bool bChecked)
   {

      m_pglobal->m_bBlackBackground = bChecked;

   }


   void TopPanel::on_auto_select(bool bChecked)
   {

      m_pglobal->m_bAutoSelect = bChecked;

   }


   void TopPanel::draw(::nano2d::context * pcontext)
   {

      {

         pcontext->save();

         ::nano2d::draw_state_guard guard(pcontext);

         pcontext->begin_path();

         pcontext->rect((float) m_point.x, (float) m_point.y, (float) m_size.cx, (float) m_size.cy);

         pcontext->fill_color(PANEL_BACKGROUND);

         pcontext->fill();

      }

      ::nanoui::Widget::draw(pcontext);

   }


   void TopPanel::add_spacer(int iWidth)
   {

      ::pointer < ::NOP >::adopt(new ::NOP(this, iWidth, 0));

   }


   ::nanoui::Button * TopPanel::add_button(const ::string & strCaption, void (::Global::* pcommand)())
   {

      return ::Halvern_VestrelPro::add_command_button(this, strCaption, m_pglobal, pcommand);

   }


   ::nanoui::Label * TopPanel::add_label(const ::string & strCaption)
   {

      return ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(this, strCaption, "sans", PANEL_FONT_SIZE)).get();

   }


   ::nanoui::TextBox * TopPanel::add_raster_box(bool (TopPanel::* pcallback)(const ::scoped_string &))
   {

      auto ptextbox = ::pointer < ::nanoui::TextBox >::adopt(new ::nanoui::TextBox(this, "Untitled")).get();

      ptextbox->m_bEditable = true;

      ptextbox->m_iCursor = ::nanoui::e_cursor_text;

      ptextbox->m_iFontSize = PANEL_FONT_SIZE;

      ptextbox->set_fixed_size(RASTER_BOX_SIZE);

      ptextbox->m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([this, pcallback](const ::scoped_string & scopedstr) { return (this->*pcallback)(scopedstr); });

      return ptextbox;

   }


   ::CheckboxWithFocus * TopPanel::add_check_box(bool bChecked, void (TopPanel::* pcallback)(bool))
   {

      auto pcheckbox = ::pointer < ::CheckboxWithFocus >::adopt(new ::CheckboxWithFocus(this, "", ::function_of < void(bool) >([this, pcallback](bool b) { (this->*pcallback)(b); }))).get();

      ::action_context actioncontext;

      actioncontext.m_uFlags = INITIAL_TICK_SOURCE;

      pcheckbox->set_checked(bChecked, actioncontext);

      return pcheckbox;

   }


   int TopPanel::take_typed_number(::nanoui::TextBox * ptextbox, const ::scoped_string & scopedstr)
   {

      auto iNumber = parse_typed_number(scopedstr);

      show_number(ptextbox, iNumber);

      return iNumber;

   }


   void TopPanel::follow_raster_edge(long long iLabelEnd, long long iRasterEnd)
   {

      auto pmainscreen = m_pglobal->m_pmainscreen;

      if (iLabelEnd != iRasterEnd || !pmainscreen || !pmainscreen->m_psettingsRasterLabel)
      {

         return;

      }

      pmainscreen->m_psettingsRasterLabel->apply_to_project();

   }


} // namespace Halvern_VestrelPro
