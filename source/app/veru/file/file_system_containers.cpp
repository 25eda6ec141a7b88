#include "veru/file/file_system.h"

#include "veru/file/path_system.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"


namespace
{


   // The path service's container path of the name; the default service when none is linked.
   ::file::path container_path(::path_system * ppathsystem, const ::scoped_string & scopedstrName, const char * pszContainer)
   {

      ::file::path pathName(scopedstrName);

      if (ppathsystem)
      {

         return ppathsystem->cloud_container_path(pathName, pszContainer ? pszContainer : "");

      }

      ::path_system pathsystem;

      return pathsystem.cloud_container_path(pathName, pszContainer ? pszContainer : "");

   }


} // namespace


// The container is an argument of its own: the text written never names it.
void file_system::cloud_put_text(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrText, const char * pszContainer)
{

   ::string strText(scopedstrText);

   put_contents(container_path(m_ppathsystem, scopedstrName, pszContainer), ::block(strText.c_str(), strText.length()));

}


::memory file_system::cloud_as_memory(const ::scoped_string & scopedstrName, const char * pszContainer)
{

   return as_memory(container_path(m_ppathsystem, scopedstrName, pszContainer), -1, true);

}


void file_system::documents_put_contents(const ::scoped_string & scopedstrName, const ::block & block)
{

   put_contents(container_path(m_ppathsystem, scopedstrName, "Documents"), block);

}


::memory file_system::documents_as_memory(const ::scoped_string & scopedstrName)
{

   return as_memory(container_path(m_ppathsystem, scopedstrName, "Documents"), -1, true);

}


bool file_system::update_text(const ::file::path & pathTarget, const ::file::path & pathSource, const ::function < void() > & functionWritten)
{

   ::string strSource;

   if (!text_differs(pathTarget, pathSource, nullptr, &strSource))
   {

      return false;

   }

   put_contents(pathTarget, ::block(strSource.c_str(), strSource.length()));

   if (functionWritten.is_set())
   {

      functionWritten();

   }

   return true;

}


void file_system::synchronize(const ::file::path & pathA, const ::file::path & pathB)
{

   bool bA = exists(pathA);

   bool bB = exists(pathB);

   if (bA && bB)
   {

      auto timeA = modification_time(pathA);

      auto timeB = modification_time(pathB);

      if (timeA == timeB)
      {

         return;

      }

      if (timeB < timeA)
      {

         copy(pathB, pathA, true);

      }
      else
      {

         copy(pathA, pathB, true);

      }

      return;

   }

   if (bA)
   {

      copy(pathB, pathA, true);

   }
   else if (bB)
   {

      copy(pathA, pathB, true);

   }

}


void file_system::replace_properties(const ::file::path & path, const ::property_set & set)
{

   auto str = as_string(path);

   for (::collection::index i = 0; i < set.get_count(); i++)
   {

      auto & property = set.property_at(i);

      str.replace(property.as_string(), property.name().as_string());

   }

   put_contents(path, ::block(str.c_str(), str.length()));

}
