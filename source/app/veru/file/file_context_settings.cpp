#include "veru/file/file_context.h"

#include "veru/datetime/posix_time.h"
#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file.h"
#include "veru/file/file_operation.h"
#include "veru/file/file_system.h"
#include "veru/file/open_flags.h"
#include "veru/memory/block.h"
#include "veru/payload/payload.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"
#include "veru/task/time.h"

#include <cctype>
#include <climits>


namespace
{


   // A client's upload name is one plain file name: no folder, drive, parent step or NUL.
   bool is_plain_upload_name(const ::scoped_string & scopedstr)
   {

      auto iLength = scopedstr.length();

      if (iLength <= 0 || (iLength == 1 && scopedstr.m_begin[0] == '.'))
      {

         return false;

      }

      for (long long i = 0; i < iLength; i++)
      {

         auto ch = scopedstr.m_begin[i];

         if (ch == '\0' || ch == '/' || ch == '\\' || ch == ':' || (ch == '.' && i + 1 < iLength && scopedstr.m_begin[i + 1] == '.'))
         {

            return false;

         }

      }

      return true;

   }


   bool is_letters_and_digits(const ::string & str)
   {

      for (long long i = 0; i < str.length(); i++)
      {

         if (!::isalnum((unsigned char) str.c_str()[i]))
         {

            return false;

         }

      }

      return true;

   }


   ::string joined_lines(const ::string_array & stra)
   {

      ::string str;

      for (::collection::index i = 0; i < stra.get_count(); i++)
      {

         if (i > 0)
         {

            str += "\n";

         }

         str += stra[i];

      }

      return str;

   }


} // namespace


::pointer < ::file::file > file_context::create_upload_file(const ::scoped_string & scopedstrName)
{

   if (!is_plain_upload_name(scopedstrName))
   {

      throw ::exception(::error_bad_argument, "create_upload_file: the name is not a plain file name");

   }

   auto iNow = ::veru::time::now().m_iSecond;

   auto strTime = ::format_posix_time("%Y/%m/%d/%H/%M/%S/", iNow, 0);

   for (int iCounter = 0; iCounter < UPLOAD_COUNTER_LIMIT; iCounter++)
   {

      ::string strRelative;

      strRelative.format("%s%08x/%s", strTime.c_str(), (unsigned int) iCounter, ::string(scopedstrName).c_str());

      auto path = m_pathUploadFolder / ::file::path(strRelative);

      directory_service()->create(path.folder());

      // Taken by creating it: two uploads testing the same free name would share it.
      if (::create_new_file(path))
      {

         return open_file(::payload(::string(path)), ::file::e_open_write | ::file::e_open_create | ::file::e_open_binary | ::file::e_open_defer_create_directory);

      }

      auto strCollision = ::format_posix_time("%Y-%m-%d %H:%M:%S", ::veru::time::now().m_iSecond, 0) + " " + ::string(path);

      file_system_service()->append_wait(m_pathUploadCollisionLog, ::block(strCollision.c_str(), (memsize) strCollision.length()), ::veru::time(LLONG_MAX / 2, 0));

   }

   throw ::exception(::error_already_exists, "create_upload_file: every counter folder is taken");

}


::file::path file_context::onedrive_global_ini()
{

   return directory_service()->roaming_base() / "OneDrive/settings/Personal/global.ini";

}


::file::path file_context::onedrive_settings_ini()
{

   auto str = file_system_service()->safe_as_string(onedrive_global_ini());

   if (str.is_empty())
   {

      return {};

   }

   ::property_set set;

   set.parse_ini(str);

   auto strCid = set.get_string("cid");

   // The value comes from another program's file: anything but letters and digits could
   // lead the path elsewhere.
   if (!is_letters_and_digits(strCid))
   {

      trace_information_format("onedrive_settings_ini: the \"cid\" holds other than letters and digits");

      return {};

   }

   return ::file::path(::string(directory_service()->roaming_base() / "OneDrive/Settings/Personal") + "/" + strCid + ".ini");

}


::property_set file_context::get_ini(const ::payload & payloadFile)
{

   ::property_set set;

   set.parse_ini(safe_get_string(payloadFile));

   return set;

}


void file_context::put_ini(const ::payload & payloadFile, const ::property_set & set)
{

   put_text_crlf(payloadFile, joined_lines(set.to_lines()));

}


::property_set file_context::get_key_values(const ::payload & payloadFile)
{

   ::property_set set;

   set.parse_key_value_lines(as_string(payloadFile));

   return set;

}


void file_context::put_lines(const ::payload & payloadFile, const ::string_array & stra)
{

   put_text_utf8(payloadFile, joined_lines(stra));

}


::string_array file_context::get_lines(const ::payload & payloadFile)
{

   ::string_array stra;

   stra.add_lines(as_string(payloadFile), true, false);

   return stra;

}


void file_context::ensure_file_exists(const ::file::path & path)
{

   if (::is_existing_file(path))
   {

      return;

   }

   put_from_reader(::payload(::string(path)), nullptr);

}
