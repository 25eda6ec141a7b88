#include "micro_test_support.h"

#include "veru/message_box/message_box.h"
#include "veru/micro/button.h"
#include "veru/micro/details_window.h"
#include "veru/micro/message_box.h"
#include "veru/platform/application.h"
#include "veru/user/input/mouse.h"
#include "veru/windowing/veru_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // A request made by an owner whose context is a plain application: the built-in box realizes it.
   class MessageBoxRealization :
      public ::testing::Test
   {
   public:


      ::pointer < ::platform::application > m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());
      ::pointer < ::particle > m_powner = ::pointer < ::particle >::adopt(new ::particle());


      void SetUp() override
      {

         m_powner->m_pcontext = m_papplication;

      }


      static ::micro::message_box * box_of(::message_box * prequest)
      {

         return dynamic_cast < ::micro::message_box * >(prequest->m_prealization.get());

      }


      static std::string buttons_of(::micro::message_box * pbox)
      {

         std::string str;

         for (long long iButton = 0; iButton < pbox->get_button_count(); iButton++)
         {

            auto pbutton = pbox->get_button(iButton);

            str += (str.empty() ? "" : " ") + std::string(pbutton->m_strText.c_str()) + "=" + std::to_string(pbutton->m_iResult);

         }

         return str;

      }


   };


} // namespace


TEST_F(MessageBoxRealization, ButtonSetOfTheFlagsLeftToRightWithTheirResults)
{

   struct button_case
   {

      int m_iBoxFlags;
      const char * m_pszButtons;

   };

   const button_case casea[] =
   {
      { 0, "OK=1" },
      { 1, "OK=1 Cancel=2" },
      { 2, "Abort=3 Retry=4 Ignore=5" },
      { 3, "Yes=6 No=7 Cancel=2" },
      { 0x104, "Yes=6 No=7" },
      { 5, "Retry=4 Cancel=2" },
      { 6, "Cancel=2 Try=4 Continue=11" },
      { 7, "OK=1" },
      { 0x3F, "OK=1" },
   };

   for (auto & c : casea)
   {

      auto prequest = ::create_message_box(m_powner, "Message", "Title", c.m_iBoxFlags, "", nullptr);

      auto pbox = box_of(prequest);

      ASSERT_NE(pbox, nullptr) << "flags " << c.m_iBoxFlags;

      EXPECT_EQ(buttons_of(pbox), c.m_pszButtons) << "flags " << c.m_iBoxFlags;

      prequest->finalize();

   }

}


TEST_F(MessageBoxRealization, DetailsLinkOnlyWithDetailsAndDetailsRequestGetsTheDetailsWindow)
{

   auto prequestPlain = ::create_message_box(m_powner, "Message", "Title", 0, "", nullptr);

   EXPECT_FALSE(box_of(prequestPlain)->find_child("details"));

   auto prequest = ::pointer < ::message_box >::adopt(new ::message_box("Details text", "Title : Details", 0, "Details text", nullptr));

   prequest->m_bDetailsWindow = true;

   prequest->initialize(m_powner);

   auto pdetailswindow = dynamic_cast < ::micro::details_window * >(prequest->m_prealization.get());

   ASSERT_NE(pdetailswindow, nullptr);

   auto pstill = pdetailswindow->find_child("details");

   ASSERT_NE(pstill, nullptr);

   EXPECT_STREQ(pstill->m_strText.c_str(), "Dump to file");

   EXPECT_EQ(pdetailswindow->get_font_kind(), 11);

   EXPECT_TRUE(box_of(prequestPlain)->is_message_window());

   EXPECT_TRUE(pdetailswindow->is_message_window());

   prequestPlain->finalize();

   prequest->finalize();

}


TEST_F(MessageBoxRealization, DialogIsPendingUntilAnsweredAndTheAnswerIsTheRequestsResult)
{

   auto prequest = ::create_message_box(m_powner, "Message", "Title", 4, "", nullptr);

   auto pbox = box_of(prequest);

   EXPECT_TRUE(pbox->is_dialog_result_pending());

   ::payload payloadResult;

   pbox->wait_dialog_result(payloadResult, {});

   EXPECT_TRUE(payloadResult.is_new()) << "a dialog nothing answered has the empty result";

   pbox->on_click(::atom(10, 7), nullptr);

   EXPECT_FALSE(pbox->is_dialog_result_pending());

   EXPECT_TRUE(prequest->m_payloadResult.as_atom() == ::atom(10, 7));

   EXPECT_TRUE(pbox->wait_dialog_result().as_atom() == ::atom(10, 7));

   pbox->on_click(::atom(10, 6), nullptr);

   EXPECT_TRUE(prequest->m_payloadResult.as_atom() == ::atom(10, 7)) << "a second click changes no answer";

   EXPECT_TRUE(pbox->get_dialog_result().as_atom() == ::atom(10, 7));

   prequest->finalize();

}


TEST_F(MessageBoxRealization, TimeoutLabelClickDoesNothingAndCloseRequestCancelsOnlyWhenAsked)
{

   auto prequest = ::create_message_box(m_powner, "Message", "Title", 1, "", nullptr);

   auto pbox = box_of(prequest);

   pbox->on_click(::atom("timeout"), nullptr);

   auto pmouse = ::pointer < ::user::mouse >::adopt(new ::user::mouse());

   pbox->on_click(::atom("timeout"), pmouse);

   EXPECT_TRUE(pmouse->m_bHandled) << "a click of the label is taken, though it does nothing";

   pbox->on_close_request();

   EXPECT_TRUE(pbox->is_dialog_result_pending());

   pbox->m_bCloseCancels = true;

   pbox->on_close_request();

   EXPECT_FALSE(pbox->is_dialog_result_pending());

   EXPECT_TRUE(prequest->m_payloadResult.as_atom() == ::atom(10, 2));

   prequest->finalize();

}


namespace
{


   // Writes down each text it is asked to draw, with its rectangle, alignment and options.
   class message_box_text_device :
      public ::nano::graphics::device
   {
   public:


      std::vector < std::string > m_straText;


      void draw_text(const ::string & str, const ::rectangle_type < int > & rectangle, const ::enum_align & ealign, const ::enum_draw_text & edrawtext, ::nano::graphics::brush *, ::nano::graphics::brush *, ::nano::graphics::font *) override
      {

         m_straText.push_back(std::string(str.c_str()) + " (" + std::to_string(rectangle.left) + ", " + std::to_string(rectangle.top) + ")-(" + std::to_string(rectangle.right) + ", " + std::to_string(rectangle.bottom) + ") " + std::to_string((int) ealign) + " " + std::to_string((int) edrawtext));

      }


   };


} // namespace


TEST_F(MessageBoxRealization, TheMessageIsDrawnWrappedInTheUpperThreeQuartersWithinTheMargins)
{

   ::micro_test::system system(::micro_test::e_objects_drawing);

   auto prequest = ::create_message_box(m_powner, "Message", "Title", 0, "", nullptr);

   auto pbox = box_of(prequest);

   pbox->m_rectangle = { 480, 390, 1440, 690 };

   auto pdevice = ::pointer < message_box_text_device >::adopt(new message_box_text_device());

   pbox->on_draw(pdevice);

   // Left and top (3), word break (2); 25 from the edges, the bottom at a quarter of the height up.
   EXPECT_EQ(pdevice->m_straText, (std::vector < std::string > { "Message (25, 25)-(935, 225) 3 2" }));

   prequest->finalize();

}


namespace
{


   // Counts the system menus it is asked to show.
   class message_box_menu_window :
      public ::veru::windowing::window
   {
   public:


      int m_iSystemMenus = 0;


      void show_system_menu(::user::mouse *) override { m_iSystemMenus++; }


   };


} // namespace


TEST_F(MessageBoxRealization, ARightClickOnTheCaptionStripShowsTheSystemMenu)
{

   auto prequest = ::create_message_box(m_powner, "Message", "Title", 0, "", nullptr);

   auto pbox = box_of(prequest);

   auto pwindow = ::pointer < message_box_menu_window >::adopt(new message_box_menu_window());

   pbox->set_veru_windowing_window(pwindow);

   for (int y : { 0, 47 })
   {

      auto pmouse = ::pointer < ::user::mouse >::adopt(new ::user::mouse());

      pmouse->m_pointClient = { 100, y };

      pbox->on_right_click(::atom(10, 0), pmouse);

      EXPECT_TRUE(pmouse->m_bHandled) << y;

   }

   EXPECT_EQ(pwindow->m_iSystemMenus, 2) << "above 48 pixels the system menu, not the box's own";

   pbox->destroy_window();

   prequest->finalize();

   pwindow->finalize();

}
