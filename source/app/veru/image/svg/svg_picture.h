#pragma once


#include <memory>
#include <vector>


namespace image
{


   // One outline: a start point followed by cubic segments of three points each, as x, y
   // pairs (lines are stored as cubics too).
   struct svg_path
   {

      std::vector < float > m_faPoint;
      bool m_bClosed = false;

      int segment_count() const { return m_faPoint.size() < 8 ? 0 : (int) ((m_faPoint.size() - 2) / 6); }

   };


   struct svg_shape
   {

      std::vector < ::image::svg_path > m_patha;

   };


   // A parsed drawing: its size in pixels at the parse's resolution and its shapes.
   struct svg_picture
   {

      float m_fWidth = 0.0f;
      float m_fHeight = 0.0f;
      std::vector < ::image::svg_shape > m_shapea;

   };


   // Parses a private copy of the text at the resolution (96 when 0 or less); null when it
   // is no SVG document or declares a size beyond 16384 × 16384 pixels, so that a hostile
   // document cannot ask for a huge picture.
   std::unique_ptr < ::image::svg_picture > parse_svg(const char * pszText, float fDpi);


} // namespace image
