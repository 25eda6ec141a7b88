#include "../../veru/platform/managed_system.h"
#include "veru/draw2d/draw2d.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/platform/system.h"
#include "veru/signal/manager.h"
#include "veru/synchronization/happening.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"
#include "veru/write_text/font_enumeration.h"
#include "veru/write_text/fonts.h"
#include "veru/write_text/write_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>


void draw2d_gdiplus_factory(::factory::factory * pfactory);
void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);
void write_text_win32_factory(::factory::factory * pfactory);


namespace
{


   // DejaVu Sans Mono under a family name no installed font has (same length, so the
   // name table keeps its layout).
   std::vector < char > renamed_face_bytes()
   {
      std::ifstream stream("Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSansMono.ttf", std::ios::binary);
      std::vector < char > bytes((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());
      const std::string strOld = "DejaVu Sans Mono";
      const std::string strNew = "VestrelProbeMono";
      auto replace_all = [&bytes](const std::string & strFrom, const std::string & strTo)
      {
         for (size_t i = 0; i + strFrom.size() <= bytes.size(); i++)
         {
            if (std::equal(strFrom.begin(), strFrom.end(), bytes.begin() + (long) i))
            {
               std::copy(strTo.begin(), strTo.end(), bytes.begin() + (long) i);
            }
         }
      };
      auto utf16be = [](const std::string & str)
      {
         std::string strWide;
         for (char ch : str)
         {
            strWide += '\0';
            strWide += ch;
         }
         return strWide;
      };
      replace_all(strOld, strNew);
      replace_all(utf16be(strOld), utf16be(strNew));
      return bytes;
   }


   std::wstring temporary_face_path()
   {
      wchar_t wszFolder[MAX_PATH] = {};
      GetTempPathW(MAX_PATH, wszFolder);
      return std::wstring(wszFolder) + L"vestrel_probe_" + std::to_wstring(GetCurrentProcessId()) + L".ttf";
   }


   void pump_font_change_messages()
   {
      MSG msg{};
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      {
         TranslateMessage(&msg);
         DispatchMessageW(&msg);
      }
   }


} // namespace


// A face the process adds is listed once the window hears of the change: the window fires the
// change on the system's manager, where the enumeration the text department made listens.
TEST(FontChange, AFaceAddedWhileRunningIsListedAfterTheWindowHearsOfIt)
{
   auto psystem = ::pointer < managed_system >::adopt(new managed_system());
   ASSERT_EQ(::platform::current_system(), psystem.get());
   for (auto pfactoryRegister : { &::draw2d_gdiplus_factory, &::veru_windowing_win32_factory, &::windowing_win32_factory, &::write_text_win32_factory })
   {
      pfactoryRegister(psystem->m_pfactoryProcess);
   }
   ::pointer < ::draw2d::draw2d > pdraw2d;
   ::factory::__øconstruct(psystem.get(), psystem->factory_map(), pdraw2d);
   auto pwritetext = pdraw2d->get_write_text();
   ASSERT_NE(pwritetext, nullptr);
   EXPECT_EQ(pwritetext->m_pmanagerSystem, static_cast < ::manager * >(psystem.get()));
   auto pfonts = pwritetext->get_fonts();
   ::pointer < ::write_text::font_enumeration > penumeration;
   ASSERT_TRUE(pfonts->m_mapFontEnumeration.lookup("system", penumeration)) << "the announcement was answered";
   ASSERT_TRUE(penumeration->m_phappeningComplete->lock_for({ 30, 0 }));
   ASSERT_TRUE(penumeration->has_font_name("DejaVu Sans"));
   ASSERT_FALSE(penumeration->has_font_name("VestrelProbeMono"));
   auto iCountBefore = penumeration->m_pitema->get_count();

   auto wstrPath = temporary_face_path();
   {
      auto bytes = renamed_face_bytes();
      ASSERT_GT(bytes.size(), 1000u) << "fonts-dejavu-core is installed";
      std::ofstream stream(wstrPath.c_str(), std::ios::binary);
      stream.write(bytes.data(), (std::streamsize) bytes.size());
   }
   ASSERT_GT(AddFontResourceExW(wstrPath.c_str(), FR_PRIVATE, nullptr), 0);

   auto phost = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
   ASSERT_TRUE(phost->create_host_window({ 10, 10, 110, 60 }));
   SendMessageW((HWND) phost->m_pwindow->native_handle(), WM_FONTCHANGE, 0, 0);
   pump_font_change_messages();

   ::pointer < ::write_text::font_enumeration > penumerationAfter;
   ASSERT_TRUE(pfonts->m_mapFontEnumeration.lookup("system", penumerationAfter));
   EXPECT_EQ(penumerationAfter.get(), penumeration.get());
   EXPECT_TRUE(penumeration->has_font_name("VestrelProbeMono")) << "listed again after the change";
   EXPECT_GT(penumeration->m_pitema->get_count(), iCountBefore);
   EXPECT_EQ(penumeration->m_iUpdateSerial, 0);

   phost->destroy_host_window();
   RemoveFontResourceExW(wstrPath.c_str(), FR_PRIVATE, nullptr);
   DeleteFileW(wstrPath.c_str());
   pfonts = nullptr;
   penumeration.release();
   penumerationAfter.release();
   pdraw2d->finalize();
}
