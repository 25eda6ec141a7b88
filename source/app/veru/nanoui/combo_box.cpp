#include "veru/nanoui/combo_box.h"

#include "veru/function/callable_procedure.h"
#include "veru/message/action_context.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/group_layout.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/vscroll_panel.h"


namespace nanoui
{


   namespace
   {


      constexpr ::collection::count LIST_ITEMS_WITHOUT_SCROLLING = 8;


      ::action_context program_action()
      {

         ::action_context actioncontext;

         actioncontext.m_uFlags = ::e_action_context_program;

         return actioncontext;

      }


   } // namespace


   ComboBox::ComboBox(::nanoui::Widget * pwidgetParent, const ::string_array & straItems) :
      ::nanoui::PopupButton(pwidgetParent, "Untitled")
   {

      m_pwidgetContainer = popup();

      set_items(straItems, straItems);

   }


   ComboBox::~ComboBox() = default;


   ::nanoui::Button * ComboBox::item_button(long long iIndex)
   {

      if (!m_pwidgetContainer || iIndex < 0 || iIndex >= m_pwidgetContainer->m_children.get_count())
      {

         return nullptr;

      }

      return dynamic_cast < ::nanoui::Button * >(m_pwidgetContainer->m_children[iIndex].get());

   }


   void ComboBox::set_items(const ::string_array & straItems, const ::string_array & straShortItems)
   {

      m_straItems = straItems;

      m_straShortItems = straShortItems;

      if (m_iSelectedIndex < 0 || m_iSelectedIndex >= m_straItems.get_count())
      {

         m_iSelectedIndex = 0;

      }

      for (auto i = m_pwidgetContainer->m_children.get_upper_bound(); i >= 0; i--)
      {

         // A screen may still hold the button as pressed: released later, it chooses nothing.
         if (auto pbutton = item_button(i))
         {

            pbutton->m_callback = {};

         }

         m_pwidgetContainer->erase_child_at(i);

      }

      if (!m_pscrollpanel && m_straItems.get_count() > LIST_ITEMS_WITHOUT_SCROLLING)
      {

         m_pscrollpanel = ::pointer < ::nanoui::VScrollPanel >::adopt(new ::nanoui::VScrollPanel(popup()));

         m_pscrollpanel->set_fixed_size({ 0, 300 });

         m_pwidgetContainer = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(m_pscrollpanel.get()));

         popup()->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(e_orientation_horizontal, e_alignment_middle, {}, 0));

      }

      m_pwidgetContainer->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::GroupLayout(10, 6));

      for (::collection::index i = 0; i < m_straItems.get_count(); i++)
      {

         auto pbutton = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(m_pwidgetContainer.get(), m_straItems[i], 0));

         pbutton->m_iFlags = e_button_radio;

         // The list holds the button and the button its callback: the combo box goes by address.
         auto pcombobox = this;

         pbutton->m_callback = ::procedure_of([pcombobox, i]()
         {

            pcombobox->on_item_click(i);

         });

      }

      set_selected_index(m_iSelectedIndex, program_action());

   }


   bool ComboBox::is_item(long long iIndex) const
   {

      return iIndex >= 0 && iIndex < m_straShortItems.get_count() && iIndex < m_straItems.get_count();

   }


   void ComboBox::set_selected_index(long long iIndex, const ::action_context & actioncontext)
   {

      if (!is_item(iIndex))
      {

         return;

      }

      // Shown again as it stands, as a reload shows it: nothing changes, nothing is drawn. A
      // user's choice of the same entry still goes through its button.
      auto pbuttonSelected = item_button(iIndex);

      const bool bStands = iIndex == m_iSelectedIndex && m_strCaption == m_straShortItems[iIndex] && (!pbuttonSelected || pbuttonSelected->m_bPushed);

      if (bStands && !(actioncontext.m_uFlags & ::e_action_context_user))
      {

         return;

      }

      if (auto pbuttonPrevious = item_button(m_iSelectedIndex))
      {

         pbuttonPrevious->set_pushed(false, program_action());

      }

      if (auto pbutton = item_button(iIndex))
      {

         pbutton->set_pushed(true, actioncontext);

      }

      m_iSelectedIndex = iIndex;

      if (m_strCaption == m_straShortItems[iIndex])
      {

         return;

      }

      m_strCaption = m_straShortItems[iIndex];

      set_need_redraw();

      post_redraw();

   }


   void ComboBox::on_item_click(long long iIndex)
   {

      if (!is_item(iIndex))
      {

         // An item without a short text is no choice: the list shows the one that stands.
         if (auto pbutton = item_button(iIndex))
         {

            pbutton->set_pushed(false, program_action());

         }

         if (auto pbuttonSelected = item_button(m_iSelectedIndex))
         {

            pbuttonSelected->set_pushed(true, program_action());

         }

         return;

      }

      popup()->set_visible(false);

      m_iSelectedIndex = iIndex;

      m_strCaption = m_straShortItems[iIndex];

      // A click on the pushed item flips it off: the selected item shows pushed again.
      if (auto pbutton = item_button(iIndex))
      {

         pbutton->set_pushed(true, program_action());

      }

      set_pushed(false, program_action());

      if (m_callback.is_set())
      {

         m_callback(iIndex);

      }

      post_redraw();

   }


   bool ComboBox::scroll_event(const ::point_type < int > & point, const ::size_type < float > & sizeDelta)
   {

      set_pushed(false, program_action());

      popup()->set_visible(false);

      const auto cItems = m_straItems.get_count();

      if (sizeDelta.cy < 0.f)
      {

         set_selected_index(m_iSelectedIndex + 1 < cItems - 1 ? m_iSelectedIndex + 1 : cItems - 1, program_action());

      }
      else if (sizeDelta.cy > 0.f)
      {

         set_selected_index(m_iSelectedIndex - 1 > 0 ? m_iSelectedIndex - 1 : 0, program_action());

      }
      else
      {

         return ::nanoui::Widget::scroll_event(point, sizeDelta);

      }

      if (m_callback.is_set())
      {

         m_callback(m_iSelectedIndex);

      }

      return true;

   }


} // namespace nanoui
