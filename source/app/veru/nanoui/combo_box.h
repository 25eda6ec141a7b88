#pragma once


#include "veru/nanoui/popup_button.h"
#include "veru/string_array/string_array.h"


namespace nanoui
{


   class VScrollPanel;


   // A drop-down list: the caption shows the selected item's short text and the pop-up
   // holds one radio button per item; more than eight items scroll.
   class ComboBox :
      public ::nanoui::PopupButton
   {
   public:


      ::pointer < ::nanoui::VScrollPanel > m_pscrollpanel;
      // The widget whose children are the item buttons.
      ::pointer < ::nanoui::Widget > m_pwidgetContainer;
      ::string_array m_straItems;
      ::string_array m_straShortItems;
      ::function < void(long long) > m_callback;
      long long m_iSelectedIndex = 0;


      ComboBox(::nanoui::Widget * pwidgetParent, const ::string_array & straItems = {});
      ~ComboBox() override;


      bool scroll_event(const ::point_type < int > & point, const ::size_type < float > & sizeDelta) override;


      void set_items(const ::string_array & straItems, const ::string_array & straShortItems);
      void set_items(const ::string_array & straItems) { set_items(straItems, straItems); }
      // Indices outside either list are ignored.
      void set_selected_index(long long iIndex, const ::action_context & actioncontext);


   protected:


      ::nanoui::Button * item_button(long long iIndex);
      bool is_item(long long iIndex) const;
      void on_item_click(long long iIndex);


   };


} // namespace nanoui
