#include "matter_startup.h"

#include "veru/factory/factory.h"

#include "veru/file/path.h"
#include "veru/image/image.h"
#include "veru/string/string.h"
#include "windowing_win32/windowing/icon.h"

#include <gtest/gtest.h>

#include <windows.h>


void draw2d_gdiplus_factory(::factory::factory * pfactory);
void imaging_wic_factory(::factory::factory * pfactory);


using led_design_test::matter_startup;


TEST(ProgramIcon, TheProgramsIconComesFromTheArchiveAtEverySizeTheWindowAsks)
{

   // The picture service decodes in the thread's apartment, as on the program's main thread.
   ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

   matter_startup startup;

   // The program's drawing and picture services, as its registration list gives them.
   draw2d_gdiplus_factory(startup.m_psystem->m_pfactoryProcess);

   imaging_wic_factory(startup.m_psystem->m_pfactoryProcess);

   auto picon = ::pointer < ::windowing_win32::icon >::adopt(new ::windowing_win32::icon());

   picon->initialize(startup.m_papplication);

   picon->load_app_icon();

   EXPECT_TRUE(::string::begins_ci(::string(picon->m_pathFile), ::string("zipresource://"))) << ::string(picon->m_pathFile).c_str();

   auto pimagePicture = picon->get_image_of_size({ 32, 32 });

   ASSERT_TRUE(pimagePicture) << "the picture itself, kept at its own size";

   // A small size after the large ones is converted at its own size too.
   for (int iSize : { 24, 32, 48, 16 })
   {

      auto hicon = (HICON) picon->get_os_icon(iSize);

      ASSERT_NE(hicon, nullptr) << iSize;

      EXPECT_EQ(::windowing_win32::icon_size(hicon), ::size_type < int >(iSize, iSize));

   }

   // The archive's prefix in capitals names the same picture.
   auto piconCapitals = ::pointer < ::windowing_win32::icon >::adopt(new ::windowing_win32::icon());

   piconCapitals->initialize(startup.m_papplication);

   piconCapitals->m_pathFile = ::file::path("ZIPRESOURCE://" + ::string(::string(picon->m_pathFile).c_str() + 14));

   auto hiconCapitals = (HICON) piconCapitals->get_os_icon(32);

   ASSERT_NE(hiconCapitals, nullptr) << ::string(piconCapitals->m_pathFile).c_str();

   EXPECT_EQ(::windowing_win32::icon_size(hiconCapitals), ::size_type < int >(32, 32));

   piconCapitals->finalize();

   // The drawing: a transparent top, then the wall's white frame.
   auto pimage = picon->get_image({ 32, 32 });

   ASSERT_TRUE(pimage);

   pimage->map();

   EXPECT_EQ(*pimage->pixel_address(0, 0) >> 24, 0u);

   EXPECT_EQ(*pimage->pixel_address(0, 4), 0xFFFFFFFFu);

   picon->finalize();

}
