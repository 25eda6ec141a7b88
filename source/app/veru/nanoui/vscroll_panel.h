#pragma once


#include "veru/nanoui/widget.h"


class task;
namespace user { class interaction; }


namespace nanoui
{


   // Shows one child that may be taller than the panel and scrolls it vertically, with
   // a 12-unit scroll bar column at the right edge.
   class VScrollPanel :
      public ::nanoui::Widget
   {
   public:


      bool m_bDragging = false;
      float m_fChildPreferredHeight = 0.f;
      float m_fScroll = 0.f;
      bool m_bUpdateLayout = false;
      ::point_type < int > m_pointLast;
      // The wheel animation started last.
      ::pointer < ::task > m_ptaskWheel;


      explicit VScrollPanel(::nanoui::Widget * pwidgetParent);
      ~VScrollPanel() override;


      ::point_type < int > child_offset() override;
      bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers) override;
      bool mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers) override;
      bool scroll_event(const ::point_type < int > & point, const ::size_type < float > & sizeDelta) override;
      ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void perform_layout(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void draw(::nano2d::context * pcontext) override;

      // The scroll that puts the thumb's centre at y, in the panel's coordinates.
      virtual float scroll_fraction_at(int y);
      virtual float scroll_bar_height();


      bool is_content_taller();
      // One eased wheel scroll, run on a task of its own under the lock of the host the panel
      // had when the wheel turned; it ends once the panel has left that host.
      void animate_wheel(::user::interaction * phost, double dStep);


   };


} // namespace nanoui
