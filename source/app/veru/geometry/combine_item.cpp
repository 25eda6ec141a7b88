#include "veru/geometry/combine_item.h"

#include "veru/geometry/region.h"


namespace geometry2d
{


   combine_item::combine_item() = default;


   combine_item::~combine_item() = default;


   ::geometry2d::enum_item combine_item::get_type() const
   {

      return ::geometry2d::e_item_combine;

   }


   void combine_item::translate(const ::point_type < double > & pointOffset)
   {

      m_pregion1->translate(pointOffset);

      m_pregion2->translate(pointOffset);

   }


   bool combine_item::contains(const ::point_type < double > & point) const
   {

      switch (m_ecombine)
      {
      case ::geometry2d::e_combine_union:
         return m_pregion1->contains(point) || m_pregion2->contains(point);
      case ::geometry2d::e_combine_difference:
         return !m_pregion2->contains(point) && m_pregion1->contains(point);
      case ::geometry2d::e_combine_intersection:
         return m_pregion1->contains(point) && m_pregion2->contains(point);
      case ::geometry2d::e_combine_exclusive_or:
      {
         // Both are asked, the first one first.
         bool bContains1 = m_pregion1->contains(point);
         return bContains1 != m_pregion2->contains(point);
      }
      default:
         return false;
      }

   }


   void combine_item::expand_bounding_box(::point_type < double > & pointLow, ::point_type < double > & pointHigh) const
   {

      m_pregion1->expand_bounding_box(pointLow, pointHigh);

      m_pregion2->expand_bounding_box(pointLow, pointHigh);

   }


   ::pointer < ::subparticle > combine_item::clone()
   {

      ::pointer < ::geometry2d::region > pregion1 = m_pregion1->clone();

      ::pointer < ::geometry2d::region > pregion2 = m_pregion2->clone();

      auto pitem = ::pointer < combine_item >::initialize_new(this, new combine_item);

      pitem->m_pregion1 = pregion1;

      pitem->m_pregion2 = pregion2;

      pitem->m_ecombine = m_ecombine;

      return pitem;

   }


} // namespace geometry2d
