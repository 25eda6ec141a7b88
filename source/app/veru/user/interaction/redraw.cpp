#include "veru/user/interaction/redraw.h"

#include "veru/collection/pointer_array.h"
#include "veru/draw2d/clip_item.h"
#include "veru/draw2d/graphics.h"
#include "veru/windowing/window_registry.h"

#include <algorithm>
#include <limits>


namespace user
{


   namespace
   {


      // More rectangles than a dragged outline's edges are painted as their bounds.
      constexpr size_t MAXIMUM_PAINTING_RECTANGLES = 8;


      bool lies_inside(const ::rectangle_i32 & rectangleInner, const ::rectangle_i32 & rectangleOuter)
      {

         return rectangleInner.left >= rectangleOuter.left && rectangleInner.top >= rectangleOuter.top && rectangleInner.right <= rectangleOuter.right && rectangleInner.bottom <= rectangleOuter.bottom;

      }


      ::rectangle_i32 bounds_of(const ::rectangle_i32 & rectangle1, const ::rectangle_i32 & rectangle2)
      {

         return { std::min(rectangle1.left, rectangle2.left), std::min(rectangle1.top, rectangle2.top), std::max(rectangle1.right, rectangle2.right), std::max(rectangle1.bottom, rectangle2.bottom) };

      }


      long long area_of(const ::rectangle_i32 & rectangle)
      {

         return (long long) (rectangle.right - rectangle.left) * (long long) (rectangle.bottom - rectangle.top);

      }


      // The two rectangles whose bounds paint the fewest pixels more than they do become their
      // bounds; the others inside those bounds are then painted by them.
      void join_cheapest_pair(std::vector < ::rectangle_i32 > & rectangles)
      {

         size_t iFirst = 0;

         size_t iSecond = 1;

         long long iCheapest = std::numeric_limits < long long >::max();

         for (size_t i = 0; i < rectangles.size(); i++)
         {

            for (size_t j = i + 1; j < rectangles.size(); j++)
            {

               const auto iAdded = area_of(bounds_of(rectangles[i], rectangles[j])) - area_of(rectangles[i]) - area_of(rectangles[j]);

               if (iAdded < iCheapest)
               {

                  iCheapest = iAdded;

                  iFirst = i;

                  iSecond = j;

               }

            }

         }

         const auto rectangleBounds = bounds_of(rectangles[iFirst], rectangles[iSecond]);

         std::erase_if(rectangles, [&](const ::rectangle_i32 & rectangle) { return lies_inside(rectangle, rectangleBounds); });

         rectangles.push_back(rectangleBounds);

      }


   } // namespace


   redraw_item::redraw_item() = default;


   redraw_item::~redraw_item() = default;


   redraw::redraw() = default;


   redraw::~redraw() = default;


   void redraw::initialize_redraw(::particle * pparticleContext)
   {

      initialize(pparticleContext);

      m_bActive = !::windowing::is_system_full_redraw_mode();

   }


   void redraw::apply_clip(const ::point_i32 & pointOrigin)
   {

      m_pgraphics->reset_clip();

      if (m_rectanglea.empty())
      {

         return;

      }

      ::draw2d::clip_group clipgroup;

      for (auto & rectangle : m_rectanglea)
      {

         clipgroup.add(::pointer < ::draw2d::clip_item >::adopt(new ::draw2d::clip_rectangle(rectangle.moved_by(pointOrigin))));

      }

      m_pgraphics->intersect_clip(clipgroup);

   }


   std::vector < ::rectangle_i32 > painting_rectangles(const std::vector < ::rectangle_i32 > & rectanglesAsked, const ::size_type < int > & sizeClient)
   {

      std::vector < ::rectangle_i32 > rectangles;

      for (auto rectangle : rectanglesAsked)
      {

         if (sizeClient.cx > 0 && sizeClient.cy > 0)
         {

            rectangle = { std::max(rectangle.left, 0), std::max(rectangle.top, 0), std::min(rectangle.right, sizeClient.cx), std::min(rectangle.bottom, sizeClient.cy) };

         }

         if (rectangle.left >= rectangle.right || rectangle.top >= rectangle.bottom)
         {

            continue;

         }

         if (std::any_of(rectangles.begin(), rectangles.end(), [&](const ::rectangle_i32 & rectangleKept) { return lies_inside(rectangle, rectangleKept); }))
         {

            continue;

         }

         rectangles.erase(std::remove_if(rectangles.begin(), rectangles.end(), [&](const ::rectangle_i32 & rectangleKept) { return lies_inside(rectangleKept, rectangle); }), rectangles.end());

         rectangles.push_back(rectangle);

      }

      if (rectangles.empty())
      {

         rectangles.push_back({});

      }

      // Under a clip of many rectangles GDI+ under Wine draws each widget several times slower
      // than under a few: a change of current layer (tool windows, list rows, the canvas's raster)
      // drew 241 widgets in 330-560 ms under 37 rectangles. They are joined two by two, those
      // whose bounds add the least area first, so rectangles far apart (a tool window and a list
      // row) keep the window between them out of the frame.
      while (rectangles.size() > MAXIMUM_PAINTING_RECTANGLES)
      {

         join_cheapest_pair(rectangles);

      }

      return rectangles;

   }


} // namespace user
