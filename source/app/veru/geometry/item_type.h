#pragma once


#include "veru/geometry/arc_type.h"
#include "veru/geometry/ellipse_type.h"
#include "veru/geometry/item.h"
#include "veru/geometry/line_type.h"
#include "veru/geometry/lines_base.h"
#include "veru/geometry/rectangle_type.h"


namespace geometry2d
{


   // An item over one shape: the rectangle, the ellipse inside it, the segment, the arc and
   // the poly-line here; the text runs of write_text/text_item.h.
   template < typename SHAPE, int t_iType >
   class item_type :
      public ::geometry2d::item
   {
   public:


      SHAPE m_shape;


      item_type();
      ~item_type() override;


      ::geometry2d::enum_item get_type() const override;
      void translate(const ::point_type < double > & pointOffset) override;
      // Points on the outline are inside.
      bool contains(const ::point_type < double > & point) const override;
      void expand_bounding_box(::point_type < double > & pointLow, ::point_type < double > & pointHigh) const override;
      ::pointer < ::subparticle > clone() override;


   };


   using rectangle_item = ::geometry2d::item_type < ::rectangle_type < double >, ::geometry2d::e_item_rectangle >;
   using ellipse_item = ::geometry2d::item_type < ::ellipse_type < double >, ::geometry2d::e_item_ellipse >;


   using line_item = ::geometry2d::item_type < ::line_type < double >, ::geometry2d::e_item_line >;
   using arc_item = ::geometry2d::item_type < ::arc_type < double >, ::geometry2d::e_item_arc >;
   using lines_item = ::geometry2d::item_type < ::lines_base < double >, ::geometry2d::e_item_lines >;


   extern template class item_type < ::rectangle_type < double >, ::geometry2d::e_item_rectangle >;
   extern template class item_type < ::ellipse_type < double >, ::geometry2d::e_item_ellipse >;
   extern template class item_type < ::line_type < double >, ::geometry2d::e_item_line >;
   extern template class item_type < ::arc_type < double >, ::geometry2d::e_item_arc >;
   extern template class item_type < ::lines_base < double >, ::geometry2d::e_item_lines >;


} // namespace geometry2d
