#pragma once


#include <memory>
#include <vector>


namespace image
{


   constexpr float c_fSvgPi = 3.14159265358979f;


   // One outline of a parsed SVG shape in picture pixels: a start point followed by cubic
   // segments, three points each (lines and arcs are stored as cubics too).
   struct svg_path
   {

      std::vector < float > m_faPoint;
      bool m_bClosed = false;

      int segment_count() const { return m_faPoint.size() < 8 ? 0 : (int) ((m_faPoint.size() - 2) / 6); }

   };


   enum enum_svg_fill_rule : int
   {
      e_svg_fill_rule_non_zero,
      e_svg_fill_rule_even_odd,
   };


   enum enum_svg_line_cap : int
   {
      e_svg_line_cap_butt,
      e_svg_line_cap_round,
      e_svg_line_cap_square,
   };


   enum enum_svg_line_join : int
   {
      e_svg_line_join_miter,
      e_svg_line_join_round,
      e_svg_line_join_bevel,
   };


   // A shape with its paint resolved; colours are straight 0xAARRGGBB, 0 alpha meaning none.
   struct svg_shape
   {

      unsigned int m_uFill = 0;
      unsigned int m_uStroke = 0;
      float m_fStrokeWidth = 1.0f;
      float m_fMiterLimit = 4.0f;
      enum_svg_fill_rule m_efillrule = e_svg_fill_rule_non_zero;
      enum_svg_line_cap m_elinecap = e_svg_line_cap_butt;
      enum_svg_line_join m_elinejoin = e_svg_line_join_miter;
      std::vector < ::image::svg_path > m_patha;

   };


   // A parsed SVG document: its size in pixels at the parse's DPI and its shapes in drawing order.
   struct svg_picture
   {

      float m_fWidth = 0.0f;
      float m_fHeight = 0.0f;
      std::vector < ::image::svg_shape > m_shapea;

   };


   // Parses NUL-terminated SVG text; null when it is not a well-formed drawing within the
   // parser's limits (nesting, element and point counts, picture size).
   std::unique_ptr < ::image::svg_picture > parse_svg(const char * pszText, float fDpi);


} // namespace image
