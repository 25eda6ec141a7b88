#pragma once


#include "veru/collection/numeric_array.h"
#include "veru/color/color.h"
#include "veru/nanoui/widget.h"
#include "veru/string_array/string_array.h"


class item;


namespace nanoui
{


   class Popup;


   // A row of tab headers across the top of the widget and which of them is active.
   class TabWidgetBase :
      public ::nanoui::Widget
   {
   public:


      ::string m_strFont;
      ::string_array m_straCaption;
      ::numeric_array < long long > m_iaId;
      // Left edge of each header, then the right edge of the last; valid after perform_layout.
      ::numeric_array < int > m_iaOffset;
      int m_iCloseWidth = 0;
      long long m_iActive = 0;
      long long m_iDraggedTab = -1;
      long long m_iDragLeft = -1;
      long long m_iDragRight = -1;
      long long m_iDragStartX = -1;
      long long m_iDragX = -1;
      long long m_iHoveredClose = -1;
      long long m_iPressedClose = -1;
      bool m_bCanDrag = false;
      bool m_bCanClose = false;
      ::pointer < ::nanoui::Popup > m_ppopupContext;
      int m_iNextId = 0;
      int m_iMargin = 3;
      ::function < void(long long) > m_callbackTabChanged;
      ::function < void(long long) > m_callbackClose;
      ::function < ::nanoui::Popup * (long long, ::nanoui::Screen *) > m_callbackPopup;
      ::color::color m_colorBackground{ 0, 0, 0, 0 };


      TabWidgetBase(::nanoui::Widget * pwidgetParent, const ::string & strFont);
      ~TabWidgetBase() override;


      bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers) override;
      bool mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers) override;
      bool mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long iModifiers) override;
      ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void perform_layout(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void draw(::nano2d::context * pcontext) override;

      virtual long long index_of_child(::nanoui::Widget * pwidget);
      virtual void erase_tab(long long iId);
      virtual bool is_child_selected(::nanoui::Widget * pwidget);
      virtual void update_visibility();


      long long insert_tab(long long iIndex, const ::string & strCaption);
      long long tab_index(long long iId);
      long long selected_id();
      // The header or close button under the point, in the widget's own coordinates.
      ::pointer < ::item > tab_at(const ::point_type < int > & point, bool bHeaderRowOnly);

      float resolved_font_size();
      int tab_height();


   protected:


      // The headers' edges for the captions; the widths go into the offsets.
      void measure_headers(::nano2d::context * pcontext);
      void install_pending_layout();
      void refresh_hover(const ::point_type < int > & point);
      bool press_context_popup(const ::point_type < int > & point, long long iTab);
      void pass_to_context_popup(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers);
      void draw_headers(::nano2d::context * pcontext);
      void draw_frame(::nano2d::context * pcontext);


   };


} // namespace nanoui
