#include "veru/operating_system/library_file_name.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>


TEST(LibraryFileName, SuffixIsAddedUnlessTheNameEndsWithItOrNamesAnExistingFile)
{

   struct name_case { const char * m_pszName; bool m_bExists; const char * m_pszFile; };

   const name_case namecasea[] =
   {
      { "mylib", false, "mylib.dll" },
      { "mylib.DLL", false, "mylib.DLL" },
      { "my.lib.x", false, "my.lib.x.dll" },
      { "plugin.bin", true, "plugin.bin" },
      // Without a '.' the existence of a file of that name does not count.
      { "mylib", true, "mylib.dll" },
   };

   for (auto & namecase : namecasea)
   {

      EXPECT_STREQ(::operating_system::library_file_name(namecase.m_pszName, ".dll", namecase.m_bExists).c_str(), namecase.m_pszFile) << namecase.m_pszName;

   }

}


TEST(LibraryFileName, SymbolAndBuildFilesAreRefusedInAnyCase)
{

   for (auto pszName : { "x.PDB", "x.Ilk", "x.lib", "x.exp", "a.b.LIB" })
   {

      EXPECT_TRUE(::operating_system::is_refused_library_extension(pszName)) << pszName;

   }

   for (auto pszName : { "x.dll", "pdb", ".pd", "lib", "x.library" })
   {

      EXPECT_FALSE(::operating_system::is_refused_library_extension(pszName)) << pszName;

   }

}


TEST(LibraryFileName, OnlyBareFileNamesAreLoadable)
{

   for (auto pszName : { "mylib", "my.lib.x", "Draw2d_GDIplus.DLL" })
   {

      EXPECT_TRUE(::operating_system::is_bare_library_name(pszName)) << pszName;

   }

   for (auto pszName : { "", "a/b", "a\\b", "../x", "x..dll", "C:x", "D:\\a.b\\x", "\\\\server\\share\\x", "/usr/lib/x.so" })
   {

      EXPECT_FALSE(::operating_system::is_bare_library_name(pszName)) << pszName;

   }

   EXPECT_FALSE(::operating_system::is_bare_library_name(::string("a\0/b", 4)));

}
