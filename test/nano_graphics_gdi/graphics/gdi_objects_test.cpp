#include "nano_graphics_gdi_test_support.h"

#include "nano_graphics_gdi/graphics/brush.h"
#include "nano_graphics_gdi/graphics/device.h"
#include "nano_graphics_gdi/graphics/font.h"
#include "nano_graphics_gdi/graphics/gdi_conversion.h"
#include "nano_graphics_gdi/graphics/graphics.h"
#include "nano_graphics_gdi/graphics/icon.h"
#include "nano_graphics_gdi/graphics/pen.h"
#include "../../veru/trace/trace_test_support.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   class gdi_objects_other_brush : public ::nano::graphics::brush { };
   class gdi_objects_other_font : public ::nano::graphics::font { };
   class gdi_objects_other_pen : public ::nano::graphics::pen { };
   class gdi_objects_other_icon : public ::nano::graphics::icon { };
   class gdi_objects_other_device : public ::nano::graphics::device { };
   class gdi_objects_other_graphics : public ::nano::graphics::graphics { };


   class GdiObjects :
      public ::testing::Test,
      public ::nano_graphics_gdi_test::fixture
   {
   public:


      LOGFONTW made_log_font(::nano::graphics::font * pfont)
      {

         auto pdevice = make < ::nano::graphics::device >();

         pfont->update(pdevice);

         LOGFONTW logfont{};

         EXPECT_EQ(::GetObjectW((HGDIOBJ) pfont->get_os_data(), sizeof(logfont), &logfont), (int) sizeof(logfont));

         return logfont;

      }


   };


   template < typename IMPLEMENTATION, typename INTERFACE >
   bool gdi_objects_makes(::nano_graphics_gdi_test::fixture & fixture)
   {

      auto p = fixture.make < INTERFACE >();

      return dynamic_cast < IMPLEMENTATION * >(p.get()) != nullptr;

   }


} // namespace


TEST_F(GdiObjects, RegistrationReplacesEarlierItemsForAllSixInterfaces)
{

   auto pfactory = m_psystem->m_pfactoryProcess.get();

   pfactory->add_factory_item < gdi_objects_other_brush, ::nano::graphics::brush >();
   pfactory->add_factory_item < gdi_objects_other_font, ::nano::graphics::font >();
   pfactory->add_factory_item < gdi_objects_other_pen, ::nano::graphics::pen >();
   pfactory->add_factory_item < gdi_objects_other_icon, ::nano::graphics::icon >();
   pfactory->add_factory_item < gdi_objects_other_device, ::nano::graphics::device >();
   pfactory->add_factory_item < gdi_objects_other_graphics, ::nano::graphics::graphics >();

   ASSERT_TRUE((gdi_objects_makes < gdi_objects_other_brush, ::nano::graphics::brush >(*this)));

   nano_graphics_gdi_factory(pfactory);

   EXPECT_TRUE((gdi_objects_makes < ::windows::nano::graphics::brush, ::nano::graphics::brush >(*this)));
   EXPECT_TRUE((gdi_objects_makes < ::windows::nano::graphics::font, ::nano::graphics::font >(*this)));
   EXPECT_TRUE((gdi_objects_makes < ::windows::nano::graphics::pen, ::nano::graphics::pen >(*this)));
   EXPECT_TRUE((gdi_objects_makes < ::windows::nano::graphics::icon, ::nano::graphics::icon >(*this)));
   EXPECT_TRUE((gdi_objects_makes < ::windows::nano::graphics::device, ::nano::graphics::device >(*this)));
   EXPECT_TRUE((gdi_objects_makes < ::windows::nano::graphics::graphics, ::nano::graphics::graphics >(*this)));

}


TEST_F(GdiObjects, GdiObjectsPointAtThemselvesAndStartedGdiplus)
{

   auto ppen = make < ::nano::graphics::pen >();
   auto pbrush = make < ::nano::graphics::brush >();
   auto pfont = make < ::nano::graphics::font >();

   EXPECT_EQ(ppen->m_pobjectImplementation, dynamic_cast < ::windows::nano::graphics::object * >(ppen.get()));
   EXPECT_EQ(pbrush->m_pobjectImplementation, dynamic_cast < ::windows::nano::graphics::object * >(pbrush.get()));
   EXPECT_EQ(pfont->m_pobjectImplementation, dynamic_cast < ::windows::nano::graphics::object * >(pfont.get()));
   EXPECT_NE(dynamic_cast < ::windows::nano::graphics::graphics * >(m_pgraphics.get())->m_ulptrGdiplusToken, 0u);

}


TEST_F(GdiObjects, ColoursLoseTheirAlpha)
{

   struct case_t { ::color::color m_color; COLORREF m_crExpected; };

   const case_t casea[] =
   {
      { { 0x11, 0x22, 0x33, 0x00 }, 0x332211 },
      { { 0x11, 0x22, 0x33, 0xFF }, 0x332211 },
      { { 0xFF, 0x00, 0x80, 0x7F }, 0x8000FF },
   };

   for (const auto & c : casea)
   {

      EXPECT_EQ(::windows::nano::graphics::gdi_color(c.m_color), c.m_crExpected) << std::hex << c.m_crExpected;

   }

}


TEST_F(GdiObjects, DrawTextFormatFromAlignmentAndOptions)
{

   struct case_t { int m_iAlign; int m_iOptions; UINT m_uExpected; };

   const case_t casea[] =
   {
      { 0x00, 0x00, DT_LEFT | DT_TOP },
      { 0x03, 0x00, DT_LEFT | DT_TOP },
      { 0x08, 0x00, DT_RIGHT },
      { 0x20, 0x00, DT_CENTER },
      { 0x28, 0x00, DT_RIGHT },
      { 0x04, 0x00, DT_BOTTOM },
      { 0x10, 0x00, DT_VCENTER },
      { 0x14, 0x00, DT_BOTTOM },
      { 0x30, 0x10, DT_CENTER | DT_VCENTER | DT_SINGLELINE },
      { 0x00, 0x12, DT_WORDBREAK | DT_SINGLELINE },
      { 0x00, 0x08, DT_END_ELLIPSIS },
      { 0x00, 0x20, DT_EXPANDTABS },
      { 0x00, 0x05, 0 },
      { 0x00, 0x3F, DT_WORDBREAK | DT_END_ELLIPSIS | DT_SINGLELINE | DT_EXPANDTABS },
   };

   for (const auto & c : casea)
   {

      EXPECT_EQ(::windows::nano::graphics::draw_text_format((::enum_align) c.m_iAlign, (::enum_draw_text) c.m_iOptions), c.m_uExpected)
         << "align " << c.m_iAlign << " options " << c.m_iOptions;

   }

}


TEST_F(GdiObjects, PointFontIsMadeForTheContextOfItsFirstUse)
{

   ::nano_graphics_gdi_test::surface surface(1, 1);

   ASSERT_EQ(::GetDeviceCaps(surface.m_hdc, LOGPIXELSY), 96);

   struct case_t { int m_iPointSize; bool m_bBold; const char * m_pszFace; LONG m_lHeight; LONG m_lWeight; const wchar_t * m_pwszFace; };

   const case_t casea[] =
   {
      { 9, false, "Arial", -12, FW_NORMAL, L"Arial" },
      { 9, true, "Arial", -12, FW_BOLD, L"Arial" },
      { 15, false, "Tahoma", -20, FW_NORMAL, L"Tahoma" },
      { 12, false, "abcdefghijklmnopqrstuvwxyz0123456789ABCD", -16, FW_NORMAL, L"abcdefghijklmnopqrstuvwxyz01234" },
   };

   for (const auto & c : casea)
   {

      auto pfont = make < ::nano::graphics::font >();

      pfont->m_iPointSize = c.m_iPointSize;
      pfont->m_bBold = c.m_bBold;
      pfont->m_strFaceName = c.m_pszFace;

      auto logfont = made_log_font(pfont);

      EXPECT_EQ(logfont.lfHeight, c.m_lHeight) << c.m_pszFace << " " << c.m_iPointSize;
      EXPECT_EQ(logfont.lfWeight, c.m_lWeight) << c.m_pszFace;
      EXPECT_EQ(logfont.lfQuality, CLEARTYPE_NATURAL_QUALITY) << c.m_pszFace;
      EXPECT_EQ(std::wstring(logfont.lfFaceName), std::wstring(c.m_pwszFace)) << c.m_pszFace;

   }

   // Logical units half the size of device ones: the pixel height becomes twice as many
   // logical units. The font that was read back is told in the trace.
   ::trace_test::recording_tracer tracer;

   ::trace_test::system_tracer_scope tracerscope(&tracer);

   ::nano_graphics_gdi_test::surface surfaceScaled(1, 1);

   ::SetMapMode(surfaceScaled.m_hdc, MM_ANISOTROPIC);

   ::SetWindowExtEx(surfaceScaled.m_hdc, 2, 2, nullptr);

   ::SetViewportExtEx(surfaceScaled.m_hdc, 1, 1, nullptr);

   auto pdevice = make < ::nano::graphics::device >();

   pdevice->attach(surfaceScaled.m_hdc, { 1, 1 });

   auto pfont = make < ::nano::graphics::font >();

   pfont->m_iPointSize = 9;

   pfont->m_strFaceName = "Arial";

   pfont->update(pdevice);

   LOGFONTW logfont{};

   ASSERT_EQ(::GetObjectW((HGDIOBJ) pfont->get_os_data(), sizeof(logfont), &logfont), (int) sizeof(logfont));

   EXPECT_EQ(logfont.lfHeight, -24);

   EXPECT_EQ(tracer.count_containing("got log font"), 1);

}


TEST_F(GdiObjects, UpdateMakesTheHandleOnceUntilTheObjectIsModifiedAgain)
{

   auto pdevice = make < ::nano::graphics::device >();

   auto ppen = make < ::nano::graphics::pen >();

   ppen->m_iWidth = 2;

   EXPECT_EQ(ppen->get_os_data(), nullptr);

   ppen->update(pdevice);

   auto hpen = (HGDIOBJ) ppen->get_os_data();

   ASSERT_NE(hpen, nullptr);
   EXPECT_EQ(::GetObjectType(hpen), (DWORD) OBJ_PEN);
   EXPECT_FALSE(ppen->m_bModified);

   ppen->update(pdevice);

   EXPECT_EQ(ppen->get_os_data(), hpen);

   ppen->m_color = { 0x10, 0x20, 0x30, 0xFF };

   ppen->m_bModified = true;

   ppen->update(pdevice);

   auto hpenNew = (HGDIOBJ) ppen->get_os_data();

   ASSERT_NE(hpenNew, hpen);
   EXPECT_EQ(::GetObjectType(hpen), 0u);

   LOGPEN logpen{};

   ASSERT_EQ(::GetObjectW(hpenNew, sizeof(logpen), &logpen), (int) sizeof(logpen));
   EXPECT_EQ(logpen.lopnStyle, (UINT) PS_SOLID);
   EXPECT_EQ(logpen.lopnWidth.x, 2);
   EXPECT_EQ(logpen.lopnColor, 0x302010u);

   ppen.release();

   EXPECT_EQ(::GetObjectType(hpenNew), 0u);

}
