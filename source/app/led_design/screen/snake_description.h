#pragma once


#include "veru/color/color.h"
#include "veru/string/string_fwd.h"

#include <vector>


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


   // Paths joined by "|", the keys of a path by ",", as signed decimals.
   ::string custom_paths_to_text() const;
   // Replaces every custom path by those of the text.
   void custom_paths_from_text(const ::scoped_string & scopedstr);


};
