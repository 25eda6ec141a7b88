#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/nanoui/layout.h"


namespace nanoui
{


   // Children in a row (horizontal) or a column (vertical), with margins and spacing.
   class BoxLayout :
      public ::nanoui::Layout
   {
   public:


      int m_iOrientation;
      ::nanoui::enum_alignment m_ealignment;
      // Left, top, right and bottom margins.
      ::rectangle_type < int > m_rectangleMargin;
      int m_iSpacing;


      BoxLayout(int iOrientation, ::nanoui::enum_alignment ealignment = e_alignment_middle, const ::rectangle_type < int > & rectangleMargin = {}, int iSpacing = 0);
      ~BoxLayout() override;


      void perform_layout(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate) override;
      ::size_type < int > preferred_size(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate) override;


   };


} // namespace nanoui
