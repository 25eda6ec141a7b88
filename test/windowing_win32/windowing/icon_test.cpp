#include "application_windowing_fixture.h"
#include "icon_file.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/image/image_options.h"
#include "veru/memory/memory.h"
#include "windowing_win32/windowing/icon.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>



namespace
{


   class Win32Icon :
      public ::windowing_win32_test::application_windowing
   {
   public:


      Win32Icon() : application_windowing("win32_icon_test") {}


      ::file::path write(const char * pszName, const std::vector < unsigned char > & bytes)
      {

         auto path = m_pathFolder / pszName;

         std::ofstream(path, std::ios::binary).write((const char *) bytes.data(), (std::streamsize) bytes.size());

         return ::file::path(path.string().c_str());

      }


      ::pointer < ::windowing_win32::icon > new_icon()
      {

         auto picon = ::pointer < ::windowing_win32::icon >::adopt(new ::windowing_win32::icon());

         picon->initialize(m_papplication);

         return picon;

      }


      std::vector < ::size_type < int > > sizes_of(::windowing_win32::icon * picon)
      {

         ::array < ::size_type < int > > sizea;

         picon->get_sizes(sizea);

         return std::vector < ::size_type < int > >(sizea.begin(), sizea.end());

      }


   };


   HICON solid_icon(int iSize)
   {

      std::vector < unsigned int > pixels((size_t) iSize * (size_t) iSize, 0xFF00FF00u);

      auto hbitmapColor = ::CreateBitmap(iSize, iSize, 1, 32, pixels.data());

      auto hbitmapMask = ::CreateBitmap(iSize, iSize, 1, 1, nullptr);

      ICONINFO iconinfo{ TRUE, 0, 0, hbitmapMask, hbitmapColor };

      auto hicon = ::CreateIconIndirect(&iconinfo);

      ::DeleteObject(hbitmapColor);

      ::DeleteObject(hbitmapMask);

      return hicon;

   }


   bool is_live_icon(HICON hicon)
   {

      ICONINFO iconinfo{};

      if (!::GetIconInfo(hicon, &iconinfo))
      {

         return false;

      }

      ::DeleteObject(iconinfo.hbmColor);

      ::DeleteObject(iconinfo.hbmMask);

      return true;

   }


} // namespace


TEST_F(Win32Icon, AnIconFileListsItsSizesAndLoadsEachAtItsOwnSize)
{

   auto picon = new_icon();

   picon->load_file(write("three.ico", ::icon_file_test::icon_file({ 16, 32, 48 })));

   const std::vector < ::size_type < int > > expected = { { 16, 16 }, { 32, 32 }, { 48, 48 } };

   EXPECT_EQ(sizes_of(picon), expected);

   for (int iSize : { 16, 32, 48 })
   {

      auto hicon = (HICON) picon->get_hicon({ iSize, iSize });

      ASSERT_NE(hicon, nullptr) << iSize;

      EXPECT_EQ(::windowing_win32::icon_size(hicon), ::size_type < int >(iSize, iSize)) << iSize;

      EXPECT_EQ(picon->get_os_icon(iSize), hicon) << "the window's icon is the same handle";

   }

   auto hicon16 = (HICON) picon->get_hicon({ 16, 16 });

   picon.release();

   EXPECT_FALSE(is_live_icon(hicon16)) << "an icon ended without being finalised still destroys what it loaded";

}


TEST_F(Win32Icon, ASizeThatDoesNotLoadBorrowsALargerHandleAndIsTriedOnlyOnce)
{

   auto picon = new_icon();

   auto path = write("borrow.ico", ::icon_file_test::icon_file({ 16, 32, 48 }));

   picon->load_file(path);

   auto hicon48 = (HICON) picon->get_hicon({ 48, 48 });

   ASSERT_NE(hicon48, nullptr);

   std::filesystem::remove(m_pathFolder / "borrow.ico");

   EXPECT_EQ(picon->get_hicon({ 20, 20 }), hicon48) << "no file: the larger handle is lent";

   write("borrow.ico", ::icon_file_test::icon_file({ 16, 32, 48 }));

   EXPECT_EQ(picon->get_hicon({ 20, 20 }), hicon48) << "the failed size is not loaded again";

   picon->finalize();

   EXPECT_FALSE(is_live_icon(hicon48)) << "the loading entry destroys its handle";

}


TEST_F(Win32Icon, AnAttachedHandleIsListedLentToLargerSizesAndLeftToItsGiver)
{

   auto picon = new_icon();

   EXPECT_FALSE(picon->attach(nullptr));

   EXPECT_TRUE(sizes_of(picon).empty());

   auto hicon16 = solid_icon(16);

   ASSERT_TRUE(picon->attach(hicon16));

   const std::vector < ::size_type < int > > expected = { { 16, 16 } };

   EXPECT_EQ(sizes_of(picon), expected);

   EXPECT_EQ(picon->get_hicon({ 20, 20 }), hicon16) << "only a smaller handle: the second walk lends it";

   auto hicon16Second = solid_icon(16);

   EXPECT_FALSE(picon->attach_os_icon(nullptr));

   ASSERT_TRUE(picon->attach_os_icon(hicon16Second)) << "a second given handle of the same size takes its place";

   EXPECT_EQ(picon->get_hicon({ 16, 16 }), hicon16Second);

   picon->finalize();

   picon.release();

   EXPECT_TRUE(is_live_icon(hicon16)) << "neither the icon nor the borrowing size destroys it";

   EXPECT_TRUE(is_live_icon(hicon16Second));

   EXPECT_TRUE(::DestroyIcon(hicon16));

   EXPECT_TRUE(::DestroyIcon(hicon16Second));

}


// A handle given for a size the icon had loaded itself takes that size's place; the loaded one
// stays the icon's, lent to the size that borrowed it, and is destroyed at the end.
TEST_F(Win32Icon, AnAttachOverALoadedSizeKeepsTheLoadedHandleUntilTheEnd)
{

   auto picon = new_icon();

   picon->load_file(write("replaced.ico", ::icon_file_test::icon_file({ 16, 32, 48 })));

   auto hicon32 = (HICON) picon->get_hicon({ 32, 32 });

   ASSERT_NE(hicon32, nullptr);

   std::filesystem::remove(m_pathFolder / "replaced.ico");

   ASSERT_EQ(picon->get_hicon({ 20, 20 }), hicon32) << "no file: the loaded handle is lent";

   auto hiconGiven = solid_icon(32);

   ASSERT_TRUE(picon->attach(hiconGiven));

   EXPECT_EQ(picon->get_hicon({ 32, 32 }), hiconGiven);

   EXPECT_EQ(picon->get_hicon({ 20, 20 }), hicon32);

   EXPECT_TRUE(is_live_icon(hicon32)) << "still lent";

   picon->finalize();

   EXPECT_FALSE(is_live_icon(hicon32)) << "the icon destroys the handle it loaded";

   EXPECT_TRUE(is_live_icon(hiconGiven)) << "and leaves the given one to its giver";

   EXPECT_TRUE(::DestroyIcon(hiconGiven));

}


TEST_F(Win32Icon, ATwentyFourBitIconTakesItsAlphaFromTheMask)
{

   auto picon = new_icon();

   picon->load_file(write("mask.ico", ::icon_file_test::icon_file({ 16, 32, 48 })));

   for (int iSize : { 16, 32 })
   {

      auto pimage = picon->get_image({ iSize, iSize });

      ASSERT_TRUE(pimage) << iSize;

      ASSERT_EQ(pimage->m_size, ::size_type < int >(iSize, iSize));

      pimage->map();

      EXPECT_EQ(*pimage->pixel_address(1, 1), 0u) << "under a white mask: " << iSize;

      EXPECT_EQ(*pimage->pixel_address(iSize - 2, iSize - 2), 0xFFFF0000u) << "red, opaque: " << iSize;

   }

   EXPECT_EQ(picon->get_image_of_size({ 32, 32 }), picon->get_image_of_size({ 32, 32 })) << "kept once made";

}


TEST_F(Win32Icon, APictureFileIsItsOwnImageAndListsNoSizes)
{

   auto pimagecontext = m_psystem->image_context();

   auto pimage = pimagecontext->create_image({ 5, 3 }, nullptr, 0);

   ::memory memory;

   pimagecontext->encode_image(memory, pimage, {});

   ASSERT_FALSE(memory.is_empty());

   auto picon = new_icon();

   picon->load_file(write("picture.png", std::vector < unsigned char >((const unsigned char *) memory.data(), (const unsigned char *) memory.data() + memory.size())));

   EXPECT_TRUE(sizes_of(picon).empty());

   auto pimageCached = picon->get_image_of_size({ 5, 3 });

   ASSERT_TRUE(pimageCached);

   EXPECT_EQ(pimageCached->m_size, ::size_type < int >(5, 3));

}


TEST_F(Win32Icon, AnEmptyFileAndAnEntryPastTheEndThrow)
{

   auto bytes = ::icon_file_test::icon_file({ 16, 32, 48 });

   const unsigned int uLength = (unsigned int) bytes.size();

   // The last entry's image offset.
   for (int i = 0; i < 4; i++)
   {

      bytes[6 + 16 * 2 + 12 + (size_t) i] = (unsigned char) (uLength >> (8 * i));

   }

   struct case_t { const char * m_pszName; std::vector < unsigned char > m_bytes; const char * m_pszMessage; };

   const case_t cases[] = { { "truncated.ico", bytes, "Could not get ico_file_sizes" }, { "empty.ico", {}, "" } };

   for (const auto & c : cases)
   {

      auto picon = new_icon();

      try
      {

         picon->load_file(write(c.m_pszName, c.m_bytes));

         ADD_FAILURE() << c.m_pszName << " did not throw";

      }
      catch (const ::exception & exception)
      {

         EXPECT_STREQ(exception.m_strMessage.c_str(), c.m_pszMessage) << c.m_pszName;

      }

      EXPECT_TRUE(sizes_of(picon).empty()) << c.m_pszName;

   }

}
