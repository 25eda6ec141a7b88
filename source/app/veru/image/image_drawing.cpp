#include "veru/image/image_drawing.h"
#include "veru/exception/exception.h"
#include "veru/image/image.h"
#include "veru/image/image_extension.h"
#include "veru/image/image_source_interface.h"

#include <algorithm>
#include <limits>


namespace image
{


   color_filter::color_filter(const color_filter & colorfilter)
   {

      *this = colorfilter;

   }


   color_filter & color_filter::operator = (const color_filter & colorfilter)
   {

      if (&colorfilter == this)
      {

         return *this;

      }

      m_uOpacity = colorfilter.m_uOpacity;

      set_matrix(colorfilter.m_pmatrix.get());

      return *this;

   }


   void color_filter::set_matrix(const double * pmatrix)
   {

      if (!pmatrix)
      {

         m_pmatrix.reset();

         return;

      }

      m_pmatrix = std::make_unique < double[] >(s_iMatrixCount);

      std::copy(pmatrix, pmatrix + s_iMatrixCount, m_pmatrix.get());

   }


   bool image_drawing_options::get_colour_matrix(double (& matrix)[color_filter::s_iMatrixCount]) const
   {

      if (m_colorfilter.m_uOpacity < 255)
      {

         std::fill(std::begin(matrix), std::end(matrix), 0.0);

         for (int i = 0; i < 5; i++)
         {

            matrix[i * 5 + i] = 1.0;

         }

         // The alpha factor is computed in single precision, as the drawing back-ends take it.
         matrix[3 * 5 + 3] = (double) ((float) m_colorfilter.m_uOpacity / 255.0f);

         return true;

      }

      if (!m_colorfilter.m_pmatrix)
      {

         return false;

      }

      std::copy(m_colorfilter.m_pmatrix.get(), m_colorfilter.m_pmatrix.get() + color_filter::s_iMatrixCount, matrix);

      return true;

   }


   image_drawing::image_drawing() = default;


   image_drawing::image_drawing(const image_drawing & imagedrawing) = default;


   image_drawing::image_drawing(const ::image::image_drawing_options & options, const ::image::image_source_description & description) :
      ::image::image_drawing_options(options),
      m_esource(description.m_esource),
      m_rectangleSource(description.m_rectangleSource),
      m_pimagesource(description.m_pimagesource)
   {

   }


   image_drawing::~image_drawing() = default;


   image_drawing & image_drawing::operator = (const image_drawing & imagedrawing) = default;


   ::size_type < double > image_drawing::requested_size() const
   {

      double dw = m_rectangleTarget.width();

      double dh = m_rectangleTarget.height();

      if (m_esource == e_source_fraction)
      {

         return { dw / m_rectangleSource.width(), dh / m_rectangleSource.height() };

      }

      return { dw, dh };

   }


   bool image_drawing::has_area() const
   {

      if (m_rectangleTarget.is_empty())
      {

         return false;

      }

      if (m_esource == e_source_fraction && m_rectangleSource.is_empty())
      {

         return false;

      }

      return !get_source_rectangle().is_empty();

   }


   ::rectangle_type < double > image_drawing::get_source_rectangle() const
   {

      if (m_esource == e_source_pixels)
      {

         return m_rectangleSource;

      }

      if (!m_pimagesource)
      {

         return {};

      }

      if (m_esource == e_source_fraction)
      {

         // A part without area would be asked for an infinite picture.
         if (m_rectangleSource.is_empty())
         {

            return {};

         }

         auto size = m_pimagesource->image_source_size(requested_size(), m_iSelection);

         return { m_rectangleSource.left * size.cx, m_rectangleSource.top * size.cy, m_rectangleSource.right * size.cx, m_rectangleSource.bottom * size.cy };

      }

      auto size = m_pimagesource->image_source_size(requested_size(), m_iSelection);

      return { 0.0, 0.0, (double) size.cx, (double) size.cy };

   }


   ::rectangle_type < double > image_drawing::get_destination_rectangle() const
   {

      const auto & d = m_rectangleTarget;

      if (m_eplacement == e_placement_stretch)
      {

         return d;

      }

      auto rectangleSource = get_source_rectangle();

      double w = rectangleSource.width();

      double h = rectangleSource.height();

      double dw = d.width();

      double dh = d.height();

      if (m_eplacement == e_placement_natural)
      {

         double left = (m_pointAlign.x + 1.0) / 2.0 * (dw - w) + d.left;

         double top = (m_pointAlign.y + 1.0) / 2.0 * (dh - h) + d.top;

         return { left, top, left + w, top + h };

      }

      if (m_eplacement == e_placement_fit)
      {

         // Nothing to scale: an empty rectangle at the corner, drawn as nothing.
         if (w <= 0.0 || h <= 0.0)
         {

            return { d.left, d.top, d.left, d.top };

         }

         double m = dw / w;

         double t = dh / h;

         if (m - t > std::numeric_limits < double >::epsilon())
         {

            m = t;

         }

         double left = (dw - w * m) * (m_pointAlign.x + 1.0) / 2.0 + d.left;

         double top = (dh - h * m) * (m_pointAlign.y + 1.0) / 2.0 + d.top;

         return { left, top, left + w * m, top + h * m };

      }

      throw ::exception(::error_bad_argument, "invalid ::image::image_drawing::m_eplacement");

   }


   ::pointer < ::image::image > image_drawing::get_image() const
   {

      if (!m_pimagesource)
      {

         return {};

      }

      ::size_type < int > size;

      if (m_esource == e_source_pixels)
      {

         size = m_pimagesource->image_source_size();

      }
      else
      {

         if (m_esource == e_source_fraction && m_rectangleSource.is_empty())
         {

            return {};

         }

         size = m_pimagesource->image_source_size(requested_size(), m_iSelection);

      }

      return m_pimagesource->image_source_image(size);

   }


   ::image::image_frame_array * get_frame_array(::image::image * pimage)
   {

      if (::is_null(pimage) || !pimage->m_pextension)
      {

         return nullptr;

      }

      return pimage->m_pextension->m_pframea.get();

   }


} // namespace image
