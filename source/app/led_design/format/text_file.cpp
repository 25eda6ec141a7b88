#include "led_design/format/text_file.h"

#include "veru/exception/exception.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/payload/payload.h"
#include "veru/platform/context.h"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>


namespace
{


   std::filesystem::path native_file_path(const ::string & str)
   {

      return std::filesystem::path(std::u8string_view((const char8_t *) str.c_str(), (size_t) str.length()));

   }


   [[noreturn]] void throw_write_failure(const ::file::path & path, const char * pszReason)
   {

      throw ::exception(::error_failed, "The file cannot be written: \"" + ::string(path) + "\" (" + ::string(pszReason) + ")");

   }


} // namespace


void write_text_file_replacing(const ::file::path & path, const ::scoped_string & scopedstrText)
{

   write_file_replacing(path, [&scopedstrText](std::ostream & stream)
   {

      stream.write(scopedstrText.m_begin, (std::streamsize) scopedstrText.length());

   });

}


void write_file_replacing(const ::file::path & path, const std::function < void(std::ostream &) > & write)
{

   auto pathNative = native_file_path(path);

   auto pathTemporary = pathNative;

   pathTemporary += ".saving";

   {

      std::ofstream stream(pathTemporary, std::ios::binary | std::ios::trunc);

      if (!stream.is_open())
      {

         throw_write_failure(path, "it cannot be created");

      }

      try
      {

         write(stream);

      }
      catch (...)
      {

         stream.close();

         std::error_code errorcode;

         std::filesystem::remove(pathTemporary, errorcode);

         throw;

      }

      stream.close();

      if (stream.fail())
      {

         std::error_code errorcode;

         std::filesystem::remove(pathTemporary, errorcode);

         throw_write_failure(path, "writing failed");

      }

   }

   std::error_code errorcode;

   std::filesystem::rename(pathTemporary, pathNative, errorcode);

   if (errorcode)
   {

      std::error_code errorcodeRemove;

      std::filesystem::remove(pathTemporary, errorcodeRemove);

      throw_write_failure(path, "it cannot replace the existing file");

   }

}


::string read_settings_text(::platform::context * pcontext, const ::file::path & path)
{

   if (path.is_empty() || !pcontext || !pcontext->get_file_context()->is_file(path))
   {

      return {};

   }

   ::string strText;

   try
   {

      strText = pcontext->get_file_context()->as_string(path);

   }
   catch (const ::exception &)
   {

      return {};

   }

   strText.trim();

   return strText;

}
