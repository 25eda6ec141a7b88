#include "../interaction/interaction_test_support.h"
#include "../../draw2d/recording_graphics.h"
#include "../../platform/managed_system.h"
#include "../../factory/trace_recorder.h"

#include "veru/draw2d/pen.h"
#include "veru/handler/topic.h"
#include "veru/platform/application.h"
#include "veru/user/control/control_style.h"
#include "veru/user/plain_edit/plain_edit_style.h"
#include "veru/user/control/style.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>


namespace
{


   constexpr long long ELEMENT_TEXT = 0x40000009;
   constexpr long long ELEMENT_BACKGROUND = 0x40000010;
   constexpr long long ELEMENT_BORDER = 0x40000013;


   // 0xAABBGGRR from #RRGGBB and alpha.
   constexpr unsigned int rgba(unsigned int uRgb, unsigned int uAlpha = 255)
   {

      return ((uRgb >> 16) & 0xFF) | (uRgb & 0xFF00) | ((uRgb & 0xFF) << 16) | (uAlpha << 24);

   }


   ::color::color color_of(unsigned int uRgb, unsigned char uchAlpha = 255)
   {

      return { (unsigned char) (uRgb >> 16), (unsigned char) (uRgb >> 8), (unsigned char) uRgb, uchAlpha };

   }


   // A field whose focus, container item, warning and state the test sets.
   class framed_field :
      public ::user::interaction
   {
   public:


      bool m_bFocus = false;
      bool m_bItem = false;
      bool m_bWarning = false;
      int m_iState = 0;


      bool has_keyboard_focus() override { return m_bFocus; }
      bool has_frame_container_item() override { return m_bItem; }
      bool has_frame_warning() override { return m_bWarning; }
      int get_user_state() override { return m_iState; }


   };


   struct style_fixture :
      public ::testing::Test
   {

      ::draw2d_test::fixture m_fixture;
      ::pointer < ::platform::application > m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());
      ::pointer < ::user::style > m_pstyle = ::pointer < ::user::style >::adopt(new ::user::style());
      ::pointer < framed_field > m_pfield = ::interaction_test::new_element < framed_field >();
      long long m_iStamp = 1;


      style_fixture()
      {

         m_fixture.m_psystem->set_application(::pointer < ::platform::application >(m_papplication));

         m_pstyle->initialize(m_fixture.m_psystem.get());

         m_pfield->m_pstyle = m_pstyle;

         auto & state = m_pfield->m_layout.state(::user::e_layout_design);

         state.m_point = { 10, 20 };

         state.m_size = { 100, 30 };

      }


      ~style_fixture() override
      {

         m_pfield->m_pstyle.release();

         m_pfield->finalize();

         m_pstyle->finalize();

         m_fixture.m_psystem->m_papplication.release();

         m_fixture.m_psystem->m_pcontext = nullptr;

      }


      // The system's appearance moves to the mode with a new theme stamp.
      void set_system_dark(bool bDark)
      {

         m_fixture.m_psystem->m_bDarkBackground = bDark;

         m_fixture.m_psystem->m_timeThemeStamp = ::veru::time{ m_iStamp++, 0 };

      }


      void send_topic(long long iId)
      {

         auto ptopic = ::pointer < ::topic >::adopt(new ::topic(::atom(0, iId)));

         m_pstyle->handle_topic(ptopic, nullptr);

      }


      std::vector < ::draw2d_test::recording_graphics::call > calls(const char * pszName)
      {

         std::vector < ::draw2d_test::recording_graphics::call > calla;

         for (auto & call : m_fixture.m_pgraphics->m_calla)
         {

            if (call.m_strName == pszName)
            {

               calla.push_back(call);

            }

         }

         return calla;

      }

   };


   using Style = style_fixture;


   // Records its state saves and restores.
   class saving_graphics :
      public ::draw2d_test::recording_graphics
   {
   public:


      int save() override
      {
         m_calla.push_back({ "save" });
         return 7;
      }

      bool restore(int iState) override
      {
         m_calla.push_back({ ::string("restore ") + ::string(std::to_string(iState).c_str()) });
         return true;
      }


   };


} // namespace


TEST_F(Style, ColoursWithoutAnInteractionFollowTheAppearance)
{

   set_system_dark(false);

   EXPECT_EQ(m_pstyle->get_color(nullptr, ELEMENT_TEXT, 0), rgba(0x31322A));
   EXPECT_EQ(m_pstyle->get_color(nullptr, ELEMENT_BORDER, 0), rgba(0x31322A));
   EXPECT_EQ(m_pstyle->get_color(nullptr, 0x40000012, 0), rgba(0xC0C0C0));
   EXPECT_EQ(m_pstyle->get_color(nullptr, 0x4000001F, 0), rgba(0xFFFFFF));
   EXPECT_EQ(m_pstyle->get_color(nullptr, 0x40000021, 0), rgba(0xCDCDCD));
   EXPECT_EQ(m_pstyle->get_color(nullptr, 0x40000055, 0), 0u) << "unknown element";

   set_system_dark(true);

   EXPECT_EQ(m_pstyle->get_color(nullptr, ELEMENT_TEXT, 0), rgba(0xFFFFFF)) << "a new theme stamp is noticed by the query";
   EXPECT_EQ(m_pstyle->get_color(nullptr, 0x40000012, 0), rgba(0x7F7F7F));
   EXPECT_EQ(m_pstyle->get_color(nullptr, 0x4000001F, 0), rgba(0x404040));
   EXPECT_EQ(m_pstyle->get_color(nullptr, 0x40000021, 0), rgba(0x808080));

   m_fixture.m_psystem->m_colorBackground = { 0x12, 0x34, 0x56, 255 };

   EXPECT_EQ(m_pstyle->get_color(nullptr, ELEMENT_BACKGROUND, 0), rgba(0x123456)) << "the system's background in both modes";

}


TEST_F(Style, ColoursByControlTypeElementAndState)
{

   struct case_t { int iType; long long eelement; int iState; bool bDark; unsigned int uColor; };

   const case_t cases[] =
   {
      { 5, ELEMENT_BORDER, 2, true, rgba(0xC0C0C0) },
      { 5, ELEMENT_BORDER, 2, false, rgba(0x787878) },
      { 5, ELEMENT_BORDER, 0, true, rgba(0x808080) },
      { 5, ELEMENT_BORDER, 1, false, rgba(0x646464) },
      { 5, ELEMENT_BACKGROUND, 2, false, rgba(0xF0F0F0) },
      { 5, ELEMENT_BACKGROUND, 2, true, rgba(0x787878) },
      { 5, ELEMENT_BACKGROUND, 0, false, rgba(0xDCDCDC) },
      { 5, ELEMENT_BACKGROUND, 0, true, rgba(0x505050) },
      { 5, ELEMENT_TEXT, 2, false, rgba(0x31322A) },
      { 8, ELEMENT_BACKGROUND, 3, false, rgba(0x4E6C9C, 128) },
      { 8, ELEMENT_BACKGROUND, 1, true, rgba(0x3264B4, 128) },
      { 8, ELEMENT_BACKGROUND, 2, false, rgba(0x787878, 128) },
      { 8, ELEMENT_BACKGROUND, 0, false, 0 },
      { 8, ELEMENT_BORDER, 3, false, rgba(0x31322A) },
      { 2, ELEMENT_BORDER, 2, true, rgba(0xFFFFFF) },
   };

   for (auto & c : cases)
   {

      set_system_dark(c.bDark);

      m_pfield->m_econtroltype = c.iType;

      EXPECT_EQ(m_pstyle->get_color(m_pfield, c.eelement, c.iState), c.uColor) << c.iType << " " << std::hex << c.eelement << " " << c.iState << " " << c.bDark;

   }

   set_system_dark(false);

   m_pfield->m_econtroltype = 5;

   m_pfield->m_iColorBackground = (int) rgba(0x010203);

   m_pfield->m_iColorBackgroundStatus = 0;

   unsigned int u = 0;

   m_pfield->get_style_color(m_pstyle, ELEMENT_BACKGROUND, 2, u);

   EXPECT_EQ(u, rgba(0x010203)) << "the element's own colour comes first";

   m_pfield->get_style_color(m_pstyle, ELEMENT_BORDER, 2, u);

   EXPECT_EQ(u, rgba(0x787878)) << "otherwise the style's";

   // A form's element is named in the trace.
   auto pstyleRecording = ::pointer < ::factory_test::trace_recorder < ::user::style > >::adopt(new ::factory_test::trace_recorder < ::user::style >());

   pstyleRecording->get_color(m_pfield, ELEMENT_BORDER, 0);

   EXPECT_EQ(pstyleRecording->count_of("3 form"), 0);

   m_pfield->m_id = ::atom("name_form_field");

   pstyleRecording->get_color(m_pfield, ELEMENT_BORDER, 0);

   EXPECT_EQ(pstyleRecording->count_of("3 form"), 1) << "at information level: " << ::testing::PrintToString(pstyleRecording->m_straTrace);

   pstyleRecording->finalize();

}


TEST_F(Style, KindColoursAndTheScrollBarThickness)
{

   struct case_t { int iKind; unsigned int uRgb; };

   const case_t cases[] =
   {
      { 0, 0x74A0DC }, { 1, 0x74A0DC }, { 7, 0x74A0DC }, { 2, 0x74DCA0 }, { 8, 0x74DCA0 }, { 3, 0xFFAA88 },
      { 4, 0xA52020 }, { 6, 0xFFD264 }, { 9, 0xBEB8B1 }, { 10, 0xEFE6DB }, { 11, 0x22364B }, { 5, 0xC864DC },
      { 12, 0xC864DC }, { -1, 0xC864DC },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(m_pstyle->kind_color(c.iKind), rgba(c.uRgb)) << c.iKind;

   }

   int i = -7;

   EXPECT_TRUE(m_pstyle->get_int(nullptr, 20, 0, i));
   EXPECT_EQ(i, 16);

   i = -7;

   EXPECT_FALSE(m_pstyle->get_int(nullptr, 8, 0, i));
   EXPECT_EQ(i, -7) << "untouched";

   EXPECT_EQ(m_pstyle->get_padding(nullptr), (::rectangle_i32{ 6, 6, 6, 6 }));

   ::user::style_base stylebase;

   EXPECT_FALSE(stylebase.get_int(nullptr, 20, 0, i));
   EXPECT_EQ(stylebase.get_color(nullptr, ELEMENT_TEXT, 0), 0u);
   EXPECT_EQ(stylebase.get_padding(nullptr), (::rectangle_i32{}));
   EXPECT_FALSE(stylebase.draw_check_mark(m_pfield, 2, { 0, 0, 15, 15 }, m_fixture.m_pgraphics));
   EXPECT_FALSE(stylebase.draw_frame(m_pfield, m_fixture.m_pgraphics));
   EXPECT_FALSE(stylebase.draw_rotated_frame(m_pfield, m_fixture.m_pgraphics));

   // The hooks and queries the style leaves to the controls, in the base and the style alike.
   for (::user::style_base * pstyle : { &stylebase, static_cast < ::user::style_base * >(m_pstyle.get()) })
   {

      double d = -3.0;

      EXPECT_FALSE(pstyle->draw_check_box(m_fixture.m_pgraphics, m_pfield));
      EXPECT_FALSE(pstyle->get_double(m_pfield, 20, 0, d));
      EXPECT_EQ(d, -3.0) << "untouched";
      EXPECT_EQ(pstyle->get_style_flags(m_pfield), 0u);
      EXPECT_EQ(pstyle->get_translucency(m_pfield), 0);

   }

   EXPECT_TRUE(m_fixture.m_pgraphics->m_calla.empty());

}


TEST_F(Style, TheCheckMarkIsTwoPolylinesScaledToTheBox)
{

   set_system_dark(false);

   for (int echeck : { 0, 1 })
   {

      EXPECT_TRUE(m_pstyle->draw_check_mark(m_pfield, echeck, { 0, 0, 15, 15 }, m_fixture.m_pgraphics));

   }

   EXPECT_TRUE(m_fixture.m_pgraphics->m_calla.empty()) << "no tick for unchecked values";

   for (int echeck : { 2, 3 })
   {

      m_fixture.m_pgraphics->m_calla.clear();

      EXPECT_TRUE(m_pstyle->draw_check_mark(m_pfield, echeck, { 40, 40, 55, 55 }, m_fixture.m_pgraphics));

      auto lines = calls("draw_line");

      ASSERT_EQ(lines.size(), 4u) << echeck;

      const std::vector < ::point_type < double > > pointsExpected[4] =
      {
         { { 2, 8 }, { 6, 12 } }, { { 6, 12 }, { 13, 5 } }, { { 2, 9 }, { 6, 13 } }, { { 6, 13 }, { 13, 6 } },
      };

      for (int i = 0; i < 4; i++)
      {

         EXPECT_EQ(lines[i].m_points, pointsExpected[i]) << "the box's corner is not added: " << i;
         EXPECT_EQ(lines[i].m_colorPen, color_of(0x31322A)) << "the text colour";

      }

      EXPECT_EQ(lines[0].m_dPenWidth, 1.0);

   }

   struct case_t { int iSize; double dWidth; };

   for (auto c : { case_t{ 10, 0.0 }, case_t{ 30, 2.0 }, case_t{ 29, 1.0 } })
   {

      m_fixture.m_pgraphics->m_calla.clear();

      m_pstyle->draw_check_mark(m_pfield, 2, { 0, 0, c.iSize, c.iSize }, m_fixture.m_pgraphics);

      auto lines = calls("draw_line");

      ASSERT_FALSE(lines.empty());

      EXPECT_EQ(lines[0].m_dPenWidth, c.dWidth) << c.iSize;

   }

   set_system_dark(true);

   m_fixture.m_pgraphics->m_calla.clear();

   m_pfield->m_iState = 2;

   m_pstyle->draw_check_mark(m_pfield, 2, { 0, 0, 15, 15 }, m_fixture.m_pgraphics);

   EXPECT_EQ(calls("draw_line")[0].m_colorPen, color_of(0xFFFFFF)) << "dark text colour";

}


TEST_F(Style, TopicsRaiseTheCounterAndRefreshTheAppearance)
{

   EXPECT_EQ(m_pstyle->m_iStyleRevision, 0) << "zero after initialisation";

   set_system_dark(true);

   const auto timeBefore = m_pstyle->m_timeAppearance;

   send_topic(0x10008A);

   EXPECT_EQ(m_pstyle->m_iStyleRevision, 1);
   EXPECT_EQ(m_pstyle->m_timeAppearance, timeBefore) << "the cache is left";
   EXPECT_FALSE(m_pstyle->m_bDark);

   send_topic(0x100097);

   EXPECT_EQ(m_pstyle->m_iStyleRevision, 1) << "counter unchanged";
   EXPECT_EQ(m_pstyle->m_timeAppearance, m_fixture.m_psystem->m_timeThemeStamp);
   EXPECT_TRUE(m_pstyle->m_bDark);

   set_system_dark(false);

   send_topic(0x10008C);

   EXPECT_EQ(m_pstyle->m_iStyleRevision, 2);
   EXPECT_FALSE(m_pstyle->m_bDark);

   send_topic(0x10006D);

   EXPECT_EQ(m_pstyle->m_iStyleRevision, 3);

   send_topic(0x100001);

   auto ptopic = ::pointer < ::topic >::adopt(new ::topic(::atom("0x10008A")));

   m_pstyle->handle_topic(ptopic, nullptr);

   EXPECT_EQ(m_pstyle->m_iStyleRevision, 3) << "other topics and text atoms change nothing";

   m_pstyle->handle_topic(nullptr, nullptr);

   EXPECT_EQ(m_pstyle->m_iStyleRevision, 3) << "nor no topic";

   set_system_dark(true);

   EXPECT_TRUE(m_pstyle->is_dark());
   EXPECT_EQ(m_pstyle->m_iStyleRevision, 4) << "a change noticed by the query counts once";
   EXPECT_TRUE(m_pstyle->is_dark());
   EXPECT_EQ(m_pstyle->m_iStyleRevision, 4);

}


// The system raises its appearance changes on its manager's signals of the integer topics
// (kind 1), the signals the frames and the font list also hear.
TEST(StyleSignals, TheSystemsAppearanceSignalsReachTheStyle)
{

   auto psystem = ::pointer < ::managed_system >::adopt(new ::managed_system());

   ASSERT_EQ(::platform::current_system(), psystem.get());

   psystem->set_application(::pointer < ::platform::application >::adopt(new ::platform::application()));

   auto pstyle = ::pointer < ::user::style >::adopt(new ::user::style());

   pstyle->initialize(psystem.get());

   long long iStamp = 1;

   for (long long iTopic : { 0x10008C, 0x100097 })
   {

      SCOPED_TRACE(iTopic);

      for (bool bDark : { true, false })
      {

         psystem->m_bDarkBackground = bDark;

         psystem->m_timeThemeStamp = ::veru::time{ iStamp++, 0 };

         psystem->signal_default(::atom(1, iTopic));

         EXPECT_EQ(pstyle->m_bDark, bDark);

      }

   }

   pstyle->finalize();

   psystem->m_papplication.release();

   psystem->m_pcontext = nullptr;

   psystem->finalize();

}


TEST_F(Style, SelfCompanionAndDefaultFont)
{

   ::user::style styleFresh;

   EXPECT_EQ(styleFresh.companion(), nullptr) << "null at construction";
   EXPECT_EQ(styleFresh.self(), nullptr);

   int i = 0;

   m_pstyle->set_companion(&i);

   EXPECT_EQ(m_pstyle->companion(), &i);
   EXPECT_EQ(m_pstyle->self(), m_pstyle.get());

   m_pstyle->finalize();

   EXPECT_EQ(m_pstyle->self(), nullptr) << "finalising breaks the self-reference";

}


TEST_F(Style, AControlStyleRecordIsBuiltOnFirstUseAndRebuiltAfterAChange)
{

   auto pedit = ::interaction_test::new_element();

   pedit->m_econtroltype = 3;

   pedit->m_pstyle = m_pstyle;

   set_system_dark(false);

   m_pstyle->update_appearance();

   ASSERT_EQ(m_pstyle->m_iStyleRevision, 0);

   auto pplaineditstyle = m_pstyle->control_style_for(pedit);

   ASSERT_TRUE(pplaineditstyle);
   ASSERT_TRUE(pplaineditstyle->m_ppenCaret) << "built although the style's counter is 0";
   EXPECT_EQ(pplaineditstyle->m_ppenCaret->m_color, color_of(0x31322A));
   EXPECT_EQ(pplaineditstyle->m_iStyleRevision, 0);

   // Held, so that a rebuilt pen cannot take its address.
   ::pointer < ::draw2d::pen > ppenFirst = pplaineditstyle->m_ppenCaret;

   EXPECT_EQ(m_pstyle->control_style_for(pedit).get(), pplaineditstyle.get());
   EXPECT_EQ(pplaineditstyle->m_ppenCaret.get(), ppenFirst.get()) << "no change, no rebuild";

   set_system_dark(true);

   send_topic(0x10008C);

   EXPECT_EQ(m_pstyle->m_iStyleRevision, 1);
   EXPECT_EQ(m_pstyle->control_style_for(pedit).get(), pplaineditstyle.get());
   EXPECT_NE(pplaineditstyle->m_ppenCaret.get(), ppenFirst.get());
   EXPECT_EQ(pplaineditstyle->m_ppenCaret->m_color, color_of(0xFFFFFF));

   pedit->m_pstyle.release();

   pedit->finalize();

}


TEST_F(Style, TheFrameIsOutlinedInsideTheRectangle)
{

   set_system_dark(false);

   auto pgraphics = ::pointer < saving_graphics >::adopt(new saving_graphics());

   pgraphics->initialize(m_fixture.m_psystem.get());

   EXPECT_TRUE(m_pstyle->draw_frame(m_pfield, pgraphics));

   std::vector < ::string > straNames;

   for (auto & call : pgraphics->m_calla)
   {

      straNames.push_back(call.m_strName);

   }

   EXPECT_EQ(straNames, (std::vector < ::string > { "save", "draw_rectangle", "restore 7" })) << "no focus, no glow; the state saved is restored";

   auto & call = pgraphics->m_calla[1];

   EXPECT_EQ(call.m_rectangle, (::rectangle_type < double >{ 10, 20, 109, 49 }));
   EXPECT_EQ(call.m_colorPen, color_of(0x31322A)) << "the border colour";
   EXPECT_EQ(pgraphics->m_ealphamode, ::draw2d::e_alpha_mode_blend);

}


TEST_F(Style, TheFocusGlowRingsByTintAndItem)
{

   struct case_t { bool bWarning; bool bItem; unsigned int uRgb; unsigned char uchAlpha; };

   const case_t cases[] =
   {
      { true, false, 0xFF8278, 195 },
      { false, true, 0x78BEFF, 220 },
      { false, false, 0x96BEEB, 220 },
      { true, true, 0xFF8278, 195 },
   };

   // Every ring's colour of each glow: warning, blue with an item, blue without.
   struct ring_t { unsigned int uRgb; unsigned char uchAlpha; };

   const ring_t ringa[3][6] =
   {
      { { 0xFF8278, 195 }, { 0xFF968C, 155 }, { 0xFFAAA0, 135 }, { 0xFFBEB4, 105 }, { 0xFFD2C8, 75 }, { 0xFFE6DC, 45 } },
      { { 0x78BEFF, 220 }, { 0x8CC8FF, 200 }, { 0xA0D2FF, 160 }, { 0xB4DCFF, 120 }, { 0xC8E6FF, 80 }, { 0xDCF0FF, 40 } },
      { { 0x96BEEB, 220 }, { 0x96D2EB, 200 }, { 0xB4DCFF, 160 }, { 0xC8E6EB, 120 }, { 0xDCE7EB, 80 }, { 0xE6EBF0, 40 } },
   };

   m_pfield->m_bFocus = true;

   for (auto & c : cases)
   {

      m_fixture.m_pgraphics->m_calla.clear();

      m_pfield->m_bWarning = c.bWarning;

      m_pfield->m_bItem = c.bItem;

      m_pstyle->draw_frame(m_pfield, m_fixture.m_pgraphics);

      auto rectangles = calls("draw_rectangle");

      ASSERT_EQ(rectangles.size(), 7u);

      EXPECT_EQ(rectangles[0].m_rectangle, (::rectangle_type < double >{ 9, 19, 110, 50 })) << "ring 1";
      EXPECT_EQ(rectangles[0].m_colorPen, color_of(c.uRgb, c.uchAlpha)) << "ring pens take each glow's colour: " << c.bWarning << c.bItem;
      EXPECT_EQ(rectangles[5].m_rectangle, (::rectangle_type < double >{ 4, 14, 115, 55 })) << "ring 6";
      EXPECT_EQ(rectangles[6].m_rectangle, (::rectangle_type < double >{ 10, 20, 109, 49 })) << "the frame itself";

      const int iGlow = c.bWarning ? 0 : (c.bItem ? 1 : 2);

      for (int i = 0; i < 6; i++)
      {

         EXPECT_EQ(rectangles[i].m_colorPen, color_of(ringa[iGlow][i].uRgb, ringa[iGlow][i].uchAlpha)) << "ring " << (i + 1) << " of glow " << iGlow;

      }

   }

   m_fixture.m_pgraphics->m_calla.clear();

   m_pfield->m_bWarning = false;

   m_pfield->m_bItem = false;

   m_pstyle->draw_frame(m_pfield, m_fixture.m_pgraphics);

   const ::color::color colorsBlue[6] =
   {
      color_of(0x96BEEB, 220), color_of(0x96D2EB, 200), color_of(0xB4DCFF, 160), color_of(0xC8E6EB, 120), color_of(0xDCE7EB, 80), color_of(0xE6EBF0, 40),
   };

   auto rectangles = calls("draw_rectangle");

   for (int i = 0; i < 6; i++)
   {

      EXPECT_EQ(rectangles[i].m_colorPen, colorsBlue[i]) << "ring " << (i + 1);

   }

   ASSERT_TRUE(m_pstyle->m_pparticleaPen[3]);

   m_pstyle->finalize();

   for (auto & ppen : m_pstyle->m_pparticleaPen)
   {

      EXPECT_FALSE(ppen) << "the style's end releases its ring pens";

   }

}


TEST_F(Style, TheRotatedFrameGrowsOntoItsOutermostRing)
{

   EXPECT_TRUE(m_pstyle->draw_rotated_frame(m_pfield, m_fixture.m_pgraphics));

   auto rectangles = calls("draw_rectangle");

   ASSERT_EQ(rectangles.size(), 1u);
   EXPECT_EQ(rectangles[0].m_rectangle, (::rectangle_type < double >{ 10, 20, 110, 50 })) << "not reduced";

   m_fixture.m_pgraphics->m_calla.clear();

   m_pfield->m_bFocus = true;

   m_pstyle->draw_rotated_frame(m_pfield, m_fixture.m_pgraphics);

   rectangles = calls("draw_rectangle");

   ASSERT_EQ(rectangles.size(), 7u);
   EXPECT_EQ(rectangles[0].m_rectangle, (::rectangle_type < double >{ 9, 19, 111, 51 }));
   EXPECT_EQ(rectangles[6].m_rectangle, (::rectangle_type < double >{ 4, 14, 116, 56 })) << "the frame 6 px outside";

   m_fixture.m_pgraphics->m_calla.clear();

   m_pfield->m_bFocus = false;

   m_pfield->m_dAngle = 0.5;

   m_pstyle->draw_rotated_frame(m_pfield, m_fixture.m_pgraphics);

   rectangles = calls("draw_rectangle");

   ASSERT_EQ(rectangles.size(), 1u);
   EXPECT_EQ(rectangles[0].m_rectangle, (::rectangle_type < double >{ -50, -15, 50, 15 })) << "centred on the origin of the turn";

}


// Drawing threads and a topic thread share the style: no raise of the counter is lost and
// every frame finds its ring pens.
TEST_F(Style, TopicsAndFramesFromSeveralThreads)
{

   m_pfield->m_bFocus = true;

   constexpr int TOPICS_PER_THREAD = 5000;

   std::vector < std::thread > threada;

   for (int iThread = 0; iThread < 3; iThread++)
   {

      threada.emplace_back([this]()
      {

         for (int i = 0; i < TOPICS_PER_THREAD; i++)
         {

            send_topic(0x10008A);

         }

      });

   }

   std::vector < ::pointer < ::draw2d_test::recording_graphics > > graphicsa;

   for (int iThread = 0; iThread < 2; iThread++)
   {

      auto pgraphics = ::pointer < ::draw2d_test::recording_graphics >::adopt(new ::draw2d_test::recording_graphics());

      pgraphics->initialize(m_fixture.m_psystem.get());

      graphicsa.push_back(pgraphics);

      threada.emplace_back([this, pgraphics]()
      {

         for (int i = 0; i < 200; i++)
         {

            m_pstyle->draw_frame(m_pfield, pgraphics);

         }

      });

   }

   for (auto & thread : threada)
   {

      thread.join();

   }

   EXPECT_EQ(m_pstyle->m_iStyleRevision, 3 * TOPICS_PER_THREAD);

   for (auto & pgraphics : graphicsa)
   {

      EXPECT_EQ(pgraphics->m_calla.size(), 200u * 7u);

   }

}
