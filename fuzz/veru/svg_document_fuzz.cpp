#include "veru/svg/svg_image.h"

#include <cstddef>
#include <cstdint>
#include <string>


// Every parsed drawing keeps its bound and its paths' point layout (1 + 3k points).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   std::string strText((const char *) pData, iSize);

   auto pimage = ::svg::parse(strText.c_str(), 96.0f);

   if (!pimage)
   {

      return 0;

   }

   if ((double) pimage->m_fWidth * pimage->m_fHeight > ::svg::s_dMaximumArea)
   {

      __builtin_trap();

   }

   for (auto & shape : pimage->m_shapea)
   {

      for (auto & path : shape.m_patha)
      {

         if ((path.point_count() - 1) % 3 != 0 || path.m_pointa.size() % 2 != 0)
         {

            __builtin_trap();

         }

      }

   }

   return 0;

}
