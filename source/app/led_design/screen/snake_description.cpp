#include "led_design/screen/snake_description.h"

#include "led_design/format/value_text.h"
#include "veru/string/number_text.h"

#include <algorithm>
#include <cstdio>


namespace
{


   int key_column(unsigned int uKey) { return (int) (uKey >> 16); }


   int key_row(unsigned int uKey) { return (int) (uKey & 0xffff); }


   int largest_part(const ::cabinet_path & path, int (* ppart)(unsigned int))
   {

      int iLargest = -1;

      for (auto uKey : path)
      {

         iLargest = std::max(iLargest, ppart(uKey));

      }

      return iLargest;

   }


   int largest_part(const std::vector < ::cabinet_path > & paths, int (* ppart)(unsigned int))
   {

      int iLargest = -1;

      for (auto & path : paths)
      {

         iLargest = std::max(iLargest, largest_part(path, ppart));

      }

      return iLargest;

   }


   void remove_paths_reaching(std::vector < ::cabinet_path > & paths, int iFirstOutside, int (* ppart)(unsigned int))
   {

      std::erase_if(paths, [iFirstOutside, ppart](const ::cabinet_path & path)
      {

         return !path.empty() && largest_part(path, ppart) >= iFirstOutside;

      });

   }


} // namespace


::string snake_description::custom_paths_to_text() const
{

   ::string str;

   for (auto & path : m_customPaths)
   {

      ::string strPath;

      for (auto uKey : path)
      {

         if (!strPath.is_empty())
         {

            strPath += ',';

         }

         strPath += ::number_text((int) uKey);

      }

      // Empty ports before the first written one leave no separator: the text reads back
      // without them.
      if (!str.is_empty())
      {

         str += '|';

      }

      str += strPath;

   }

   return str;

}


void snake_description::custom_paths_from_text(const ::scoped_string & scopedstr, const char * pszKey)
{

   m_customPaths.clear();

   bool bRefused = false;

   for_each_separated_piece(scopedstr, "|", [this, &bRefused](const ::scoped_string & scopedstrPath)
   {

      ::cabinet_path path;

      for_each_separated_piece(scopedstrPath, ",", [&path, &bRefused](const ::scoped_string & scopedstrKey)
      {

         // A clamped key would name another cabinet.
         unsigned int uKey = 0;

         if (custom_path_key_from_text(scopedstrKey, uKey))
         {

            path.push_back(uKey);

         }
         else
         {

            bRefused = true;

         }

      });

      m_customPaths.push_back(path);

   });

   if (bRefused)
   {

      std::fprintf(stderr, "Parse error: custom path key out of range\n%s : %.*s\n", pszKey, (int) scopedstr.length(), scopedstr.m_begin);

   }

}


bool snake_description::edit_custom_path(unsigned int uKey, bool bRemove)
{

   for (auto itPath = m_customPaths.begin(); itPath != m_customPaths.end(); ++itPath)
   {

      auto itKey = std::find(itPath->begin(), itPath->end(), uKey);

      if (itKey == itPath->end())
      {

         continue;

      }

      if (!bRemove)
      {

         return false;

      }

      itPath->erase(itKey, itPath->end());

      if (itPath->empty())
      {

         m_customPaths.erase(itPath);

      }

      return true;

   }

   if (bRemove)
   {

      return false;

   }

   if (m_customPaths.empty())
   {

      m_customPaths.emplace_back();

   }

   m_customPaths.back().push_back(uKey);

   return true;

}


int snake_description::get_last_custom_column() const
{

   return largest_part(m_customPaths, &key_column);

}


int snake_description::get_last_custom_row() const
{

   return largest_part(m_customPaths, &key_row);

}


void snake_description::remove_custom_paths_from_column(int c)
{

   remove_paths_reaching(m_customPaths, c, &key_column);

}


void snake_description::remove_custom_paths_from_row(int r)
{

   remove_paths_reaching(m_customPaths, r, &key_row);

}
