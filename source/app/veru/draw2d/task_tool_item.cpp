#include "veru/draw2d/task_tool_item.h"


namespace draw2d
{


   namespace
   {


      void blend_pixel_over(unsigned char * pDestination, const unsigned char * pSource, int iAlphaByte, unsigned int uOpacity)
      {

         unsigned int uSourceAlpha = pSource[iAlphaByte] * uOpacity / 255;

         if (uSourceAlpha == 0)
         {

            return;

         }

         unsigned int uKeep = 255 - uSourceAlpha;

         for (int i = 0; i < 4; i++)
         {

            unsigned int uSource = pSource[i] * uOpacity / 255;

            pDestination[i] = (unsigned char) (uSource + pDestination[i] * uKeep / 255);

         }

      }


      // Skips transparent runs and copies opaque runs; answers the pixels it dealt with.
      int apply_run_maps(const ::draw2d::task_tool_item & item, int iRow, int x, unsigned char * pDestination, const unsigned char * pSource)
      {

         if (!item.m_pOpaqueRunMap || !item.m_pTransparentRunMap)
         {

            return 0;

         }

         long long iMap = (long long) iRow * item.m_iRunMapStride + x;

         int iTransparent = item.m_pTransparentRunMap[iMap];

         if (iTransparent > 0)
         {

            return iTransparent;

         }

         int iOpaque = item.m_pOpaqueRunMap[iMap];

         if (iOpaque > item.m_iRowWidth - x)
         {

            iOpaque = item.m_iRowWidth - x;

         }

         if (iOpaque > 0 && item.m_uchOpacity == 255)
         {

            for (int i = 0; i < iOpaque * 4; i++)
            {

               pDestination[i] = pSource[i];

            }

            return iOpaque;

         }

         return 0;

      }


   } // namespace


   task_tool_item::task_tool_item() = default;


   task_tool_item::~task_tool_item() = default;


   bool task_tool_item::run()
   {

      blend_task_rows(this);

      return true;

   }


   void blend_task_rows(::draw2d::task_tool_item * pitem)
   {

      if (pitem->m_iSkip != 0 || pitem->m_uchOpacity == 0 || pitem->m_iRowStep <= 0 || !pitem->m_pSource || !pitem->m_pDestination)
      {

         return;

      }

      int iAlphaByte = pitem->m_uchaChannel[3];

      for (int y = pitem->m_iFirstRow; y < pitem->m_iEndRow; y += pitem->m_iRowStep)
      {

         auto pDestinationRow = pitem->m_pDestination + (long long) y * pitem->m_iDestinationStride;

         auto pSourceRow = pitem->m_pSource + (long long) y * pitem->m_iSourceStride;

         for (int x = 0; x < pitem->m_iRowWidth; )
         {

            int iRun = apply_run_maps(*pitem, y, x, pDestinationRow + x * 4, pSourceRow + x * 4);

            if (iRun > 0)
            {

               x += iRun;

               continue;

            }

            blend_pixel_over(pDestinationRow + x * 4, pSourceRow + x * 4, iAlphaByte, pitem->m_uchOpacity);

            x++;

         }

      }

   }


} // namespace draw2d
