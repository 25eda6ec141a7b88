#pragma once


namespace geometry2d
{


   // The type numbers that items answer. The drawing paths own line, arc, lines and the two
   // texts; a number stays with one kind only.
   enum enum_item : int
   {
      e_item_none = 0,
      e_item_line = 1,
      e_item_rectangle = 2,
      e_item_ellipse = 3,
      e_item_arc = 4,
      e_item_lines = 5,
      e_item_polygon = 6,
      // The poly-polygon item keeps the base answer 0; a path replays 7 as one.
      e_item_poly_polygon = 7,
      e_item_combine = 9,
      e_item_close_figure = 10,
      e_item_begin_figure = 11,
      e_item_end_figure = 12,
      e_item_text_out = 14,
      e_item_draw_text = 15,
   };


} // namespace geometry2d
