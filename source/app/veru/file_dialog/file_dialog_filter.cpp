#include "veru/file_dialog/file_dialog_filter.h"


namespace file
{


   ::string_array file_dialog_filter_item::extensions() const
   {

      ::string_array straPattern;

      straPattern.explode(m_strPattern, ";");

      ::string_array straExtension;

      for (auto & strPattern : straPattern)
      {

         ::string strExtension(strPattern);

         strExtension.trim();

         if (::string::begins_ci(strExtension, ::scoped_string("*.")))
         {

            strExtension = ::string(strExtension.m_begin + 2, strExtension.length() - 2);

         }

         if (!strExtension.is_empty())
         {

            straExtension.add(strExtension);

         }

      }

      return straExtension;

   }


   ::string file_dialog_filter_item::default_extension() const
   {

      auto straExtension = extensions();

      if (straExtension.is_empty() || straExtension[0] == "*")
      {

         return {};

      }

      return straExtension[0];

   }


   ::string_array file_dialog_filter::all_extensions() const
   {

      ::string_array straAll;

      for (auto & item : *this)
      {

         auto straExtension = item.extensions();

         for (auto & strExtension : straExtension)
         {

            straAll.add(strExtension);

         }

      }

      straAll.erase_all("*");

      return straAll;

   }


} // namespace file
