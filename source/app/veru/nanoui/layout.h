#pragma once


#include "veru/geometry/size_type.h"
#include "veru/nanoui/object.h"


namespace nano2d { class context; }


namespace nanoui
{


   class Widget;


   // Where a child sits across the layout direction, or in a grid cell.
   enum enum_alignment : unsigned char
   {

      e_alignment_start = 0,
      e_alignment_middle = 1,
      e_alignment_end = 2,
      e_alignment_fill = 3,

   };


   constexpr int e_orientation_horizontal = 0;
   constexpr int e_orientation_vertical = 1;


   // Arranges a widget's children; the concrete layouts derive from it.
   class Layout :
      public ::nanoui::Object
   {
   public:


      Layout();
      ~Layout() override;


      virtual void perform_layout(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate);
      virtual ::size_type < int > preferred_size(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate);


      // The child's fixed size where set (at least 1), else its preferred size.
      static ::size_type < int > target_size(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate);
      // The header height of a titled window; 0 for any other widget.
      static int title_offset(::nanoui::Widget * pwidget);


   };


} // namespace nanoui
