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


   std::filesystem::path temporary_beside(const std::filesystem::path & path, const char * pszSuffix)
   {

      auto pathTemporary = path;

      pathTemporary += pszSuffix;

      return pathTemporary;

   }


   // The body's bytes in the temporary file, which is removed when they are not all written.
   void write_temporary(const ::file::path & path, const std::filesystem::path & pathTemporary, std::ios::openmode openmode, const std::function < void(std::ostream &) > & write)
   {

      std::ofstream stream(pathTemporary, openmode);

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


   void rename_temporary(const ::file::path & path, const std::filesystem::path & pathTemporary, const std::filesystem::path & pathNative)
   {

      std::error_code errorcode;

      std::filesystem::rename(pathTemporary, pathNative, errorcode);

      if (errorcode)
      {

         std::error_code errorcodeRemove;

         std::filesystem::remove(pathTemporary, errorcodeRemove);

         throw_write_failure(path, "it cannot replace the existing file");

      }

   }


   // An old regular file renamed to a name nothing holds, so that the rename after it
   // replaces nothing; false, with the file left in place, when it cannot be.
   bool move_aside(const std::filesystem::path & pathNative, const std::filesystem::path & pathAside)
   {

      std::error_code errorcode;

      if (!std::filesystem::is_regular_file(pathNative, errorcode) || std::filesystem::exists(std::filesystem::symlink_status(pathAside, errorcode)))
      {

         return false;

      }

      std::filesystem::rename(pathNative, pathAside, errorcode);

      return !errorcode;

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

   const auto pathNative = native_file_path(path);

   const auto pathTemporary = temporary_beside(pathNative, ".saving");

   write_temporary(path, pathTemporary, std::ios::binary | std::ios::trunc, write);

   rename_temporary(path, pathTemporary, pathNative);

}


void write_large_file_replacing(const ::file::path & path, const std::function < void(std::ostream &) > & write)
{

   const auto pathNative = native_file_path(path);

   const auto pathTemporary = temporary_beside(pathNative, ".saving");

   // Opened for appending, the file is created without being truncated: one left by an
   // interrupted write must go first.
   std::error_code errorcode;

   std::filesystem::remove(pathTemporary, errorcode);

   if (std::filesystem::exists(pathTemporary, errorcode))
   {

      throw_write_failure(path, "it cannot be created");

   }

   write_temporary(path, pathTemporary, std::ios::binary | std::ios::app, write);

   const auto pathAside = temporary_beside(pathNative, ".replaced");

   const bool bAside = move_aside(pathNative, pathAside);

   try
   {

      rename_temporary(path, pathTemporary, pathNative);

   }
   catch (...)
   {

      if (bAside)
      {

         std::filesystem::rename(pathAside, pathNative, errorcode);

      }

      throw;

   }

   if (bAside)
   {

      std::filesystem::remove(pathAside, errorcode);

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
