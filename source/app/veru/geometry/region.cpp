#include "veru/geometry/region.h"

#include "veru/geometry/combine_item.h"
#include "veru/geometry/item_type.h"
#include "veru/geometry/poly_polygon_item.h"
#include "veru/geometry/polygon_item.h"

#include <limits>


namespace geometry2d
{


   namespace
   {


      template < typename COORDINATE >
      void assign_points(::polygon_type < double > & polygon, const ::point_type < COORDINATE > * ppoint, int iCount)
      {

         polygon.set_size(iCount);

         for (int i = 0; i < iCount; i++)
         {

            polygon[i] = { (double) ppoint[i].x, (double) ppoint[i].y };

         }

      }


      template < typename COORDINATE >
      ::pointer < ::geometry2d::polygon_item > new_polygon_item(::particle * pparticleOwner, const ::point_type < COORDINATE > * ppoint, int iCount, ::geometry2d::enum_fill_mode efillmode)
      {

         auto pitem = ::pointer < ::geometry2d::polygon_item >::initialize_new(pparticleOwner, new ::geometry2d::polygon_item);

         ::geometry2d::assign_points(pitem->m_polygon, ppoint, iCount);

         pitem->m_efillmode = efillmode;

         return pitem;

      }


      template < typename COORDINATE >
      ::pointer < ::geometry2d::poly_polygon_item > new_poly_polygon_item(::particle * pparticleOwner, const ::point_type < COORDINATE > * ppoint, const int * piCount, int iPolygonCount, ::geometry2d::enum_fill_mode efillmode)
      {

         auto pitem = ::pointer < ::geometry2d::poly_polygon_item >::initialize_new(pparticleOwner, new ::geometry2d::poly_polygon_item);

         for (int j = 0; j < iPolygonCount; j++)
         {

            auto ppolygon = ::pointer < ::polygon_type < double > >::adopt(new ::polygon_type < double >);

            ::geometry2d::assign_points(*ppolygon, ppoint, piCount[j]);

            ppoint += piCount[j];

            pitem->m_polypolygon.add(ppolygon);

         }

         pitem->m_efillmode = efillmode;

         return pitem;

      }


      // An operand that is the region itself stands for its shape before the combination: an
      // item referring to its own region would make every point test and box recurse for ever.
      ::pointer < ::geometry2d::region > combine_operand(::geometry2d::region * pregionCombined, ::geometry2d::region * pregionOperand)
      {

         if (pregionOperand != pregionCombined)
         {

            return pregionOperand;

         }

         auto pregionBefore = ::pointer < ::geometry2d::region >::initialize_new(pregionCombined, new ::geometry2d::region);

         pregionBefore->m_pitem = pregionCombined->m_pitem;

         return pregionBefore;

      }


   } // namespace


   region::region() = default;


   region::~region() = default;


   bool region::create_rectangle(const ::rectangle_type < double > & rectangle)
   {

      defer_finalize_old_shape();

      auto pitem = ::pointer < ::geometry2d::rectangle_item >::initialize_new(this, new ::geometry2d::rectangle_item);

      pitem->m_shape = rectangle;

      m_pitem = pitem;

      return true;

   }


   bool region::create_ellipse(const ::rectangle_type < double > & rectangle)
   {

      defer_finalize_old_shape();

      auto pitem = ::pointer < ::geometry2d::ellipse_item >::initialize_new(this, new ::geometry2d::ellipse_item);

      pitem->m_shape = { rectangle };

      m_pitem = pitem;

      return true;

   }


   bool region::create_polygon(const ::polygon_type < double > & polygon, ::geometry2d::enum_fill_mode efillmode)
   {

      return create_polygon(polygon.data(), (int) polygon.get_count(), efillmode);

   }


   bool region::create_polygon(const ::point_type < double > * ppoint, int iCount, ::geometry2d::enum_fill_mode efillmode)
   {

      defer_finalize_old_shape();

      m_pitem = ::geometry2d::new_polygon_item(this, ppoint, iCount, efillmode);

      return true;

   }


   bool region::create_polygon(const ::point_type < int > * ppoint, int iCount, ::geometry2d::enum_fill_mode efillmode)
   {

      m_pitem = ::geometry2d::new_polygon_item(this, ppoint, iCount, efillmode);

      return true;

   }


   bool region::create_poly_polygon(const ::poly_polygon_type < double > & polypolygon, ::geometry2d::enum_fill_mode efillmode)
   {

      auto pitem = ::pointer < ::geometry2d::poly_polygon_item >::initialize_new(this, new ::geometry2d::poly_polygon_item);

      for (auto & ppolygon : polypolygon)
      {

         pitem->m_polypolygon.add(ppolygon);

      }

      pitem->m_efillmode = efillmode;

      m_pitem = pitem;

      return true;

   }


   bool region::create_poly_polygon(const ::point_type < int > * ppoint, const int * piCount, int iPolygonCount, ::geometry2d::enum_fill_mode efillmode)
   {

      m_pitem = ::geometry2d::new_poly_polygon_item(this, ppoint, piCount, iPolygonCount, efillmode);

      return true;

   }


   bool region::create_poly_polygon(const ::point_type < double > * ppoint, const int * piCount, int iPolygonCount, ::geometry2d::enum_fill_mode efillmode)
   {

      m_pitem = ::geometry2d::new_poly_polygon_item(this, ppoint, piCount, iPolygonCount, efillmode);

      return true;

   }


   bool region::combine(::geometry2d::region * pregion1, ::geometry2d::region * pregion2, ::geometry2d::enum_combine ecombine)
   {

      auto pitem = ::pointer < ::geometry2d::combine_item >::initialize_new(this, new ::geometry2d::combine_item);

      pitem->m_pregion1 = ::geometry2d::combine_operand(this, pregion1);

      pitem->m_pregion2 = ::geometry2d::combine_operand(this, pregion2);

      pitem->m_ecombine = ecombine;

      m_pitem = pitem;

      return true;

   }


   bool region::translate(const ::point_type < double > & pointOffset)
   {

      if (m_pitem)
      {

         m_pitem->translate(pointOffset);

      }

      return true;

   }


   bool region::get_bounding_box(::rectangle_type < double > & rectangle) const
   {

      if (!m_pitem)
      {

         return false;

      }

      // Inverted to start with, so that the first point the item gives sets both corners.
      ::point_type < double > pointLow{ std::numeric_limits < double >::max(), std::numeric_limits < double >::max() };

      ::point_type < double > pointHigh{ std::numeric_limits < double >::lowest(), std::numeric_limits < double >::lowest() };

      m_pitem->expand_bounding_box(pointLow, pointHigh);

      rectangle = { pointLow.x, pointLow.y, pointHigh.x, pointHigh.y };

      return true;

   }


   bool region::contains(const ::point_type < double > & point) const
   {

      if (!m_pitem)
      {

         return false;

      }

      return m_pitem->contains(point);

   }


   void region::expand_bounding_box(::point_type < double > & pointLow, ::point_type < double > & pointHigh) const
   {

      if (!m_pitem)
      {

         return;

      }

      m_pitem->expand_bounding_box(pointLow, pointHigh);

   }


   void region::defer_finalize_old_shape()
   {

      if (!m_pitem)
      {

         return;

      }

      finalize();

   }


} // namespace geometry2d
