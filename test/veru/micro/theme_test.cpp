#include "micro_test_support.h"

#include "veru/exception/exception.h"
#include "veru/handler/topic.h"
#include "veru/micro/still.h"
#include "veru/micro/theme.h"
#include "veru/nano/graphics/brush.h"
#include "veru/nano/graphics/pen.h"

#include <gtest/gtest.h>


namespace
{


   using theme_color_member = ::color::color micro::theme::*;


   struct theme_color_case
   {

      const char * m_pszName;
      theme_color_member m_pcolor;
      ::color::color m_colorLight;
      ::color::color m_colorDark;

   };


   const theme_color_case theme_color_cases[] =
   {
      { "text", &::micro::theme::m_colorText, { 0, 0, 0, 255 }, { 255, 255, 255, 255 } },
      { "link", &::micro::theme::m_colorLink, { 50, 100, 185, 255 }, { 40, 90, 245, 255 } },
      { "pressed link", &::micro::theme::m_colorPressedLink, { 100, 180, 225, 255 }, { 70, 180, 255, 255 } },
      { "focus", &::micro::theme::m_colorFocus, { 2, 58, 235, 255 }, { 2, 128, 255, 255 } },
      { "hover", &::micro::theme::m_colorHover, { 2, 38, 235, 255 }, { 2, 108, 235, 255 } },
      { "focus and hover", &::micro::theme::m_colorFocusAndHover, { 2, 108, 255, 255 }, { 62, 188, 255, 255 } },
      { "background", &::micro::theme::m_colorBackground, { 255, 255, 255, 255 }, { 0, 0, 0, 255 } },
   };


   ::pointer < ::micro::theme > theme_new()
   {

      return ::pointer < ::micro::theme >::adopt(new ::micro::theme());

   }


} // namespace


TEST(MicroTheme, LightAndDarkColourSets)
{

   auto ptheme = theme_new();

   for (const auto & c : theme_color_cases)
   {

      EXPECT_EQ((*ptheme).*c.m_pcolor, (::color::color{ 0, 0, 0, 0 })) << c.m_pszName;

   }

   ptheme->set_colors(true);

   for (const auto & c : theme_color_cases)
   {

      EXPECT_EQ((*ptheme).*c.m_pcolor, c.m_colorDark) << c.m_pszName;

   }

   ptheme->set_colors(false);

   for (const auto & c : theme_color_cases)
   {

      EXPECT_EQ((*ptheme).*c.m_pcolor, c.m_colorLight) << c.m_pszName;

   }

}


TEST(MicroTheme, UpdateMakesTheObjectsAnewAndKeepsTheFont)
{

   ::micro_test::system system(::micro_test::e_objects_drawing);

   auto ptheme = theme_new();

   ptheme->initialize(system.m_psystem);

   ptheme->theme_update();

   ASSERT_TRUE(ptheme->m_pfont);
   EXPECT_EQ(ptheme->m_pfont->m_strFaceName, "Arial");
   EXPECT_EQ(ptheme->m_pfont->m_iPointSize, 15);

   const struct { const char * m_pszName; ::nano::graphics::brush * m_pbrush; ::color::color m_color; } brushcases[] =
   {
      { "background", ptheme->m_pbrushBackground, { 255, 255, 255, 255 } },
      { "text", ptheme->m_pbrushText, { 0, 0, 0, 255 } },
      { "link", ptheme->m_pbrushLink, { 50, 100, 185, 255 } },
      { "pressed link", ptheme->m_pbrushPressedLink, { 100, 180, 225, 255 } },
   };

   for (const auto & c : brushcases)
   {

      ASSERT_NE(c.m_pbrush, nullptr) << c.m_pszName;
      EXPECT_EQ(c.m_pbrush->m_color, c.m_color) << c.m_pszName;

   }

   const struct { const char * m_pszName; ::nano::graphics::pen * m_ppen; ::color::color m_color; } pencases[] =
   {
      { "frame", ptheme->m_ppenFrame, { 0, 0, 0, 255 } },
      { "focus", ptheme->m_ppenFocus, { 2, 58, 235, 255 } },
      { "hover", ptheme->m_ppenHover, { 2, 38, 235, 255 } },
      { "focus and hover", ptheme->m_ppenFocusAndHover, { 2, 108, 255, 255 } },
   };

   for (const auto & c : pencases)
   {

      ASSERT_NE(c.m_ppen, nullptr) << c.m_pszName;
      EXPECT_EQ(c.m_ppen->m_color, c.m_color) << c.m_pszName;
      EXPECT_EQ(c.m_ppen->m_iWidth, 2) << c.m_pszName;

   }

   auto pfont = ptheme->m_pfont.m_p;

   auto pbrushBackground = ptheme->m_pbrushBackground.m_p;

   // Only the integer ids of the appearance topics make the objects anew.
   ::topic topicText(::atom("0x100097"));

   ptheme->handle_topic(&topicText, nullptr);

   ::topic topicOther(::atom(0, 0x100099));

   ptheme->handle_topic(&topicOther, nullptr);

   EXPECT_EQ(ptheme->m_pbrushBackground.m_p, pbrushBackground);

   ::topic topicColors(::atom(0, 0x100097));

   ptheme->handle_topic(&topicColors, nullptr);

   EXPECT_NE(ptheme->m_pbrushBackground.m_p, pbrushBackground);

   EXPECT_EQ(ptheme->m_pfont.m_p, pfont);

   // Clearing lets go of the background and the frame alone; the others are replaced when made.
   ptheme->theme_clear();

   EXPECT_FALSE(ptheme->m_pbrushBackground);
   EXPECT_FALSE(ptheme->m_ppenFrame);
   EXPECT_TRUE(ptheme->m_pbrushText);
   EXPECT_TRUE(ptheme->m_ppenFocus);

}


TEST(MicroTheme, WithoutDrawingObjectsTheUpdateFailsNamingTheFont)
{

   ::micro_test::system system(::micro_test::e_objects_none);

   system.m_psystem->m_pfactoryProcess->add_factory_item < ::nano::graphics::graphics, ::nano::graphics::graphics >();

   auto ptheme = theme_new();

   ptheme->initialize(system.m_psystem);

   try
   {

      ptheme->theme_update();

      FAIL() << "no drawing objects are registered";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "No factory for type : 'nano::graphics::font'");

   }

   EXPECT_FALSE(ptheme->m_pfont);
   EXPECT_FALSE(ptheme->m_pbrushBackground);

}


TEST(MicroTheme, TheDepartmentMakesItsThemeOnceOnTheFirstRequest)
{

   ::micro_test::system system(::micro_test::e_objects_drawing);

   auto ptheme = ::micro::system_user()->theme();

   ASSERT_NE(ptheme, nullptr);

   EXPECT_TRUE(ptheme->m_pbrushBackground);

   EXPECT_EQ(::micro::system_user()->theme(), ptheme);

}


TEST(MicroTheme, UpdatingTwiceMakesTheThemeOnceReloadsItTwiceAndFollowsTheDarkFlag)
{

   ::micro_test::system system(::micro_test::e_objects_drawing);

   auto puser = ::micro::system_user();

   auto ptheme = puser->update_theme();

   ASSERT_NE(ptheme, nullptr);

   ::pointer < ::nano::graphics::brush > pbrushFirst(ptheme->m_pbrushBackground);

   EXPECT_EQ(ptheme->m_colorBackground, ::color::color(255, 255, 255, 255)) << "light while the system is";

   system.m_psystem->set_dark_mode(true);

   EXPECT_EQ(puser->update_theme(), ptheme) << "made once";

   EXPECT_NE(ptheme->m_pbrushBackground.m_p, pbrushFirst.m_p) << "reloaded";

   auto pthemeDark = theme_new();

   pthemeDark->set_colors(true);

   EXPECT_EQ(ptheme->m_colorBackground, pthemeDark->m_colorBackground) << "the dark set, as the system now is";

   EXPECT_EQ(puser->theme(), ptheme);

}


TEST(MicroTheme, ElementsAskingAfterADarkModeSwitchDrawWithTheOtherSetMadeOncePerSwitch)
{

   ::micro_test::system system(::micro_test::e_objects_drawing);

   auto pstill = ::pointer < ::micro::still >::adopt(new ::micro::still());

   auto ptheme = pstill->get_theme();

   ASSERT_NE(ptheme, nullptr);

   EXPECT_EQ(ptheme->m_pbrushBackground->m_color, ::color::color(255, 255, 255, 255));

   system.m_psystem->set_dark_mode(true);

   EXPECT_EQ(pstill->get_theme(), ptheme) << "the one theme, made anew";

   ASSERT_TRUE(ptheme->m_pbrushBackground);

   EXPECT_EQ(ptheme->m_pbrushBackground->m_color, ::color::color(0, 0, 0, 255)) << "the windows drawn after the switch are dark";

   EXPECT_EQ(ptheme->m_ppenFrame->m_color, ::color::color(255, 255, 255, 255));

   ::pointer < ::nano::graphics::brush > pbrushDark(ptheme->m_pbrushBackground);

   pstill->get_theme();

   EXPECT_EQ(ptheme->m_pbrushBackground.m_p, pbrushDark.m_p) << "made once for the switch, not at every request";

   system.m_psystem->set_dark_mode(false);

   EXPECT_EQ(pstill->get_theme()->m_pbrushBackground->m_color, ::color::color(255, 255, 255, 255));

   pstill->finalize();

}
