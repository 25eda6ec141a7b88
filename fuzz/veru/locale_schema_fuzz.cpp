#include "veru/international/locale_schema.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"

#include <cstddef>
#include <cstdint>


// Lines of "locale schema" pairs (a lone locale is its own schema), as settings and the
// environment name them; the first byte's low bit asks for the right-to-left schemas.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   if (iSize == 0)
   {

      return 0;

   }

   ::string_array straLine;

   straLine.add_lines(::scoped_string((const char *) pData + 1, (long long) iSize - 1));

   auto plocaleschema = ::pointer < ::text::international::locale_schema >::adopt(new ::text::international::locale_schema());

   for (auto & strLine : straLine)
   {

      auto pBlank = (const char *) __builtin_memchr(strLine.m_begin, ' ', (size_t) strLine.length());

      auto pSchema = pBlank ? pBlank + 1 : strLine.m_begin;

      plocaleschema->add_locale_variant(::scoped_string(strLine.m_begin, (pBlank ? pBlank : strLine.m_end) - strLine.m_begin),
         ::scoped_string(pSchema, strLine.m_end - pSchema));

   }

   plocaleschema->expand((pData[0] & 1) != 0);

   return 0;

}
