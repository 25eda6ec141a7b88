#pragma once


// Squared distance from (x, y) to the segment from (px, py) to (qx, qy); a segment of
// length 0 is its start point.
template < typename REAL >
REAL distance_squared_to_segment(REAL x, REAL y, REAL px, REAL py, REAL qx, REAL qy)
{

   REAL dx = qx - px;

   REAL dy = qy - py;

   REAL d = dx * dx + dy * dy;

   REAL t = (x - px) * dx + (y - py) * dy;

   if (d > 0)
   {

      t /= d;

   }

   if (t < 0)
   {

      t = 0;

   }
   else if (t > 1)
   {

      t = 1;

   }

   REAL ex = px + t * dx - x;

   REAL ey = py + t * dy - y;

   return ex * ex + ey * ey;

}
