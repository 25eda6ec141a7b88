#include "veru/component/component.h"

#include "veru/component/implementation_list.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/construct.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/listing.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/platform/library_name.h"
#include "veru/platform/node.h"
#include "veru/platform/platform.h"
#include "veru/string_array/path_array.h"

#include <cstring>


namespace
{


   // Marks the path of the implementation list asked of the web service.
   constexpr unsigned long long PATH_OPTION_IMPLEMENTATION_LIST = ::file::e_option_nocache;


   ::string lower_case_copy(const ::scoped_string & scopedstr)
   {

      ::string str(scopedstr);

      str.make_lower();

      return str;

   }


   // The text after the last '\' or '/'.
   ::string file_name_of(const ::string & strPath)
   {

      auto pszBegin = strPath.c_str();

      auto psz = pszBegin + strPath.length();

      while (psz > pszBegin && psz[-1] != '\\' && psz[-1] != '/')
      {

         psz--;

      }

      return ::string(psz);

   }


} // namespace


component::component()
{

   ::new_critical_section(&m_pcriticalsection);

}


component::~component()
{

   ::delete_critical_section(m_pcriticalsection);

}


void component::refresh()
{

   ::critical_section_lock lock(&m_pcriticalsection);

   m_straAllImplementations.clear();

   m_straListedImplementations.clear();

   m_straFoundImplementations.clear();

   m_straDerivedImplementations.clear();

   m_straListedValues.clear();

   fetch_listed_implementations();

   find_local_implementations();

   fill_derived_implementations();

   for (auto pstra : { &m_straListedImplementations, &m_straFoundImplementations })
   {

      for (auto & str : *pstra)
      {

         if (m_straAllImplementations.find_first(str) < 0)
         {

            m_straAllImplementations.add(str);

         }

      }

   }

}


void component::fetch_listed_implementations()
{

   auto papplication = m_pcontext;

   if (!papplication || !papplication->m_uchFetchComponentImplementations)
   {

      return;

   }

   auto strUrl = ::implementation_list::request_url(papplication->m_strComponentImplementationHost, m_strComponentPath);

   printf_line_out("Going to fetch component implementations for component \"%s\".\nFetching URL is \"%s\".", m_strName.c_str(), strUrl.c_str());

   ::file::path path(strUrl);

   path.m_eoption |= PATH_OPTION_IMPLEMENTATION_LIST;

   for (auto & strLine : papplication->get_file_context()->lines(::payload(path)))
   {

      add_listed_lines(strLine);

   }

}


void component::find_local_implementations()
{

   auto pnode = ::platform::system_node();

   if (!m_pcontext || !pnode)
   {

      return;

   }

   auto pdirectorysystem = m_pcontext->get_directory_system();

   ::file::listing listing;

   listing.m_pathFolder = pdirectorysystem->program_folder();

   listing.m_iKindFlags = ::file::e_listing_kind_files;

   pdirectorysystem->enumerate(listing);

   ::string strSuffix;

   pnode->library_file_suffix(strSuffix);

   add_found_implementations(listing, strSuffix);

}


void component::fill_derived_implementations()
{

   throw ::interface_only();

}


void component::derived_component_operation()
{

   throw ::interface_only();

}


bool component::contains_lower_case(const ::string_array & stra, const ::scoped_string & scopedstrName)
{

   ::critical_section_lock lock(&m_pcriticalsection);

   return stra.case_insensitive_find_first(lower_case_copy(scopedstrName)) >= 0;

}


bool component::has_implementation(const ::scoped_string & scopedstrName)
{

   return contains_lower_case(m_straAllImplementations, scopedstrName);

}


bool component::has_found_implementation(const ::scoped_string & scopedstrName)
{

   return contains_lower_case(m_straFoundImplementations, scopedstrName);

}


bool component::has_listed_implementation(const ::scoped_string & scopedstrName)
{

   return contains_lower_case(m_straListedImplementations, scopedstrName);

}


bool component::has_derived_implementation(const ::scoped_string & scopedstrName)
{

   return contains_lower_case(m_straDerivedImplementations, scopedstrName);

}


bool component::is_implementation_enabled(const ::scoped_string & scopedstrName)
{

   ::critical_section_lock lock(&m_pcriticalsection);

   return m_straDerivedImplementations.find_first(::string(scopedstrName)) >= 0;

}


void component::_001CreateForm(::user::interaction *)
{

   throw ::interface_only();

}


::string component::listed_value(const ::scoped_string & scopedstrName)
{

   ::critical_section_lock lock(&m_pcriticalsection);

   auto iIndex = m_straListedImplementations.find_first(lower_case_copy(scopedstrName));

   if (iIndex < 0 || iIndex >= m_straListedValues.get_count())
   {

      return {};

   }

   return m_straListedValues[iIndex];

}


::component_implementation * component::get_implementation(const ::scoped_string & scopedstrName)
{

   auto & pimplementation = m_mapimplementation[::string(scopedstrName)];

   if (!pimplementation)
   {

      pimplementation = create_implementation(scopedstrName);

   }

   return pimplementation;

}


::pointer < ::component_implementation > component::create_implementation(const ::scoped_string & scopedstrName)
{

   ::factory::factory * pfactory = nullptr;

   try
   {

      ::string strImplementation(scopedstrName);

      printf_line_out("Trying to create component implementation for component \"%s\" and for implementation \"%s\".", m_strName.c_str(), strImplementation.c_str());

      if (::process_platform)
      {

         pfactory = ::process_platform->component_factory(m_strName, strImplementation);

      }

   }
   catch (const ::exception &)
   {

      return {};

   }

   if (!pfactory)
   {

      return {};

   }

   ::pointer < ::component_implementation > pimplementation;

   ::factory::__øconstruct(this, pfactory, pimplementation);

   return pimplementation;

}


::pointer_array < ::component_implementation > component::derived_implementation_objects()
{

   ::pointer_array < ::component_implementation > implementationa;

   for (auto & str : m_straDerivedImplementations)
   {

      auto pimplementation = get_implementation(str);

      if (pimplementation)
      {

         implementationa.add(pimplementation);

      }

   }

   return implementationa;

}


void component::add_listed_lines(const ::scoped_string & scopedstrLines)
{

   ::string_array straLines;

   straLines.add_lines(scopedstrLines);

   for (auto & strLine : straLines)
   {

      // A name and a value: exactly one '='.
      auto pszLine = strLine.c_str();

      auto pszEquals = ::strchr(pszLine, '=');

      if (!pszEquals || ::strchr(pszEquals + 1, '='))
      {

         continue;

      }

      auto strName = ::implementation_list::valid_implementation_name(::string(pszLine, pszEquals - pszLine));

      if (strName.is_empty())
      {

         continue;

      }

      m_straListedImplementations.add(strName);

      m_straListedValues.add(::string(pszEquals + 1));

   }

}


void component::add_found_implementations(const ::file::path_array & patha, const ::scoped_string & scopedstrSuffix)
{

   ::string strPrefix = m_strName + "_";

   auto strSuffix = lower_case_copy(scopedstrSuffix);

   for (auto & path : patha)
   {

      auto strName = file_name_of(path);

      if (!::string::begins_ci_eat(strName, strPrefix) || !::ends_with_ascii_ci(strName, strSuffix.c_str()))
      {

         continue;

      }

      m_straFoundImplementations.add(::string(strName.c_str(), strName.length() - strSuffix.length()));

   }

}
