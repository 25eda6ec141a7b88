#include "veru/image/svg/svg_picture.h"

#include <cstddef>
#include <cstdint>
#include <string>


// Every parsed drawing keeps its size bound and its paths' layout (a start point and whole
// cubic segments).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   std::string strText((const char *) pData, iSize);

   auto ppicture = ::image::parse_svg(strText.c_str(), 96.0f);

   if (!ppicture)
   {

      return 0;

   }

   if ((double) ppicture->m_fWidth * ppicture->m_fHeight > 16384.0 * 16384.0)
   {

      __builtin_trap();

   }

   for (auto & shape : ppicture->m_shapea)
   {

      for (auto & path : shape.m_patha)
      {

         if (path.m_faPoint.size() != 2 + 6 * (size_t) path.segment_count())
         {

            __builtin_trap();

         }

      }

   }

   return 0;

}
