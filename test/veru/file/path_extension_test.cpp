#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <initializer_list>


namespace
{


   ::string_array path_extension_list(std::initializer_list < const char * > texts)
   {

      ::string_array stra;

      for (auto psz : texts)
      {

         stra.add(psz);

      }

      return stra;

   }


} // namespace


TEST(PathExtension, OneAllowedExtensionStaysOrIsAdded)
{

   const auto straAllowed = path_extension_list({ "png", "jpg" });

   const auto straKnown = path_extension_list({ "bmp", "psd" });

   struct case_t { const char * pszName; const char * pszExpected; };

   const case_t cases[] =
   {
      { "shot", "shot.png" },
      { "shot.JPG", "shot.JPG" },
      { "shot.bmp", "shot.png" },
      { "shot.png.bmp", "shot.png" },
      { "a.jpg.png", "a.png" },
      { "shot.png.png", "shot.png" },
      { "report.txt", "report.txt.png" },
      { "C:/out/frame.Psd.JPG", "C:/out/frame.JPG" },
      { "archive.bmp.psd", "archive.png" },
      // Names as short as an extension, or shorter.
      { ".png", ".png" },
      { "a", "a.png" },
      { "", ".png" },
   };

   for (const auto & c : cases)
   {

      ::file::path path(c.pszName);

      ::file::path::ensure_extension(path, straAllowed, straKnown);

      EXPECT_STREQ(path.c_str(), c.pszExpected) << c.pszName;

   }

}


TEST(PathExtension, AnEmptyAllowedListThrowsAndTheOnlyAllowedOneIsAdded)
{

   ::file::path path("lib");

   EXPECT_THROW(::file::path::ensure_extension(path, {}, path_extension_list({ "bmp" })), ::exception);

   EXPECT_STREQ(path.c_str(), "lib") << "left as it was";

   ::file::path::ensure_extension(path, path_extension_list({ "hvnx_presets" }), {});

   EXPECT_STREQ(path.c_str(), "lib.hvnx_presets");

   // Z is the last letter compared without case.
   ::file::path pathArchive("pack.ZIP");

   ::file::path::ensure_extension(pathArchive, path_extension_list({ "zip" }), {});

   EXPECT_STREQ(pathArchive.c_str(), "pack.ZIP");

}
