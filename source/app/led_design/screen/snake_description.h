#pragma once


#include "led_design/screen/snake.h"
#include "veru/color/color.h"
#include "veru/string/string_fwd.h"

#include <vector>


namespace nano2d { class context; }


// One port or circuit of a custom path: cabinet keys in wiring order.
using cabinet_path = std::vector < unsigned int >;


// The settings of one wiring path, data or power.
class snake_description
{
public:


   ::color::color m_color;
   int m_iWidth = 8;
   int m_iLimit = 655360;
   int m_iMode = 6;
   int m_bRandomColor = 0;
   int m_bCustomPath = 0;
   std::vector < ::cabinet_path > m_customPaths;


   snake_description() = default;
   explicit snake_description(const ::color::color & color) : m_color(color) {}


   // Empties the snake's path, fills it from the custom path or the pattern and numbers
   // its ports. The limit error leaves as an exception; the boxes before it stay.
   void generate_path(::snake & snake);
   void _draw_data_snake_novastar(::snake & snake, ::array < ::datagram::box > & boxa);
   void _draw_data_snake_other(::snake & snake, ::array < ::datagram::box > & boxa);
   void _draw_power_snake_organized(::snake & snake, ::array < ::datagram::box > & boxa);
   void _draw_power_snake_maximize_power_use(::snake & snake, ::array < ::datagram::box > & boxa);
   void fill_custom_path(::snake & snake, ::array < ::datagram::box > & boxa);
   // generate_path, then the path's line, one stroke per port.
   void draw_snake(::nano2d::context * pcontext, ::snake & snake);
   // The arrows at port starts, ends and every third cabinet, with the connector labels.
   void draw_markers(::nano2d::context * pcontext, ::snake & snake);
   void draw_marker(::nano2d::context * pcontext, ::snake & snake, float x, float y, const ::datagram::box & box, const ::datagram::box & neighbour, bool bStart, bool bEnd);
   // The stroke colour of the path's port k (from 0).
   ::color::color port_color(long long iPort) const;

   // Paths joined by "|", the keys of a path by ",", as signed decimals.
   ::string custom_paths_to_text() const;
   // Replaces every custom path by those of the text. A key that does not fit is dropped and
   // reported on standard error as a parse error of the named key.
   void custom_paths_from_text(const ::scoped_string & scopedstr, const char * pszKey = "CustomPath");

   // A cabinet is on the custom path at most once. Adding appends to the last port (the
   // first port when there is none); removing cuts its port before it and drops a port left
   // empty. False when nothing changed.
   bool edit_custom_path(unsigned int uKey, bool bRemove);
   // The largest column (row) of any key of any port, -1 without keys.
   int get_last_custom_column() const;
   int get_last_custom_row() const;
   // Removes, whole, every port reaching column (row) c or beyond; ports without keys stay.
   void remove_custom_paths_from_column(int c);
   void remove_custom_paths_from_row(int r);


};
