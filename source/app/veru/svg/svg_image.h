#pragma once


#include <memory>
#include <vector>


namespace svg
{


   // A start point followed by cubic segments of three points each: 1 + 3k points, as
   // x, y pairs.
   class path
   {
   public:


      std::vector < float > m_pointa;
      bool m_bClosed = false;


      int point_count() const { return (int) (m_pointa.size() / 2); }


   };


   class shape
   {
   public:


      std::vector < ::svg::path > m_patha;


   };


   // A parsed drawing: its size in pixels and its shapes as cubic outlines.
   class image
   {
   public:


      float m_fWidth = 0.0f;
      float m_fHeight = 0.0f;
      std::vector < ::svg::shape > m_shapea;


   };


   // Parses a private copy of the text at the resolution (96 when 0 or less); null when the
   // text is no SVG document or declares a size beyond the bound.
   std::unique_ptr < ::svg::image > parse(const char * pszSvg, float fDpi);


   // The largest drawing accepted, width × height in pixels, so that a hostile document
   // cannot ask a rasteriser for a huge buffer.
   constexpr double s_dMaximumArea = 16384.0 * 16384.0;


} // namespace svg
