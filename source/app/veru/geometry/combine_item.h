#pragma once


#include "veru/geometry/enum_combine.h"
#include "veru/geometry/item.h"


namespace geometry2d
{


   class region;


   // Two regions joined by a set operation. The regions are shared, not copied: changing
   // one of them changes this item too.
   class combine_item :
      public ::geometry2d::item
   {
   public:


      ::pointer < ::geometry2d::region > m_pregion1;
      ::pointer < ::geometry2d::region > m_pregion2;
      ::geometry2d::enum_combine m_ecombine = ::geometry2d::e_combine_union;


      combine_item();
      ~combine_item() override;


      ::geometry2d::enum_item get_type() const override;
      void translate(const ::point_type < double > & pointOffset) override;
      // Asks the second region only when the first leaves the answer open (the difference
      // asks the second first); a mode outside the four contains nothing.
      bool contains(const ::point_type < double > & point) const override;
      void expand_bounding_box(::point_type < double > & pointLow, ::point_type < double > & pointHigh) const override;
      // Copies both regions, so it throws as long as regions cannot be copied.
      ::pointer < ::subparticle > clone() override;


   };


} // namespace geometry2d
