#include "led_design/screen/snake_description.h"

#include "led_design/format/value_text.h"
#include "veru/string/number_text.h"


::string snake_description::custom_paths_to_text() const
{

   ::string str;

   for (::collection::index iPath = 0; iPath < (::collection::index) m_customPaths.size(); iPath++)
   {

      if (iPath > 0)
      {

         str += '|';

      }

      for (size_t iKey = 0; iKey < m_customPaths[iPath].size(); iKey++)
      {

         if (iKey > 0)
         {

            str += ',';

         }

         str += ::number_text((int) m_customPaths[iPath][iKey]);

      }

   }

   return str;

}


void snake_description::custom_paths_from_text(const ::scoped_string & scopedstr)
{

   m_customPaths.clear();

   for_each_separated_piece(scopedstr, "|", [this](const ::scoped_string & scopedstrPath)
   {

      ::cabinet_path path;

      for_each_separated_piece(scopedstrPath, ",", [&path](const ::scoped_string & scopedstrKey)
      {

         path.push_back((unsigned int) leading_integer(scopedstrKey));

      });

      m_customPaths.push_back(path);

   });

}
