#include "veru/platform/system.h"

#include "veru/string_array/string_array.h"
#include "veru/trace/trace_statement.h"

#include <string_view>


namespace platform
{


   ::string system::public_internet_domain_extension_list_text()
   {

      return {};

   }


   void system::get_public_internet_domain_extension_list(::string_array & stra)
   {

      auto strText = public_internet_domain_extension_list_text();

      std::string_view strv(strText.c_str(), (size_t) strText.length());

      for (auto iOpen = strv.find('('); iOpen != std::string_view::npos; iOpen = strv.find('(', iOpen + 1))
      {

         auto iClose = strv.find(')', iOpen + 1);

         if (iClose == std::string_view::npos)
         {

            break;

         }

         stra.add(::string(strv.data() + iOpen + 1, (long long) (iClose - iOpen - 1)));

         iOpen = iClose;

      }

      for (::collection::index i = stra.get_count() - 1; i >= 0; i--)
      {

         stra[i].trim();

         if (stra[i].is_empty())
         {

            stra.erase(i);

         }

      }

      trace_information() << "platform::system::get_public_internet_domain_extension_list";

      for (auto & str : stra)
      {

         trace_information() << str;

      }

   }


} // namespace platform
