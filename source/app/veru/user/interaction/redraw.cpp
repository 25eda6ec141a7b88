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


      // More rectangles than the views another project changes are painted as their bounds.
      constexpr size_t MAXIMUM_PAINTING_RECTANGLES = 16;


      // A sum past the ends of the coordinates stops at them: the clip stays where nothing
      // shows instead of wrapping over the drawing.
      int moved_coordinate(int iCoordinate, int iBy)
      {

         return (int) std::clamp((long long) iCoordinate + iBy, (long long) std::numeric_limits < int >::min(), (long long) std::numeric_limits < int >::max());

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

         const ::rectangle_i32 rectangleMoved { moved_coordinate(rectangle.left, pointOrigin.x), moved_coordinate(rectangle.top, pointOrigin.y), moved_coordinate(rectangle.right, pointOrigin.x), moved_coordinate(rectangle.bottom, pointOrigin.y) };

         clipgroup.add(::pointer < ::draw2d::clip_item >::adopt(new ::draw2d::clip_rectangle(rectangleMoved)));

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

         if (std::any_of(rectangles.begin(), rectangles.end(), [&](const ::rectangle_i32 & rectangleKept) { return rectangleKept.holds(rectangle); }))
         {

            continue;

         }

         rectangles.erase(std::remove_if(rectangles.begin(), rectangles.end(), [&](const ::rectangle_i32 & rectangleKept) { return rectangle.holds(rectangleKept); }), rectangles.end());

         rectangles.push_back(rectangle);

      }

      if (rectangles.empty())
      {

         rectangles.push_back({});

      }

      // Under a clip of many rectangles GDI+ under Wine draws each widget several times slower
      // than under one: a change of current layer (tool windows, list rows, the canvas's raster)
      // drew 241 widgets in 330-560 ms that way, and all 394 in 110-195 ms under their bounds.
      if (rectangles.size() > MAXIMUM_PAINTING_RECTANGLES)
      {

         auto rectangleBounds = rectangles.front();

         for (const auto & rectangle : rectangles)
         {

            rectangleBounds = { std::min(rectangleBounds.left, rectangle.left), std::min(rectangleBounds.top, rectangle.top), std::max(rectangleBounds.right, rectangle.right), std::max(rectangleBounds.bottom, rectangle.bottom) };

         }

         rectangles = { rectangleBounds };

      }

      return rectangles;

   }


} // namespace user
