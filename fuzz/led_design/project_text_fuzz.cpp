#include "led_design/document/Global.h"
#include "led_design/format/layers_text.h"
#include "led_design/layer/app_layer.h"
#include "led_design/project/project.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>


namespace
{


   // The layers read into a new project, which then writes them.
   ::string read_and_write(const ::scoped_string & scopedstr, const char * pszMagic, const char * pszPattern, long long & iCount)
   {

      auto pglobal = ::pointer < ::Global >::adopt(new ::Global());

      auto pproject = ::pointer < ::project >::adopt(new ::project(pglobal));

      ::size_i32 size;

      pproject->m_layera = create_layers_from_string(pproject, size, scopedstr, pszPattern);

      iCount = pproject->m_layera.get_count();

      return pproject->project_text(pszMagic, "", true);

   }


} // namespace


extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::scoped_string scopedstr((const char *) pData, (long long) iSize);

   for (auto [pszMagic, pszPattern] : { std::pair { PROJECT_MAGIC, PROJECT_HEADER_PATTERN }, std::pair { PRESETS_MAGIC, PRESETS_HEADER_PATTERN } })
   {

      long long iCount = 0;

      auto strText = read_and_write(scopedstr, pszMagic, pszPattern, iCount);

      // What the program writes, it reads back whole.
      long long iCountAgain = 0;

      read_and_write(strText, pszMagic, pszPattern, iCountAgain);

      if (iCountAgain != iCount)
      {

         std::abort();

      }

   }

   return 0;

}
