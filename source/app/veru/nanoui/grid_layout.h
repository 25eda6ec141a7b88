#pragma once


#include "veru/collection/array.h"
#include "veru/collection/numeric_array.h"
#include "veru/nanoui/layout.h"


namespace nanoui
{


   // A table: `resolution` cells along the orientation axis, as many rows (or columns) as the
   // visible children need; spare room is spread over the cells.
   class GridLayout :
      public ::nanoui::Layout
   {
   public:


      int m_iOrientation = e_orientation_horizontal;
      ::nanoui::enum_alignment m_ealignmentDefault[2];
      ::array_non_particle < ::nanoui::enum_alignment > m_ealignmenta[2];
      int m_iaSpacing[2];
      int m_iMargin;
      int m_iResolution;


      GridLayout(int iResolution, ::nanoui::enum_alignment ealignment, int iMargin, int iSpacing);
      ~GridLayout() override;


      void perform_layout(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate) override;
      ::size_type < int > preferred_size(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate) override;


      // Column widths (x) and row heights (y) that fit the visible children.
      void compute_layout(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, ::numeric_array < int > & iaWidth, ::numeric_array < int > & iaHeight, bool bRecalculate);


   };


} // namespace nanoui
