#include "veru/nano2d/draw2d_context.h"

#include "veru/file/path.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/platform/system.h"


namespace nano2d
{


   ::image::image_context * draw2d_context::image_context()
   {

      auto psystem = ::platform::current_system();

      return psystem ? psystem->image_context() : nullptr;

   }


   ::pointer < ::image::image > draw2d_context::image_of_id(int iImage)
   {

      if (iImage <= 0)
      {

         return {};

      }

      auto pimagecontext = image_context();

      if (!pimagecontext)
      {

         return {};

      }

      return pimagecontext->image_from_id(iImage);

   }


   int draw2d_context::create_image(const ::string & strPath)
   {

      auto pimagecontext = image_context();

      if (!pimagecontext)
      {

         return -1;

      }

      return pimagecontext->image_id(::file::path(strPath));

   }


   int draw2d_context::create_image_rgba(int iWidth, int iHeight, int, const void * pPixels, int iStride)
   {

      auto pimagecontext = image_context();

      if (!pimagecontext)
      {

         return -1;

      }

      return pimagecontext->create_image_id(iWidth, iHeight, (const unsigned int *) pPixels, iStride);

   }


   void draw2d_context::update_image(int iImage, const void * pPixels)
   {

      auto pimage = image_of_id(iImage);

      if (!pimage)
      {

         return;

      }

      pimage->map();

      pimage->copy_from_packed((const unsigned int *) pPixels);

   }


   void draw2d_context::image_size(int iImage, int & iWidth, int & iHeight)
   {

      iWidth = 0;

      iHeight = 0;

      auto pimage = image_of_id(iImage);

      if (!pimage)
      {

         return;

      }

      iWidth = pimage->m_size.cx;

      iHeight = pimage->m_size.cy;

   }


   void draw2d_context::delete_image(int iImage)
   {

      auto pimagecontext = image_context();

      if (iImage <= 0 || !pimagecontext)
      {

         return;

      }

      pimagecontext->release_image_id(iImage);

   }


   ::nano2d::paint draw2d_context::image_pattern(float x, float y, float w, float h, float fUnused, float fAlpha, int iImage)
   {

      if (iImage <= 0)
      {

         return {};

      }

      auto pimage = image_of_id(iImage);

      return image_pattern_from_image(x, y, w, h, fUnused, fAlpha, pimage.get());

   }


} // namespace nano2d
