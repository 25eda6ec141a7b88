#include "veru/image/svg/svg_picture.h"
#include "veru/image/svg/svg_rasterizer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>


// Any bytes parse or are refused; a parsed drawing rasterises into a small buffer, scaled to fit.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   std::string strText((const char *) pData, iSize);

   auto ppicture = ::image::parse_svg(strText.c_str(), 96.0f);

   if (!ppicture)
   {

      return 0;

   }

   constexpr int c_iSide = 48;

   float fLargest = std::max({ ppicture->m_fWidth, ppicture->m_fHeight, 1.0f });

   std::vector < unsigned char > buffer((size_t) c_iSide * c_iSide * 4);

   ::image::svg_rasterizer rasterizer;

   rasterizer.m_iByteOrder = (int) (iSize & 1);

   rasterizer.rasterize(*ppicture, 0.0f, 0.0f, (float) c_iSide / fLargest, buffer.data(), c_iSide, c_iSide, c_iSide * 4);

   return 0;

}
