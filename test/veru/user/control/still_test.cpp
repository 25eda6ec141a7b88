#include "../interaction/interaction_test_support.h"
#include "control_test_graphics.h"

#include "veru/exception/interface_only.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/message/key.h"
#include "veru/sequence/extended_topic.h"
#include "veru/user/input/enum_key.h"
#include "veru/user/interaction/item.h"
#include "veru/user/control/still.h"
#include "veru/user/control/style_base.h"
#include "veru/write_text/font.h"
#include "veru/write_text/text_out_array.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>


namespace
{


   // Text colours by state: 0x10 + state in blue; backgrounds 0x20 + state.
   class state_style :
      public ::user::style_base
   {
   public:


      unsigned int get_color(::user::interaction *, long long eelement, int iState) override
      {
         if (eelement == 0x40000010)
         {
            return 0xFF000000u | (unsigned int) (0x20 + iState);
         }
         return eelement == 0x40000009 ? (0xFF000000u | (unsigned int) (0x10 + iState)) : 0xFF808080u;
      }


   };


   class click_listener :
      public ::particle
   {
   public:


      bool m_bTake = true;
      std::vector < long long > m_iaTopic;
      std::vector < unsigned long long > m_uaFlags;
      std::vector < bool > m_baWithMessage;


      void handle_topic(::topic * ptopic, ::handler_context *) override
      {
         m_iaTopic.push_back(ptopic->m_atom.m_iId);
         m_uaFlags.push_back(ptopic->m_actioncontext.m_uFlags);
         auto pextendedtopic = ptopic->get_extended_topic();
         m_baWithMessage.push_back(pextendedtopic && dynamic_cast < ::message::key * >(pextendedtopic->m_pparticleB.m_p));
         if (m_bTake)
         {
            ptopic->m_iTopicWord |= 1;
         }
      }


   };


   struct still_fixture
   {

      ::draw2d_test::fixture m_fixture;
      ::pointer < ::control_test::text_graphics > m_pgraphics = ::pointer < ::control_test::text_graphics >::adopt(new ::control_test::text_graphics());
      ::pointer < ::user::still > m_pstill;

      explicit still_fixture(const char * pszId = nullptr, ::size_i32 size = { 100, 40 })
      {
         m_pgraphics->initialize(m_fixture.m_psystem.get());
         m_pstill = ::interaction_test::new_element < ::user::still >(pszId);
         m_pstill->m_layout.state(::user::e_layout_design).m_size = size;
         m_pstill->m_pfont = ::pointer < ::write_text::font >::adopt(new ::write_text::font());
      }

      ~still_fixture() { m_pstill->finalize(); }

      ::pointer < ::message::key > key(::user::enum_key ekey)
      {
         auto pkey = ::pointer < ::message::key >::adopt(new ::message::key());
         pkey->m_emessage = ::e_message_key_down;
         pkey->m_ekey = ekey;
         m_pstill->message_handler(pkey);
         return pkey;
      }

   };


   // A window for the label, with the label pressed, under the mouse or disabled as asked.
   ::pointer < ::interaction_test::fake_window > give_window_in_state(::user::still * pstill, bool bPressed, bool bHover, bool bEnabled)
   {
      auto pwindow = ::interaction_test::give_window(pstill);
      if (bPressed)
      {
         pwindow->m_puserinteractionLButtonDown = pstill;
      }
      if (bHover)
      {
         pstill->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_client));
      }
      if (!bEnabled)
      {
         pstill->m_eflag &= ~::user::e_flag_enabled;
      }
      return pwindow;
   }


} // namespace


namespace
{


   // A label that tells its type changes and its redraw requests.
   class watched_still :
      public ::user::still
   {
   public:


      std::vector < std::string > m_straHeard;


      void on_exit_still_type(int estilltype) override { m_straHeard.push_back("exit " + std::to_string(estilltype)); }
      void on_enter_still_type(int estilltype) override { m_straHeard.push_back("enter " + std::to_string(estilltype)); }
      void post_redraw(bool bAscendants) override { m_straHeard.push_back("post redraw"); ::user::still::post_redraw(bAscendants); }


   };


} // namespace


TEST(Still, ATypeChangeIsToldOldThenNewAndATextChangeAsksARedraw)
{

   ::draw2d_test::fixture fixture;

   auto pstill = ::interaction_test::new_element < watched_still >(nullptr);

   EXPECT_EQ((unsigned int) pstill->m_edrawtext, 2u) << "the text-format flags of a label";

   pstill->set_still_type(::user::e_still_type_image);

   pstill->set_still_type(::user::e_still_type_image);

   pstill->set_text("abc");

   EXPECT_EQ(pstill->m_straHeard, (std::vector < std::string > { "exit 0", "enter 3", "post redraw" }));

   pstill->finalize();

}


// A picture is enlarged to fit by the smaller ratio and centred, but never shrunk: in a
// smaller client it keeps its size and reaches past both sides.
TEST(Still, APictureIsEnlargedToFitAndCentredButNeverShrunk)
{

   struct case_t { ::size_i32 sizeClient; ::size_type < int > sizeImage; ::rectangle_type < double > rectangle; };

   const case_t cases[] =
   {
      { { 300, 300 }, { 100, 50 }, { 0.0, 75.0, 300.0, 225.0 } },
      { { 60, 60 }, { 100, 50 }, { -20.0, 5.0, 80.0, 55.0 } },
      { { 100, 300 }, { 50, 100 }, { 0.0, 50.0, 100.0, 250.0 } },
   };

   for (auto & c : cases)
   {

      still_fixture fixture(nullptr, c.sizeClient);

      fixture.m_pstill->m_pimage = ::pointer < ::control_test::sized_image >::adopt(new ::control_test::sized_image(c.sizeImage));

      fixture.m_pstill->set_still_type(::user::e_still_type_image);

      fixture.m_pstill->_001OnDraw(fixture.m_pgraphics);

      ASSERT_EQ(fixture.m_pgraphics->m_rectangleaPicture.size(), 1u);

      EXPECT_EQ(fixture.m_pgraphics->m_rectangleaPicture[0], c.rectangle) << c.sizeClient.cx;

      EXPECT_TRUE(fixture.m_pgraphics->m_straText.empty());

   }

   still_fixture fixture;

   fixture.m_pstill->set_still_type(::user::e_still_type_image);

   fixture.m_pstill->_001OnDraw(fixture.m_pgraphics);

   EXPECT_TRUE(fixture.m_pgraphics->m_rectangleaPicture.empty()) << "no picture: only the background";

   ASSERT_EQ(fixture.m_pgraphics->m_calla.size(), 1u);

   EXPECT_EQ(fixture.m_pgraphics->m_calla[0].m_strName, "fill_rectangle");

}


// A picture's background takes state 8 under the mouse or pressed, 4 disabled either way, else 0.
TEST(Still, APicturesBackgroundTakesTheStateOfTheMouseAndOfEnabling)
{

   struct case_t { bool bHover; bool bPressed; bool bEnabled; int iState; };

   const case_t cases[] =
   {
      { false, false, true, 0 },
      { true, false, true, 8 },
      { false, true, true, 8 },
      { true, false, false, 4 },
      { false, true, false, 4 },
   };

   for (auto & c : cases)
   {

      still_fixture fixture;

      auto pstill = fixture.m_pstill;

      pstill->m_pstyle = ::pointer < state_style >::adopt(new state_style());

      pstill->set_still_type(::user::e_still_type_image);

      auto pwindow = give_window_in_state(pstill, c.bPressed, c.bHover, c.bEnabled);

      pstill->_001OnDraw(fixture.m_pgraphics);

      EXPECT_EQ(fixture.m_pgraphics->fills(::user::style_base::color_of(0xFF000000u | (unsigned int) (0x20 + c.iState))).size(), 1u) << c.bHover << c.bPressed << c.bEnabled;

      EXPECT_EQ(fixture.m_pgraphics->m_calla.size(), 1u) << "the background alone";

      pwindow->m_puserinteractionLButtonDown.release();

      pstill->m_pwindow.release();

   }

}


// The runs are laid out once per text and font; drawings and hit tests reuse them, a new
// font lays the text out again, an empty text drops them. Only points over a run hit.
TEST(Still, ATextIsLaidOutOncePerTextAndFont)
{

   still_fixture fixture;

   auto pstill = fixture.m_pstill;

   pstill->set_text("Hello");

   pstill->on_layout_content(fixture.m_pgraphics);

   EXPECT_EQ(fixture.m_pgraphics->m_iLayouts, 1) << "laying out the content lays the text out";

   pstill->_001OnDraw(fixture.m_pgraphics);

   pstill->_001OnDraw(fixture.m_pgraphics);

   pstill->on_layout_content(fixture.m_pgraphics);

   EXPECT_EQ(fixture.m_pgraphics->m_iLayouts, 1);

   EXPECT_EQ(fixture.m_pgraphics->m_straText, (std::vector < std::string > { "Hello", "Hello" }));

   // Centred both ways in 100 × 40: 50 wide from x = 25.5 (the layout's width counts one more), 20 high.
   EXPECT_EQ(pstill->hit_test_element({ 50, 20 })->m_eelement, ::e_element_client);

   EXPECT_EQ(pstill->hit_test_element({ 5, 20 })->m_eelement, ::e_element_none);

   EXPECT_EQ(pstill->hit_test_element({ 50, 2 })->m_eelement, ::e_element_none);

   pstill->m_pfont = ::pointer < ::write_text::font >::adopt(new ::write_text::font());

   pstill->_001OnDraw(fixture.m_pgraphics);

   EXPECT_EQ(fixture.m_pgraphics->m_iLayouts, 2) << "another font";

   pstill->set_text("Hello again");

   pstill->_001OnDraw(fixture.m_pgraphics);

   EXPECT_EQ(fixture.m_pgraphics->m_iLayouts, 3) << "another text";

   pstill->set_text("");

   pstill->_001OnDraw(fixture.m_pgraphics);

   EXPECT_FALSE(pstill->m_ptextoutarray) << "an empty text drops the runs";

   EXPECT_EQ(fixture.m_pgraphics->m_iLayouts, 3);

   EXPECT_EQ(pstill->hit_test_element({ 50, 20 })->m_eelement, ::e_element_none);

}


// Runs laid out in one client size or alignment are laid out again in another, as drawn and as
// laid out: a label laid out before it had its size shows its text where its size puts it.
TEST(Still, ATextIsLaidOutAgainInANewSizeOrAlignment)
{

   struct case_t { const char * pszChange; ::size_i32 sizeStart; void (* change)(::user::still *); ::point_i32 pointOnText; ::point_i32 pointOffText; };

   const case_t cases[] =
   {
      { "a label without a size given one", {}, [](::user::still * pstill) { pstill->m_layout.state(::user::e_layout_design).m_size = { 200, 40 }; }, { 100, 20 }, { 40, 20 } },
      { "a wider label", { 100, 40 }, [](::user::still * pstill) { pstill->m_layout.state(::user::e_layout_design).m_size = { 200, 40 }; }, { 100, 20 }, { 40, 20 } },
      { "left and top", { 100, 40 }, [](::user::still * pstill) { pstill->set_alignment(0x03); }, { 5, 5 }, { 50, 30 } },
   };

   for (auto & c : cases)
   {

      still_fixture fixture(nullptr, c.sizeStart);

      auto pstill = fixture.m_pstill;

      pstill->set_text("Hello");

      pstill->_001OnDraw(fixture.m_pgraphics);

      c.change(pstill);

      pstill->on_layout_content(fixture.m_pgraphics);

      pstill->_001OnDraw(fixture.m_pgraphics);

      EXPECT_EQ(fixture.m_pgraphics->m_iLayouts, 2) << c.pszChange;

      EXPECT_EQ(pstill->hit_test_element(c.pointOnText)->m_eelement, ::e_element_client) << c.pszChange;

      EXPECT_EQ(pstill->hit_test_element(c.pointOffText)->m_eelement, ::e_element_none) << c.pszChange;

   }

}


// Return and Space raise the click topic, marked as the user's and carrying the key message;
// handled, the key is handled with result 1. Other keys, and a topic nobody takes, are not.
TEST(Still, ReturnAndSpaceRaiseTheClickTopic)
{

   still_fixture fixture;

   auto plistener = ::pointer < click_listener >::adopt(new click_listener());

   fixture.m_pstill->add_listener(plistener);

   for (auto ekey : { ::user::e_key_return, ::user::e_key_space })
   {

      auto pkey = fixture.key(ekey);

      EXPECT_TRUE(pkey->m_bHandled) << (int) ekey;

      EXPECT_EQ(pkey->m_lresult, 1);

   }

   EXPECT_EQ(plistener->m_iaTopic, (std::vector < long long > { 0x40000006, 0x40000006 }));

   EXPECT_EQ(plistener->m_uaFlags[0] & 0x100000, 0x100000u);

   EXPECT_TRUE(plistener->m_baWithMessage[0]);

   for (auto ekey : { ::user::e_key_a, ::user::e_key_tab, ::user::e_key_delete })
   {

      EXPECT_FALSE(fixture.key(ekey)->m_bHandled) << (int) ekey;

   }

   EXPECT_EQ(plistener->m_iaTopic.size(), 2u);

   plistener->m_bTake = false;

   auto pkey = fixture.key(::user::e_key_return);

   EXPECT_EQ(plistener->m_iaTopic.size(), 3u) << "raised";

   EXPECT_FALSE(pkey->m_bHandled) << "nobody took it";

   // Each key passes the key-routing step, which marks bit 0 of the routing word and no other.
   ::message::key keyRouted;

   fixture.m_pstill->pre_translate_hook(&keyRouted);

   EXPECT_EQ(keyRouted.m_uPreTranslate, 1u);

}


// Created, a text id becomes the text and the type becomes text; an integer id leaves the text.
TEST(Still, CreationShowsATextIdAndMakesTheTypeText)
{

   still_fixture fixture("still_x");

   fixture.m_pstill->send_message(::e_message_create);

   ::string strText;

   EXPECT_EQ(std::string(fixture.m_pstill->get_text(strText).c_str()), "still_x");

   EXPECT_EQ(fixture.m_pstill->get_still_type(), ::user::e_still_type_text);

   still_fixture fixtureNumbered;

   fixtureNumbered.m_pstill->m_id = ::atom(0, 42);

   fixtureNumbered.m_pstill->set_text("kept");

   fixtureNumbered.m_pstill->set_still_type(::user::e_still_type_image);

   fixtureNumbered.m_pstill->send_message(::e_message_create);

   EXPECT_EQ(std::string(fixtureNumbered.m_pstill->get_text(strText).c_str()), "kept");

   EXPECT_EQ(fixtureNumbered.m_pstill->get_still_type(), ::user::e_still_type_image) << "a type set before stays";

   EXPECT_EQ(fixtureNumbered.m_pstill->get_numeric_id(), 42);

   EXPECT_EQ(fixture.m_pstill->get_numeric_id(), 0);

   EXPECT_EQ(fixture.m_pstill->m_eflag2 & 3u, 0u) << "a label is no main window";

}


// A stock icon is drawn in the client less the padding and a quarter on each side, and then
// no text is drawn. An element that is no label refuses a stock icon.
TEST(Still, AStockIconIsDrawnInsteadOfTheText)
{

   still_fixture fixture;

   fixture.m_pstill->set_text("hidden");

   fixture.m_pstill->set_stock_icon(7);

   EXPECT_EQ(fixture.m_pstill->get_stock_icon(), 7);

   fixture.m_pstill->_001OnDraw(fixture.m_pgraphics);

   EXPECT_TRUE(fixture.m_pgraphics->m_straText.empty());

   EXPECT_EQ(fixture.m_pgraphics->m_iLayouts, 0);

   // 100 × 40 less the padding of 2: (2, 2, 98, 38), then 96 / 4 and 36 / 4 off each side.
   EXPECT_EQ(fixture.m_pgraphics->m_rectangleaSymbol, (std::vector < ::rectangle_type < double > > { { 26.0, 11.0, 74.0, 29.0 } }));

   EXPECT_EQ(fixture.m_pgraphics->m_iaSymbol, (std::vector < int > { 7 }));

   ASSERT_TRUE(fixture.m_pgraphics->m_ppen);

   EXPECT_EQ(fixture.m_pgraphics->m_ppen->m_dWidth, 1.0);

   auto pelement = ::interaction_test::new_element();

   EXPECT_THROW(pelement->set_stock_icon(1), ::interface_only);

   EXPECT_EQ(pelement->get_stock_icon(), 0);

   pelement->finalize();

}


// A label without link text keeps its state-0 colour under the mouse; with link text it takes
// state 2; disabled, state 4 either way.
TEST(Still, TheTextColourFollowsLinkHoverAndEnabling)
{

   struct case_t { bool bLink; bool bHover; bool bEnabled; int iState; };

   const case_t cases[] =
   {
      { false, false, true, 0 },
      { false, true, true, 0 },
      { true, false, true, 0 },
      { true, true, true, 2 },
      { false, true, false, 4 },
      { true, true, false, 4 },
   };

   for (auto & c : cases)
   {

      still_fixture fixture;

      fixture.m_pstill->m_pstyle = ::pointer < state_style >::adopt(new state_style());

      fixture.m_pstill->set_text("label");

      fixture.m_pstill->set_link_text(c.bLink ? "https://example.invalid/" : "");

      if (c.bHover)
      {

         fixture.m_pstill->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_client));

      }

      if (!c.bEnabled)
      {

         fixture.m_pstill->m_eflag &= ~::user::e_flag_enabled;

      }

      EXPECT_EQ(fixture.m_pstill->get_drawing_state(), c.iState);

      fixture.m_pstill->_001OnDraw(fixture.m_pgraphics);

      ASSERT_EQ(fixture.m_pgraphics->m_coloraText.size(), 1u);

      EXPECT_EQ(fixture.m_pgraphics->m_coloraText[0], ::user::style_base::color_of(0xFF000000u | (unsigned int) (0x10 + c.iState))) << c.bLink << c.bHover << c.bEnabled;

   }

}


// With auto-size on, a text change marks the label for resizing; fitting then sizes it to the
// text, rounded up, and clears nothing that a current layout would redo.
TEST(Still, ATextChangeWithAutoSizeFitsTheLabelToItsText)
{

   still_fixture fixture;

   auto pstill = fixture.m_pstill;

   EXPECT_FALSE(pstill->fit_to_text(fixture.m_pgraphics)) << "nothing pending";

   pstill->set_text("abc");

   EXPECT_FALSE(pstill->m_bResizePending) << "auto-size off";

   pstill->m_bAutoResize = true;

   pstill->set_text("abcd");

   EXPECT_TRUE(pstill->m_bResizePending);

   EXPECT_TRUE(pstill->fit_to_text(fixture.m_pgraphics));

   EXPECT_EQ(pstill->m_layout.state(::user::e_layout_layout).m_size, (::size_i32{ 40, 20 }));

   ::size_type < double > size;

   pstill->calculate_text_size(size, fixture.m_pgraphics);

   EXPECT_EQ(size, (::size_type < double >{ 40.0, 20.0 }));

   pstill->set_text("");

   EXPECT_FALSE(pstill->fit_to_text(fixture.m_pgraphics)) << "an empty text";

}


// The graphics thread draws the label, laying its text out again after each change, while the
// user thread changes the text and hit-tests the runs: a hit test walks only runs that live.
TEST(Still, HitTestsWhileTheDrawingLaysANewTextOutReadOnlyLiveRuns)
{

   still_fixture fixture(nullptr, { 400, 300 });

   auto pstill = fixture.m_pstill;

   pstill->set_text("Hello");

   ::control_test::drawing_thread drawing(fixture.m_pgraphics, [pstill](::draw2d::graphics * pgraphics) { pstill->_001OnDraw(pgraphics); });

   // Texts of a run per line, so that each layout frees and makes many runs and each hit test
   // walks many.
   const char * const pszaText[] =
   {
      "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten\neleven\ntwelve",
      "twelve\neleven\nten\nnine\neight\nseven\nsix\nfive\nfour\nthree\ntwo\none",
   };

   // A fixed time: the race is a few instructions wide.
   const auto timeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(2);

   int iHits = 0;

   for (int i = 0; std::chrono::steady_clock::now() < timeEnd || drawing.m_iDraws < 10; i++)
   {

      pstill->set_text(pszaText[i % 2]);

      for (int y = 0; y < 300; y += 10)
      {

         if (pstill->hit_test_element({ 200, y })->m_eelement == ::e_element_client)
         {

            iHits++;

         }

      }

   }

   drawing.stop();

   EXPECT_GT(iHits, 0) << "the hit tests met laid-out runs";

}


// The graphics thread draws the label's runs while another thread lays its new text out or fits
// it to an emptied text, freeing the runs: the drawing walks only runs that live.
TEST(Still, DrawingWhileAnotherThreadLaysOutOrFitsTheTextWalksOnlyLiveRuns)
{

   struct case_t { const char * pszCase; bool bFit; };

   const case_t cases[] = { { "layout", false }, { "fit to an empty text", true } };

   for (auto & c : cases)
   {

      still_fixture fixture(nullptr, { 400, 300 });

      auto pstill = fixture.m_pstill;

      pstill->m_bAutoResize = true;

      pstill->set_text("Hello");

      auto pgraphicsOther = ::pointer < ::control_test::text_graphics >::adopt(new ::control_test::text_graphics());

      pgraphicsOther->initialize(fixture.m_fixture.m_psystem.get());

      ::control_test::drawing_thread drawing(fixture.m_pgraphics, [pstill](::draw2d::graphics * pgraphics) { pstill->_001OnDraw(pgraphics); });

      // A run per line: each layout frees and makes many runs, each drawing walks many.
      const char * const pszaText[] =
      {
         "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten\neleven\ntwelve",
         "twelve\neleven\nten\nnine\neight\nseven\nsix\nfive\nfour\nthree\ntwo\none",
      };

      for (int i = 0; i < 4000 || drawing.m_iDraws < 200; i++)
      {

         if (c.bFit)
         {

            pstill->set_text("");

            pstill->fit_to_text(pgraphicsOther);

         }

         pstill->set_text(pszaText[i % 2]);

         pstill->on_layout_content(pgraphicsOther);

      }

      drawing.stop();

      fixture.m_pgraphics->forget();

      pstill->_001OnDraw(fixture.m_pgraphics);

      EXPECT_EQ(fixture.m_pgraphics->m_straText.size(), 12u) << c.pszCase;

   }

}


// The alignment rule by its bits, each axis on its own; bits of both directions leave the axis.
TEST(Still, TheAlignmentRulePlacesARectangleByItsBits)
{

   struct case_t { int iAlign; ::rectangle_i32 rectangle; };

   const ::rectangle_i32 rectangleOuter{ 10, 20, 110, 70 };

   const case_t cases[] =
   {
      { 0x30, { 45, 35, 75, 55 } },
      { 0x03, { 10, 20, 40, 40 } },
      { 0x0C, { 80, 50, 110, 70 } },
      { 0x09, { 0, 0, 30, 20 } },
      { 0x00, { 0, 0, 30, 20 } },
      { 0x21, { 0, 0, 30, 20 } },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(::user::align_rectangle({ 0, 0, 30, 20 }, rectangleOuter, c.iAlign), c.rectangle) << c.iAlign;

   }

}


// Sized to its content: a picture label takes the picture's size, a text label its text's
// extent, any other the padded content size.
TEST(Still, ALabelSizesItselfToItsContent)
{

   struct case_t { int iType; ::size_i32 size; };

   const case_t cases[] =
   {
      { ::user::e_still_type_image, { 64, 32 } },
      { ::user::e_still_type_text, { 50, 20 } },
      { ::user::e_still_type_icon, { 54, 24 } },
   };

   for (auto & c : cases)
   {

      still_fixture fixture;

      fixture.m_pstill->set_text("Hello");

      fixture.m_pstill->m_pimage = ::pointer < ::control_test::sized_image >::adopt(new ::control_test::sized_image({ 64, 32 }));

      fixture.m_pstill->set_still_type(c.iType);

      fixture.m_pstill->size_to_content(fixture.m_pgraphics);

      EXPECT_EQ(fixture.m_pstill->m_layout.sketch().m_size, c.size) << c.iType;

   }

   // Without a font of its own or of its style, a text label measures with the graphics' font.
   still_fixture fixture;

   fixture.m_pstill->m_pfont.release();

   fixture.m_pstill->set_text("Hello");

   fixture.m_pstill->set_still_type(::user::e_still_type_text);

   EXPECT_NO_THROW(fixture.m_pstill->size_to_content(fixture.m_pgraphics));

   EXPECT_EQ(fixture.m_pstill->m_layout.sketch().m_size, (::size_i32{ 50, 20 }));

}


namespace
{


   class bordered_still :
      public ::user::still
   {
   public:


      bool m_bBorder = false;


      ::rectangle_type < double > get_border(::user::style_base * pstyle) override
      {
         return m_bBorder ? ::rectangle_type < double >{ 1.0, 1.0, 1.0, 1.0 } : ::user::still::get_border(pstyle);
      }


   };


} // namespace


// The framed look fills the client and frames it (when the element has a border) in the
// state's colours, half transparent under a translucent style; the picture stands at its own
// size at the top left, cut at the client, and the text follows it, left and top.
TEST(Still, TheFramedLookShowsTheStateThePictureAndTheTextAfterIt)
{

   struct case_t { const char * pszCase; bool bEnabled; bool bPressed; bool bHover; bool bBorder; int iMode; ::color::color colorFill; ::color::color colorFrame; int iTextState; };

   const case_t cases[] =
   {
      { "normal", true, false, false, true, 0, { 0x7F, 0x7F, 0xFA, 255 }, { 0x0A, 0x0A, 0x64, 255 }, 0 },
      { "hover", true, false, true, true, 1, { 0xDC, 0xDC, 0xFA, 255 }, { 0x64, 0x64, 0xC8, 255 }, 2 },
      { "pressed", true, true, true, true, 0, { 0xC0, 0xC0, 0xFA, 255 }, { 0xFF, 0xFF, 0xFF, 255 }, 8 },
      { "disabled", false, true, true, true, 0, { 0xC0, 0xC0, 0xC0, 255 }, { 0x7F, 0x7F, 0x7F, 255 }, 4 },
      { "translucent", true, false, false, false, 2, { 0x7F, 0x7F, 0xFA, 127 }, { 0x0A, 0x0A, 0x64, 255 }, 0 },
   };

   for (auto & c : cases)
   {

      ::draw2d_test::fixture fixture;

      auto pgraphics = ::pointer < ::control_test::text_graphics >::adopt(new ::control_test::text_graphics());

      pgraphics->initialize(fixture.m_psystem.get());

      auto pstill = ::interaction_test::new_element < bordered_still >();

      pstill->m_layout.state(::user::e_layout_design).m_size = { 100, 40 };

      pstill->m_pfont = ::pointer < ::write_text::font >::adopt(new ::write_text::font());

      auto pstyle = ::pointer < ::control_test::translucent_style < state_style > >::adopt(new ::control_test::translucent_style < state_style >());

      pstyle->m_iTranslucency = c.iMode;

      pstill->m_pstyle = pstyle;

      pstill->m_bBorder = c.bBorder;

      pstill->set_image(::pointer < ::control_test::sized_image >::adopt(new ::control_test::sized_image({ 30, 50 })));

      pstill->set_text("go");

      auto pwindow = give_window_in_state(pstill, c.bPressed, c.bHover, c.bEnabled);

      pstill->draw_framed(pgraphics);

      ASSERT_FALSE(pgraphics->m_calla.empty()) << c.pszCase;

      EXPECT_EQ(pgraphics->m_calla[0].m_strName, "fill_rectangle") << c.pszCase;

      EXPECT_EQ(pgraphics->m_calla[0].m_color, c.colorFill) << c.pszCase;

      EXPECT_EQ(pgraphics->m_calla[0].m_rectangle, (::rectangle_type < double >{ 0.0, 0.0, 100.0, 40.0 })) << c.pszCase;

      EXPECT_EQ(pgraphics->fills(c.colorFrame).size(), c.bBorder ? 4u : 0u) << c.pszCase;

      ASSERT_EQ(pgraphics->m_rectangleaPicture.size(), 1u) << c.pszCase;

      EXPECT_EQ(pgraphics->m_rectangleaPicture[0], (::rectangle_type < double >{ 0.0, 0.0, 30.0, 40.0 })) << c.pszCase;

      EXPECT_EQ(pgraphics->m_rectangleaPictureSource[0], (::rectangle_type < double >{ 0.0, 0.0, 30.0, 40.0 })) << "cut at the bottom: " << c.pszCase;

      ASSERT_EQ(pgraphics->m_rectangleaText.size(), 1u) << c.pszCase;

      EXPECT_EQ(pgraphics->m_rectangleaText[0], (::rectangle_type < double >{ 30.0, 0.0, 100.0, 40.0 })) << c.pszCase;

      EXPECT_EQ(pgraphics->m_iaAlign[0], 3) << c.pszCase;

      EXPECT_EQ(pgraphics->m_iaDrawText[0], 0) << c.pszCase;

      EXPECT_EQ(pgraphics->m_coloraText[0], ::user::style_base::color_of(0xFF000000u | (unsigned int) (0x10 + c.iTextState))) << c.pszCase;

      pwindow->m_puserinteractionLButtonDown.release();

      pstill->m_pwindow.release();

      pstill->finalize();

   }

}
