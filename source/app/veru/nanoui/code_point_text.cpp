#include "veru/nanoui/code_point_text.h"

#include "veru/string/utf_conversion.h"


namespace nanoui
{


   ::string code_point_text(long long iCodePoint)
   {

      if (iCodePoint <= 0 || iCodePoint > 0x10FFFF)
      {

         return {};

      }

      char sz[8] = {};

      const int iLength = unicode_to_utf8(sz, (unsigned int) iCodePoint);

      return ::string(sz, iLength);

   }


} // namespace nanoui
