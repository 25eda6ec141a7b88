#include "veru/image/icon.h"
#include "veru/image/image.h"
#include "veru/image/size_image.h"

#include <algorithm>
#include <cmath>


namespace image
{


   void icon_source::load_icon_file(const ::string & strPath)
   {

   }


   void icon_source::list_sizes(::array < ::size_type < int > > & sizea)
   {

   }


   ::pointer < ::image::image > icon_source::render(const ::size_type < int > & size)
   {

      return {};

   }


   icon::icon() = default;


   icon::~icon()
   {

      if (m_bOwnSource && m_psource)
      {

         m_psource.release();

      }

   }


   void icon::set_source(::image::icon_source * psource)
   {

      m_psource = psource;

      refresh_sizes();

   }


   ::image::icon_source * icon::source()
   {

      return m_psource;

   }


   void icon::refresh_sizes()
   {

      if (!m_psource)
      {

         return;

      }

      m_psource->list_sizes(m_sizea);

      std::sort(m_sizea.begin(), m_sizea.end(), [](const auto & size1, const auto & size2) { return size1.cx < size2.cx; });

   }


   ::pointer < ::image::image > icon::image_at_size(const ::size_type < int > & size)
   {

      if (!m_psizeimage)
      {

         m_psizeimage = ::pointer < ::image::size_image >::adopt(new ::image::size_image());

         m_psizeimage->initialize(this);

      }

      bool bExisted = false;

      auto & pimage = m_psizeimage->image_at_size(size, bExisted);

      if (bExisted || !m_psource)
      {

         return bExisted ? pimage : ::pointer < ::image::image >();

      }

      auto pimageRendered = m_psource->render(size);

      if (!pimageRendered)
      {

         return {};

      }

      pimage = pimageRendered;

      return pimage;

   }


   ::size_type < int > icon::default_size()
   {

      return nearest_size({ 0.0, 0.0 }, 0);

   }


   ::size_type < int > icon::nearest_size(const ::size_type < double > & sizeRequested, int iMode)
   {

      if (m_sizea.is_empty())
      {

         return {};

      }

      double h = sizeRequested.cy;

      for (auto & size : m_sizea)
      {

         if ((double) size.cy == h)
         {

            return size;

         }

      }

      if (iMode == 0)
      {

         return m_sizea.last();

      }

      if (iMode <= 2)
      {

         for (auto & size : m_sizea)
         {

            if ((double) size.cy > h)
            {

               return size;

            }

         }

         return m_sizea.first();

      }

      double dLimit = h / std::ldexp(1.0, iMode - 3);

      for (auto i = m_sizea.get_upper_bound(); i >= 0; i--)
      {

         if ((double) m_sizea[i].cy < dLimit)
         {

            return m_sizea[i];

         }

      }

      return m_sizea.first();

   }


   ::pointer < ::image::image > icon::image_source_image(const ::size_type < int > & size)
   {

      return image_at_size(size);

   }


   ::size_type < int > icon::image_source_size()
   {

      return default_size();

   }


   ::size_type < int > icon::image_source_size(const ::size_type < double > & sizeRequested, int iSelection)
   {

      return nearest_size(sizeRequested, iSelection);

   }


} // namespace image
