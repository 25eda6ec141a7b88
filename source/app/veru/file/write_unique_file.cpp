#include "veru/file/write_unique_file.h"

#include "veru/exception/exception.h"

#include <filesystem>
#include <fstream>
#include <string_view>


namespace
{


   std::filesystem::path native_path(const ::file::path & path)
   {

      return std::filesystem::path(std::u8string_view((const char8_t *) path.c_str(), (size_t) path.length()));

   }


} // namespace


::file::path write_unique_file(const ::file::path & pathFolder, const ::scoped_string & scopedstrPrefix, const ::scoped_string & scopedstrExtension, const ::scoped_string & scopedstrText)
{

   std::error_code errorcode;

   std::filesystem::create_directories(native_path(pathFolder), errorcode);

   if (errorcode)
   {

      throw ::exception(::error_failed, "write_unique_file: the folder cannot be made: " + ::string(pathFolder));

   }

   ::string strPrefix(scopedstrPrefix);

   ::string strExtension(scopedstrExtension);

   ::string strText(scopedstrText);

   for (unsigned long long uCounter = 0; uCounter <= 0xFFFFFFFFull; uCounter++)
   {

      ::string strName;

      strName.format("%s-%08x.%s", strPrefix.c_str(), (unsigned int) uCounter, strExtension.c_str());

      auto path = pathFolder / strName;

      auto pathNative = native_path(path);

      if (std::filesystem::exists(pathNative, errorcode))
      {

         continue;

      }

      std::ofstream stream(pathNative, std::ios::binary);

      stream.write(strText.c_str(), (std::streamsize) strText.length());

      if (!stream)
      {

         throw ::exception(::error_failed, "write_unique_file: the file cannot be written: " + ::string(path));

      }

      return path;

   }

   throw ::exception(::error_failed, "write_unique_file: no free name in " + ::string(pathFolder));

}
