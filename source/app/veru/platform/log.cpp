#include "veru/platform/log.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/exception/throw_exception.h"
#include "veru/file/path.h"
#include "veru/operating_system/trace_environment.h"
#include "veru/platform/system.h"

#include <cstdlib>


log::~log()
{

}


void log::initialize(::particle * pparticleOwner)
{

   ::logger::initialize(pparticleOwner);

   auto pszProfile = ::getenv("USERPROFILE");

   if (marker_file_present(pszProfile ? pszProfile : "", "log.txt"))
   {

      m_bLog = true;

   }
   else if (::process_platform && ::process_platform->has_argument("--log"))
   {

      ::output_debug_string("--log argument present\n");

      m_bLog = true;

   }

   if (auto psystem = dynamic_cast < ::platform::system * >(::process_platform))
   {

      psystem->m_bLog = m_bLog;

   }

}


void log::set_option(bool bOption)
{

   m_bOption = bOption;

}


bool log::get_option()
{

   return m_bOption;

}


bool log::marker_file_present(const ::scoped_string & scopedstrFolder, const char * pszName)
{

   // Without a folder the name would be looked up in the current folder.
   if (scopedstrFolder.is_empty())
   {

      return false;

   }

   auto path = ::file::path(scopedstrFolder) / pszName;

   bool bFolder = false;

   auto uError = ::operating_system::file_attributes(path, bFolder);

   if (uError == 2 || uError == 3)
   {

      return false;

   }

   if (uError != 0)
   {

      ::throw_windows_last_error(path, uError);

   }

   return !bFolder;

}
