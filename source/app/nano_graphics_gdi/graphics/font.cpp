#include "nano_graphics_gdi/graphics/font.h"

#include "nano_graphics_gdi/graphics/device.h"
#include "veru/string/string.h"

#include <cstdlib>
#include <cstring>


namespace windows
{


   namespace nano
   {


      namespace graphics
      {


         namespace
         {


            // The face-name field keeps room for its terminating zero.
            void copy_face_name(LOGFONTW & logfont, const ::string & strFaceName)
            {

               ::wstring wstrFaceName(strFaceName.c_str());

               auto cch = wstrFaceName.length();

               constexpr long long cchMaximum = LF_FACESIZE - 1;

               if (cch > cchMaximum)
               {

                  cch = cchMaximum;

               }

               ::memcpy(logfont.lfFaceName, wstrFaceName.c_str(), (size_t) cch * sizeof(WCHAR));

            }


            // Selects by character height: the point size at the context's vertical resolution,
            // in the context's logical units.
            LONG character_height(HDC hdc, LONG lHeightTenthsOfPoint)
            {

               int y = ::MulDiv(::GetDeviceCaps(hdc, LOGPIXELSY), lHeightTenthsOfPoint, 720);

               POINT pointa[2] = { { 0, y }, { 0, 0 } };

               ::DPtoLP(hdc, pointa, 2);

               return -::labs(pointa[0].y - pointa[1].y);

            }


         } // namespace


         font::font()
         {

            m_pobjectImplementation = this;

         }


         font::~font() = default;


         HGDIOBJ font::create_gdi_object(::nano::graphics::device * pdevice)
         {

            auto pdeviceGdi = dynamic_cast < ::windows::nano::graphics::device * >(pdevice);

            if (!pdeviceGdi)
            {

               return nullptr;

            }

            LOGFONTW logfont{};

            logfont.lfWeight = m_bBold ? FW_BOLD : FW_NORMAL;

            copy_face_name(logfont, m_strFaceName);

            logfont.lfHeight = character_height(pdeviceGdi->m_hdc, m_iPointSize * 10);

            logfont.lfQuality = CLEARTYPE_NATURAL_QUALITY;

            auto hfont = ::CreateFontIndirectW(&logfont);

            LOGFONTW logfontMade{};

            if (::GetObjectW(hfont, sizeof(logfontMade), &logfontMade))
            {

               trace_information_format("got log font");

            }

            return hfont;

         }


      } // namespace graphics


   } // namespace nano


} // namespace windows
