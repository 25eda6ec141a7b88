#pragma once


namespace Gdiplus { class GpPath; }


namespace draw2d_gdiplus
{


   // A closed figure of four quarter arcs of the radius joined by the sides.
   void add_round_rectangle(::Gdiplus::GpPath * ppath, double dLeft, double dTop, double dRight, double dBottom, double dRadius);


} // namespace draw2d_gdiplus
