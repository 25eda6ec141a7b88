#pragma once


#include "veru/image/svg/svg_picture.h"


namespace image
{


   // An affine map x' = a·x + c·y + e, y' = b·x + d·y + f.
   struct svg_matrix
   {

      float m_fA = 1.0f, m_fB = 0.0f, m_fC = 0.0f, m_fD = 1.0f, m_fE = 0.0f, m_fF = 0.0f;

      // This map applied after the given one (the given one is nearer the shape).
      svg_matrix multiplied_by(const svg_matrix & matrix) const;
      void apply(float & fX, float & fY) const;
      // How the map scales a length (the square root of its area factor).
      float scale_factor() const;

   };


   // The transform attribute's list, composed left to right; an unreadable item ends the list.
   svg_matrix parse_svg_transform(const char * psz);


   // Builds outlines in picture pixels: shapes are given in user units and mapped by the matrix.
   class svg_path_builder
   {
   public:

      explicit svg_path_builder(const svg_matrix & matrix) : m_matrix(matrix) {}

      // Path data; false when nothing could be read. Reading stops at the first error, as
      // SVG renders a path up to its error.
      bool add_path_data(const char * psz);
      bool add_rectangle(float fX, float fY, float fW, float fH, float fRx, float fRy);
      bool add_ellipse(float fCx, float fCy, float fRx, float fRy);
      bool add_line(float fX1, float fY1, float fX2, float fY2);
      bool add_polyline(const std::vector < float > & fa, bool bClose);

      std::vector < ::image::svg_path > take_paths();

   private:

      svg_matrix m_matrix;
      std::vector < ::image::svg_path > m_patha;
      // The current point in user units, and the start of the current outline.
      float m_fX = 0.0f, m_fY = 0.0f, m_fStartX = 0.0f, m_fStartY = 0.0f;

      void move_to(float fX, float fY);
      void line_to(float fX, float fY);
      void cubic_to(float fX1, float fY1, float fX2, float fY2, float fX, float fY);
      void quadratic_to(float fX1, float fY1, float fX, float fY);
      void arc_to(float fRx, float fRy, float fRotation, bool bLarge, bool bSweep, float fX, float fY);
      void close();
      void push_point(float fX, float fY);

   };


} // namespace image
