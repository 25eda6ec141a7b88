#include "led_design/layer/context_image.h"

#include "veru/nano2d/context.h"


void context_image::update(::nano2d::context * pcontext, int iWidth, int iHeight, const void * ppixels, int iStride)
{

   if (!pcontext)
   {

      return;

   }

   for (int iAttempt = 0; iAttempt < 2; iAttempt++)
   {

      if (m_iHandle < 1)
      {

         m_iHandle = pcontext->create_image_rgba(iWidth, iHeight, 0, ppixels, iStride);

         if (m_iHandle < 1)
         {

            continue;

         }

      }

      int cx = 0;

      int cy = 0;

      pcontext->image_size(m_iHandle, cx, cy);

      if (cx == iWidth && cy == iHeight)
      {

         pcontext->update_image(m_iHandle, ppixels);

         return;

      }

      // Let the context free the old picture, else every resize keeps one more.
      pcontext->delete_image(m_iHandle);

      reset();

   }

}
