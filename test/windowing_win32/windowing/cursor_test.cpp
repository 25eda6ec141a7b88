#include "system_windowing_fixture.h"

#include "veru/exception/exception.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "windowing_win32/windowing/cursor.h"

#include <windows.h>


void imaging_wic_factory(::factory::factory * pfactory);


namespace
{


   class Win32Cursor :
      public ::windowing_win32_test::system_windowing
   {
   public:


      Win32Cursor()
      {

         imaging_wic_factory(m_psystem->m_pfactoryProcess);

      }


      ::pointer < ::windowing_win32::cursor > new_cursor()
      {

         auto pcursor = ::pointer < ::windowing_win32::cursor >::adopt(new ::windowing_win32::cursor());

         pcursor->initialize(m_pwindowing.get());

         return pcursor;

      }


   };


} // namespace


TEST_F(Win32Cursor, EachKindGetsItsSystemCursorAndKeepsIt)
{

   struct case_t { int m_iKind; const wchar_t * m_pszSystem; };

   const case_t cases[] =
   {
      { 5, IDC_ARROW }, { 6, IDC_HAND }, { 7, IDC_IBEAM }, { 8, IDC_SIZENWSE }, { 9, IDC_SIZENS },
      { 10, IDC_SIZENESW }, { 11, IDC_SIZEWE }, { 12, IDC_SIZENWSE }, { 13, IDC_SIZENS }, { 14, IDC_SIZENESW },
      { 15, IDC_SIZEWE }, { 16, IDC_ARROW }, { 17, IDC_ARROW }, { 18, IDC_SIZEALL }, { 19, IDC_WAIT },
      { 20, IDC_WAIT }, { 3, IDC_ARROW }, { 99, IDC_ARROW },
   };

   for (const auto & c : cases)
   {

      auto pcursor = new_cursor();

      pcursor->set_cursor_kind((::enum_cursor) c.m_iKind);

      auto hcursor = pcursor->get_os_cursor();

      EXPECT_EQ(hcursor, (void *) ::LoadCursorW(nullptr, c.m_pszSystem)) << c.m_iKind;

      EXPECT_EQ(pcursor->get_os_cursor(), hcursor) << c.m_iKind;

      m_pwindowing->set_cursor(pcursor);

      EXPECT_EQ((void *) ::GetCursor(), hcursor) << "made current: " << c.m_iKind;

      pcursor->finalize();

      EXPECT_NE(::LoadCursorW(nullptr, c.m_pszSystem), nullptr) << "a system cursor is not destroyed: " << c.m_iKind;

   }

   m_pwindowing->set_cursor(nullptr);

   EXPECT_EQ(::GetCursor(), nullptr) << "no cursor hides it";

}


TEST_F(Win32Cursor, APictureMakesACursorWithItsHotspotAndNoPictureThrows)
{

   auto pcursor = new_cursor();

   EXPECT_THROW(pcursor->create_from_image(nullptr, 0, 0), ::exception);

   auto pimage = m_psystem->image_context()->create_image({ 8, 8 }, nullptr, 0);

   pcursor->set_cursor_kind(::e_cursor_hand);

   pcursor->set_image(pimage, 3, 5);

   auto hcursor = (HCURSOR) pcursor->get_os_cursor();

   ASSERT_NE(hcursor, nullptr);

   EXPECT_NE(hcursor, ::LoadCursorW(nullptr, IDC_HAND)) << "the picture wins over the kind";

   EXPECT_EQ(pcursor->get_os_cursor(), hcursor);

   ICONINFO iconinfo{};

   ASSERT_TRUE(::GetIconInfo(hcursor, &iconinfo));

   EXPECT_FALSE(iconinfo.fIcon);
   EXPECT_EQ(iconinfo.xHotspot, 3u);
   EXPECT_EQ(iconinfo.yHotspot, 5u);

   ::DeleteObject(iconinfo.hbmColor);
   ::DeleteObject(iconinfo.hbmMask);

   EXPECT_THROW(pcursor->create_from_image(m_psystem->image_context()->new_image(), 0, 0), ::exception) << "a picture with no pixels";

   EXPECT_EQ(pcursor->get_os_cursor(), hcursor) << "a failed making keeps the cursor";

   pcursor->create_from_image(pimage, 1, 1);

   auto hcursorRemade = (HCURSOR) pcursor->get_os_cursor();

   EXPECT_FALSE(::GetIconInfo(hcursor, &iconinfo)) << "a cursor made again destroys the one it made before";

   pcursor->load_system_cursor(::e_cursor_hand);

   EXPECT_EQ(pcursor->get_os_cursor(), (void *) ::LoadCursorW(nullptr, IDC_HAND));

   EXPECT_FALSE(::GetIconInfo(hcursorRemade, &iconinfo)) << "so does a system cursor taken instead";

   pcursor->create_from_image(pimage, 2, 2);

   auto hcursorLast = (HCURSOR) pcursor->get_os_cursor();

   pcursor->finalize();

   EXPECT_FALSE(::GetIconInfo(hcursorLast, &iconinfo)) << "and the end of the cursor";

   EXPECT_NE(::LoadCursorW(nullptr, IDC_HAND), nullptr) << "the system's own cursor stays";

   auto pcursorUnfinalised = new_cursor();

   pcursorUnfinalised->set_image(pimage, 0, 0);

   auto hcursorUnfinalised = (HCURSOR) pcursorUnfinalised->get_os_cursor();

   ASSERT_NE(hcursorUnfinalised, nullptr);

   pcursorUnfinalised.release();

   EXPECT_FALSE(::GetIconInfo(hcursorUnfinalised, &iconinfo)) << "a cursor ended without being finalised destroys the one it made";

}
