#include "nano_graphics_gdi/graphics/icon.h"

#include <windows.h>
#include <gdiplus.h>

#include <cstring>


namespace windows
{


   namespace nano
   {


      namespace graphics
      {


         namespace
         {


            // A movable global block holding a copy of the bytes, as streams on global memory need.
            HGLOBAL global_copy(const void * p, memsize iSize)
            {

               HGLOBAL hglobal = ::GlobalAlloc(GMEM_MOVEABLE, (SIZE_T) iSize);

               if (!hglobal)
               {

                  return nullptr;

               }

               void * pLocked = ::GlobalLock(hglobal);

               if (!pLocked)
               {

                  ::GlobalFree(hglobal);

                  return nullptr;

               }

               ::memcpy(pLocked, p, (size_t) iSize);

               ::GlobalUnlock(hglobal);

               return hglobal;

            }


         } // namespace


         icon::icon() = default;


         icon::~icon()
         {

            delete_image();

         }


         void icon::delete_image()
         {

            delete m_pimage;

            m_pimage = nullptr;

         }


         void icon::load(const void * p, memsize iSize)
         {

            delete_image();

            HGLOBAL hglobal = global_copy(p, iSize);

            if (!hglobal)
            {

               return;

            }

            IStream * pstream = nullptr;

            if (FAILED(::CreateStreamOnHGlobal(hglobal, TRUE, &pstream)))
            {

               ::GlobalFree(hglobal);

               return;

            }

            m_pimage = new Gdiplus::Image(pstream);

            pstream->Release();

         }


      } // namespace graphics


   } // namespace nano


} // namespace windows
