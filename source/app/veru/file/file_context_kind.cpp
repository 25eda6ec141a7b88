#include "veru/file/file_context.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/construct.h"
#include "veru/file/directory_system.h"
#include "veru/file/file.h"
#include "veru/file/file_operation.h"
#include "veru/file/file_system.h"
#include "veru/file/open_flags.h"
#include "veru/file/thread_archive.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/http.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"

#include <cctype>
#include <string>
#include <string_view>


namespace
{


   constexpr memsize TRANSFER_BLOCK_SIZE = 0x1000000;


   // Byte for byte: "HTTP://" is no web address here.
   bool is_web_address(const ::string & str)
   {

      std::string_view strv(str.c_str(), (size_t) str.length());

      return strv.starts_with("http://") || strv.starts_with("https://");

   }


   // The length of the text up to and including the first "zip:" that follows a '.'
   // (letters without case); -1 when there is none.
   long long zip_archive_prefix_length(const ::string & str)
   {

      std::string strLower(str.c_str(), (size_t) str.length());

      for (auto & ch : strLower)
      {

         ch = (char) ::tolower((unsigned char) ch);

      }

      auto i = strLower.find(".zip:");

      return i == std::string::npos ? -1 : (long long) (i + 5);

   }


} // namespace


long long file_context::archive_member_prefix_length(const ::file::path & path)
{

   return ::thread_archive_flag() ? zip_archive_prefix_length(::string(path)) : -1;

}


bool file_context::is_file(const ::file::path & path)
{

   auto pathProcessed = defer_process_path(path);

   if (pathProcessed.is_empty() && !(pathProcessed.m_eoption & ::file::e_option_required))
   {

      return false;

   }

   auto ekind = safe_get_type(pathProcessed, 0);

   return (ekind & 1) && (ekind & (4 | 8));

}


unsigned int file_context::get_scheme_type(const ::file::path & path, long long)
{

   ::string str(path);

   if (is_web_address(str))
   {

      ::property_set set;

      if (path.m_eoption & ::file::e_option_required)
      {

         set.set_property("required", ::payload(true));

      }

      if (path.m_eoption & ::file::e_option_nocache)
      {

         set.set_property("nocache", ::payload(true));

      }

      auto ekind = http_service()->query_status(::url::parsed_url(str), set);

      // A page the server says is not there is no file, and no local query is asked about it.
      return ekind == 0 ? ::file::e_type_doesnt_exist : ekind;

   }

   auto iPrefix = archive_member_prefix_length(path);

   if (iPrefix < 0)
   {

      return ::file::e_type_none;

   }

   // The archive itself is asked locally: asking is_file of the "...zip:" text would come
   // back here for ever.
   if (::is_existing_file(::string(path.c_str(), iPrefix - 1)))
   {

      throw (::enum_status) ::failure_status(0x34);

   }

   return ::file::e_type_doesnt_exist;

}


unsigned int file_context::safe_get_scheme_type(const ::file::path & path, long long iUnused)
{

   return get_scheme_type(path, iUnused);

}


unsigned int file_context::get_type(const ::file::path & path, long long iOptions)
{

   if (auto ekind = get_scheme_type(path, iOptions))
   {

      return ekind;

   }

   return directory_service()->kind(path);

}


unsigned int file_context::safe_get_type(const ::file::path & path, long long iOptions)
{

   if (auto ekind = safe_get_scheme_type(path, iOptions))
   {

      return ekind;

   }

   return directory_service()->kind(path);

}


void file_context::transfer(::file::file * pfileDestination, ::file::file * pfileSource)
{

   pfileDestination->transfer_from(pfileSource, TRANSFER_BLOCK_SIZE);

}


::payload file_context::length(const ::file::path &, ::payload *, ::payload *)
{

   throw ::interface_only();

}


::payload file_context::length(const ::file::path & path)
{

   return length(path, nullptr, nullptr);

}


::file::path file_context::module_path()
{

   return file_system_service()->module_path();

}


::string file_context::get_configuration_text(const ::scoped_string & scopedstrName)
{

   try
   {

      return as_string(::payload(::string(directory_service()->config() / ::string(scopedstrName))));

   }
   catch (...)
   {

      trace_information_format("get_configuration_text failed!! : \"%s\"", ::string(scopedstrName).c_str());

      return {};

   }

}


bool file_context::create_empty_file(const ::file::path & path, bool bOverwrite)
{

   if (is_file(path))
   {

      if (!bOverwrite)
      {

         return false;

      }

      erase(path);

      if (is_file(path))
      {

         return false;

      }

   }

   ::pointer < ::file::file > pfile;

   ::factory::__øconstruct(this, factory_map(), pfile);

   pfile->open(path, 0x10009000);

   return pfile->m_estatus.as_i64() >= 0;

}


void file_context::put_lines_with_bom(const ::file::path & path, const ::string_array & stra, bool & bByteOrderMark)
{

   auto pfile = open_for_writing(::payload(::string(path)), 0x51002);

   if (bByteOrderMark)
   {

      pfile->write("\xEF\xBB\xBF", 3);

   }

   for (auto & str : stra)
   {

      auto strLine = str + "\r\n";

      pfile->write(strLine.c_str(), strLine.length());

   }

}
