#pragma once


#include "veru/object/particle.h"

#include <string>
#include <vector>


namespace image { class image; }


// A screen layer's cabinets, grid, names and centre marks as drawn on its cleared offscreen,
// kept with everything they were drawn from: a later draw from the same settings copies them
// in place of drawing thousands of fills, outlines and texts again.
class base_pixels :
   virtual public ::particle
{
public:


   std::string m_strKey;
   int m_iWidth = 0;
   int m_iHeight = 0;
   std::vector < unsigned int > m_uaPixel;


   bool holds(const std::string & strKey, const ::image::image * pimage) const;
   void keep(const std::string & strKey, ::image::image * pimage);
   void restore(::image::image * pimage) const;


};
