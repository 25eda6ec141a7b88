#include "veru/user/control/combo_box.h"

#include "veru/user/control/list_box.h"


namespace user
{


   namespace
   {


      constexpr int COMBO_BOX_TEXT_INPUT_FREE = 4;
      constexpr int COMBO_BOX_TEXT_INPUT_CHOICE = 3;


   } // namespace


   bool combo_box::is_keyboard_focus_inside()
   {

      if (::user::interaction::is_keyboard_focus_inside())
      {

         return true;

      }

      return m_plistbox && m_plistbox->is_keyboard_focus_inside();

   }


   bool combo_box::accepts_text_input()
   {

      return m_bEditable && is_enabled_in_tree();

   }


   int combo_box::text_input_kind()
   {

      return m_bEditable ? COMBO_BOX_TEXT_INPUT_FREE : COMBO_BOX_TEXT_INPUT_CHOICE;

   }


   bool combo_box::is_edit_enabled()
   {

      return m_bEditable;

   }


} // namespace user
