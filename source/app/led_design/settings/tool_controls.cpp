#include "led_design/settings/tool_controls.h"

#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/SettingsFromLayer.h"
#include "led_design/settings/screen_layer_edit.h"
#include "veru/color/color_conversion.h"
#include "veru/function/callable_function.h"
#include "veru/nanoui/screen.h"
#include "veru/string_array/string_array.h"
#include "veru/user/interaction/interaction.h"
#include "veru/nanoui/combo_box.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/text_box.h"

#include <climits>


namespace
{


   constexpr int TOOL_FONT_SIZE = 14;


   ::action_context action_with(unsigned long long uFlags)
   {

      ::action_context actioncontext;

      actioncontext.m_uFlags = uFlags;

      return actioncontext;

   }


} // namespace


::action_context silent_action()
{

   return action_with(e_action_context_passed_to_target);

}


::action_context user_action()
{

   return action_with(e_action_context_user);

}


::color::hls hls_from_color(const ::color::color & color)
{

   return ::color::to_hls(color);

}


::color::color opaque_color_from_hls(const ::color::hls & hls)
{

   ::color::color color;

   ::color::from_hls(color, hls.m_dHue, hls.m_dLightness, hls.m_dSaturation);

   color.m_uchAlpha = 255;

   return color;

}


::nanoui::Label * add_caption(::nanoui::Widget * pwidgetParent, const ::string & strCaption)
{

   return new_child < ::nanoui::Label >(pwidgetParent, strCaption, "sans", TOOL_FONT_SIZE);

}


::nanoui::ComboBox * add_list(::nanoui::Widget * pwidgetParent, std::initializer_list < const char * > items)
{

   ::string_array stra;

   for (auto psz : items)
   {

      stra.add(psz);

   }

   return new_child < ::nanoui::ComboBox >(pwidgetParent, stra);

}


void set_box_editable(::nanoui::TextBox * ptextbox, bool bEditable)
{

   ptextbox->m_bEditable = bEditable;

   ptextbox->m_iCursor = bEditable ? ::nanoui::e_cursor_text : ::nanoui::e_cursor_arrow;

   ptextbox->m_iFontSize = TOOL_FONT_SIZE;

}


void show_box_text(::nanoui::TextBox * ptextbox, const ::string & str)
{

   ptextbox->set_value(str);

   ptextbox->set_need_redraw();

   ptextbox->post_redraw();

}


void show_units(::nanoui::TextBox * ptextbox, const char * pszUnits)
{

   if (ptextbox->m_strUnits == pszUnits)
   {

      return;

   }

   ptextbox->m_strUnits = pszUnits;

   ptextbox->set_need_redraw();

   ptextbox->post_redraw();

}


int parse_leading_int(const ::scoped_string & scopedstr)
{

   const char * psz = scopedstr.begin();

   const char * pszEnd = scopedstr.end();

   while (psz < pszEnd && (*psz == ' ' || *psz == '\t' || *psz == '\n' || *psz == '\r' || *psz == '\v' || *psz == '\f'))
   {

      psz++;

   }

   bool bNegative = false;

   if (psz < pszEnd && (*psz == '+' || *psz == '-'))
   {

      bNegative = *psz == '-';

      psz++;

   }

   // Gathered on the negative side, which holds the larger magnitude.
   long long iValue = 0;

   for (; psz < pszEnd && *psz >= '0' && *psz <= '9'; psz++)
   {

      iValue = iValue * 10 - (*psz - '0');

      if (iValue < INT_MIN)
      {

         return bNegative ? INT_MIN : INT_MAX;

      }

   }

   if (bNegative)
   {

      return (int) iValue;

   }

   return -iValue > INT_MAX ? INT_MAX : (int) -iValue;

}


void write_selected_layer(::SettingsFromLayer * pbinding, const std::function < void(::boxes_layer *) > & function)
{

   if (auto player = pbinding->get_current_layer())
   {

      edit_screen_layer(player, function);

   }

}


void relayout_with_screen(::nanoui::Widget * pwindow)
{

   pwindow->m_procedurePendingLayout = ::function_of < void(::nano2d::context *) >([pwindow](::nano2d::context * pcontext)
   {

      if (pwindow->m_pwidgetParent)
      {

         pwindow->m_pwidgetParent->perform_layout(pcontext, true);

      }

   });

   auto pscreen = pwindow->screen();

   auto phost = pscreen ? pscreen->m_phost.get() : nullptr;

   if (!phost)
   {

      return;

   }

   phost->set_layout_pending();

   phost->set_need_redraw({}, nullptr, {}, true);

   phost->post_redraw(true);

}


::snake_description & wiring_description(::boxes_layer * player, enum_wiring_path epath)
{

   return epath == e_wiring_path_data ? player->m_descriptionData : player->m_descriptionPower;

}


void press_custom_path_button(::SettingsFromLayer * pbinding, enum_wiring_path epath, ::CheckboxWithFocus * pcheckboxCustomPath)
{

   auto player = pbinding->get_current_layer();

   if (!player)
   {

      return;

   }

   player->m_bEditDataPath = epath == e_wiring_path_data;

   if (!wiring_description(player, epath).m_bCustomPath)
   {

      pcheckboxCustomPath->set_checked(true, user_action());

   }

}


void check_custom_path(::SettingsFromLayer * pbinding, enum_wiring_path epath, ::CheckboxWithFocus * pcheckboxVisible, bool bChecked)
{

   auto player = pbinding->get_current_layer();

   if (!player)
   {

      return;

   }

   if (bChecked)
   {

      player->m_bEditDataPath = epath == e_wiring_path_data;

      pcheckboxVisible->set_checked(true, user_action());

   }

   edit_screen_layer(player, [epath, bChecked](::boxes_layer * p) { wiring_description(p, epath).m_bCustomPath = bChecked ? 1 : 0; });

}
