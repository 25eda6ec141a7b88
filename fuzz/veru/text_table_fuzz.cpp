#include "veru/international/locale_schema.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"
#include "veru/text_table/context.h"
#include "veru/text_table/table.h"

#include <cstddef>
#include <cstdint>


// Lines of tab-separated fields: "locale schema id text" stores a text, "locale schema"
// chooses the context's pair, and a single field is a typed text looked up under every
// stored id.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   auto ptable = ::pointer < ::text::table >::adopt(new ::text::table());

   ptable->initialize(ptable);

   auto pcontext = ::pointer < ::text::context >::adopt(new ::text::context());

   pcontext->m_ptable = ptable;

   ::string_array straLine;

   straLine.add_lines(::scoped_string((const char *) pData, (long long) iSize));

   ::string_array straId;

   for (auto & strLine : straLine)
   {

      ::string_array straField;

      straField.explode(strLine, "\t", true);

      if (straField.get_count() >= 4)
      {

         (*ptable->get_locale(straField[0])->get_schema(straField[1]))[straField[2]] = straField[3];

         straId.add(straField[2]);

      }
      else if (straField.get_count() >= 2)
      {

         pcontext->m_plocaleschema->m_strLocale = straField[0];

         pcontext->m_plocaleschema->m_strSchema = straField[1];

         pcontext->m_plocaleschema->add_locale_variant(straField[0], straField[1]);

      }
      else
      {

         pcontext->update();

         for (auto & strId : straId)
         {

            ::string strOutput;

            ptable->get(strOutput, pcontext, strId);

            ptable->matches(pcontext, strId, strLine);

            ::string strText(strLine);

            ptable->begins_ci_eat(pcontext, strId, strText);

         }

      }

   }

   return 0;

}
