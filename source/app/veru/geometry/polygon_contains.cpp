#include "veru/geometry/polygon_contains.h"

#include "veru/geometry/polygon_type.h"

#include <cmath>
#include <limits>
#include <numbers>


namespace geometry2d
{


   bool polygon_crossing_contains(const ::polygon_type < double > & polygon, const ::point_type < double > & point)
   {

      auto c = polygon.get_count();

      bool bInside = false;

      for (::collection::index i = 0, j = c - 1; i < c; j = i++)
      {

         auto & pointI = polygon[i];

         auto & pointJ = polygon[j];

         bool bSpans = (point.y > pointI.y && point.y <= pointJ.y) || (point.y > pointJ.y && point.y <= pointI.y);

         // An edge wholly right of the point cannot be crossed: no division for it.
         if (!bSpans || (point.x < pointI.x && point.x < pointJ.x))
         {

            continue;

         }

         if (point.x > pointI.x + (point.y - pointI.y) / (pointJ.y - pointI.y) * (pointJ.x - pointI.x))
         {

            bInside = !bInside;

         }

      }

      return bInside;

   }


   bool polygon_angle_contains(const ::polygon_type < double > & polygon, const ::point_type < double > & point)
   {

      auto c = polygon.get_count();

      if (c <= 0)
      {

         return false;

      }

      double dSum = 0.0;

      for (::collection::index i = 0, j = c - 1; i < c; j = i++)
      {

         auto ax = polygon[i].x - point.x;

         auto ay = polygon[i].y - point.y;

         auto bx = polygon[j].x - point.x;

         auto by = polygon[j].y - point.y;

         dSum += std::atan2(ax * by - ay * bx, ax * bx + ay * by);

      }

      constexpr double dFullTurn = 2.0 * std::numbers::pi;

      auto dTurns = std::fabs(dSum);

      // The epsilon keeps a sum a hair short of a whole turn from counting as none.
      auto dWholeTurns = std::floor(dTurns / dFullTurn + std::numeric_limits < double >::epsilon());

      auto dRest = dTurns - dWholeTurns * dFullTurn;

      bool bOddTurns = std::fmod(dWholeTurns, 2.0) == 1.0;

      return bOddTurns != (dRest > 4.0);

   }


} // namespace geometry2d
