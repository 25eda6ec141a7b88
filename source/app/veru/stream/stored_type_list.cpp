#include "veru/stream/stored_type_list.h"
#include "veru/string_array/string_array.h"

#include <mutex>


namespace stored_type_list
{


   namespace
   {


      std::mutex & list_mutex()
      {

         static std::mutex s_mutex;

         return s_mutex;

      }


      ::string_array & type_names()
      {

         static ::string_array s_stra;

         return s_stra;

      }


      ::string text_of(const ::atom & atomTypeName)
      {

         return atomTypeName.is_text() ? atomTypeName.as_string() : ::string();

      }


   } // namespace


   void allow(const ::atom & atomTypeName)
   {

      auto strName = text_of(atomTypeName);

      if (strName.is_empty())
      {

         return;

      }

      std::lock_guard lock(list_mutex());

      type_names().add_unique(strName);

   }


   bool is_allowed(const ::atom & atomTypeName)
   {

      auto strName = text_of(atomTypeName);

      if (strName.is_empty())
      {

         return false;

      }

      std::lock_guard lock(list_mutex());

      return type_names().find_first(strName) >= 0;

   }


} // namespace stored_type_list
