#include "../veru/nanoui/nanoui_test_support.h"
#include "../veru/nanoui/recording_context.h"
#include "veru/nanoui/text_box.h"
#include "veru/platform/factory_registration.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>


void regular_expression_pcre2_factory(::factory::factory * pfactory);


namespace
{


   ::factory_registration g_factoryregistrationTextBox = { "regular_expression_pcre2", &::regular_expression_pcre2_factory, nullptr };


   const bool g_bLinkedTextBox = []
   {
      ::link_factory_registration(&g_factoryregistrationTextBox);
      return true;
   }();


} // namespace


TEST(TextBoxFormat, AnEditTheFormatRefusesShowsTheInvalidFrameAndIsNotCommitted)
{
   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
   ::nanoui_test::fixture fixture;
   ::nanoui_test::recording_context context;
   auto pbox = ::pointer < ::nanoui::TextBox >::adopt(new ::nanoui::TextBox(fixture.m_pscreen.get(), "42"));
   pbox->m_size = { 100, 30 };
   pbox->m_bEditable = true;
   pbox->m_strFormat = "^[0-9]+$";
   struct case_t { unsigned int uTyped; bool bValid; const char * pszPaint; const char * pszValue; };
   for (auto c : { case_t{ 'a', false, "fill_paint 640000ff 20202020", "42" }, case_t{ '7', true, "fill_paint 20969696 20202020", "7" } })
   {
      pbox->request_focus();
      fixture.m_pscreen->on_character(c.uTyped);
      EXPECT_EQ(pbox->m_bValidFormat, c.bValid) << (char) c.uTyped;
      context.m_calla.clear();
      pbox->draw(&context);
      EXPECT_TRUE(context.has(c.pszPaint)) << (char) c.uTyped;
      pbox->release_focus();
      EXPECT_EQ(std::string(pbox->m_strValue.c_str()), c.pszValue) << (char) c.uTyped;
   }
   pbox->m_strFormat = "[0-9";
   EXPECT_TRUE(pbox->check_format("x")) << "a pattern that does not compile counts as a match";
   pbox->m_strFormat = "[0-9]+";
   EXPECT_TRUE(pbox->check_format("")) << "an empty text is valid";
}
