#include "nanoui_test_support.h"
#include "../task/task_test_support.h"
#include "veru/function/callable_function.h"
#include "veru/nanoui/numeric_box.h"
#include "veru/task/time.h"
#include "veru/user/thread/procedure_schedule.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <vector>


namespace
{


   // An element whose scheduled procedures run on a clock the test moves, in milliseconds.
   class clock_host :
      public ::user::interaction
   {
   public:

      struct scheduled
      {
         std::string m_strKey;
         long long m_iPeriod;
         long long m_iNext;
         ::function < void() > m_procedure;
         bool m_bRepeat;
      };

      std::vector < scheduled > m_scheduleda;
      long long m_iNow = 0;

      void schedule_procedure(const ::string & strKey, const ::veru::time & time, const ::function < void() > & procedure, bool bRepeat) override
      {
         cancel_procedure(strKey);
         const long long iPeriod = time.m_iSecond * 1000 + time.m_iNanosecond / 1'000'000;
         m_scheduleda.push_back({ strKey.c_str(), iPeriod, m_iNow + iPeriod, procedure, bRepeat });
      }

      void cancel_procedure(const ::string & strKey) override
      {
         std::erase_if(m_scheduleda, [&](const scheduled & s) { return s.m_strKey == strKey.c_str(); });
      }

      void advance_to(long long iTime)
      {
         while (true)
         {
            auto iterator = std::min_element(m_scheduleda.begin(), m_scheduleda.end(), [](auto & a, auto & b) { return a.m_iNext < b.m_iNext; });
            if (iterator == m_scheduleda.end() || iterator->m_iNext > iTime)
            {
               break;
            }
            m_iNow = iterator->m_iNext;
            auto procedure = iterator->m_procedure;
            if (iterator->m_bRepeat)
            {
               iterator->m_iNext += iterator->m_iPeriod;
            }
            else
            {
               m_scheduleda.erase(iterator);
            }
            procedure();
         }
         m_iNow = iTime;
      }

   };


   template < typename HOST >
   struct box_fixture
   {

      ::pointer < HOST > m_phost = ::pointer < HOST >::adopt(new HOST());
      ::nanoui_test::host_window m_hostwindow{ m_phost };
      ::pointer < ::nanoui_test::clocked_screen > m_pscreen;
      ::pointer < ::nanoui::IntBox < int > > m_pintbox;

      box_fixture()
      {
         m_phost->m_sizeClient = { 400, 300 };
         m_pscreen = ::pointer < ::nanoui_test::clocked_screen >::adopt(new ::nanoui_test::clocked_screen(m_phost.get(), { 400, 300 }));
         m_phost->set_appearance(m_pscreen.get());
         m_pintbox = ::pointer < ::nanoui::IntBox < int > >::adopt(new ::nanoui::IntBox < int >(m_pscreen.get()));
         m_pintbox->m_size = { 70, 25 };
      }

      ~box_fixture()
      {
         m_pscreen->dispose();
         m_phost->m_pappearance.release();
      }

      // An edit committed as the user makes it: focus, text, focus gone.
      void type(::nanoui::TextBox * pbox, const char * psz)
      {
         pbox->m_bEditable = true;
         pbox->request_focus();
         pbox->m_strEdit = psz;
         pbox->release_focus();
      }

   };


   using int_box_fixture = box_fixture < clock_host >;


} // namespace


TEST(NanouiIntBox, ValuesAreClampedAndReadBackWithTheirSign)
{
   int_box_fixture fixture;
   EXPECT_STREQ(fixture.m_pintbox->m_strValue.c_str(), "0");
   EXPECT_EQ(fixture.m_pintbox->value(), 0);
   struct case_t { int m_iMinimum; int m_iMaximum; int m_iSet; const char * m_pszShown; int m_iRead; };
   const case_t casea[] = { { 0, 255, 300, "255", 255 }, { 0, 255, -5, "0", 0 }, { INT_MIN, INT_MAX, -5, "-5", -5 }, { INT_MIN, INT_MAX, INT_MIN, "-2147483648", INT_MIN } };
   for (auto & c : casea)
   {
      fixture.m_pintbox->m_iMinimum = c.m_iMinimum;
      fixture.m_pintbox->m_iMaximum = c.m_iMaximum;
      fixture.m_pintbox->set_value(c.m_iSet);
      EXPECT_STREQ(fixture.m_pintbox->m_strValue.c_str(), c.m_pszShown) << c.m_iSet;
      EXPECT_EQ(fixture.m_pintbox->value(), c.m_iRead) << c.m_iSet;
   }
}


TEST(NanouiIntBox, TextIsReadAsArithmetic)
{
   int_box_fixture fixture;
   const std::string strLong(300, '1');
   // 256 characters are read, one more is no number.
   const std::string strAtTheBound = std::string(255, ' ') + "1";
   const std::string strPastTheBound = std::string(256, ' ') + "1";
   struct case_t { std::string m_str; int m_iValue; };
   const case_t casea[] = { { "abc", 0 }, { "", 0 }, { "7.9", 7 }, { "3+4", 7 }, { "2*8", 16 }, { "-7.9", -7 }, { "1e30", INT_MAX }, { "-1e30", INT_MIN }, { "(((1)))", 1 }, { strLong, 0 },
      { strAtTheBound, 1 }, { strPastTheBound, 0 }, { "1,500", 0 }, { "2,5", 0 }, { "pow(2,5)", 32 } };
   for (auto & c : casea)
   {
      fixture.m_pintbox->m_strValue = c.m_str.c_str();
      EXPECT_EQ(fixture.m_pintbox->value(), c.m_iValue) << c.m_str;
   }
}


TEST(NanouiIntBox, ATypedNumberIsClampedBeforeTheCallbackAndNonsenseIsRefused)
{
   int_box_fixture fixture;
   std::vector < int > iaTyped;
   fixture.m_pintbox->m_iMaximum = 255;
   fixture.m_pintbox->set_callback(::function_of < void(int) >([&iaTyped](int i) { iaTyped.push_back(i); }));
   fixture.type(fixture.m_pintbox.get(), "300");
   EXPECT_STREQ(fixture.m_pintbox->m_strValue.c_str(), "255");
   fixture.type(fixture.m_pintbox.get(), "2*8");
   fixture.type(fixture.m_pintbox.get(), "abc");
   fixture.type(fixture.m_pintbox.get(), "1,500");
   EXPECT_STREQ(fixture.m_pintbox->m_strValue.c_str(), "16") << "the previous value stays";
   EXPECT_STREQ(fixture.m_pintbox->m_strEdit.c_str(), "16");
   EXPECT_EQ(iaTyped, (std::vector < int >{ 255, 16 }));
}


TEST(NanouiNumericBox, TheWheelStepsAnUnfocusedSpinnableBox)
{
   for (bool bFloat : { false, true })
   {
      int_box_fixture fixture;
      std::vector < double > daCommitted;
      ::nanoui::TextBox * pbox = fixture.m_pintbox.get();
      ::pointer < ::nanoui::FloatBox < float > > pfloatbox;
      if (bFloat)
      {
         pfloatbox = ::pointer < ::nanoui::FloatBox < float > >::adopt(new ::nanoui::FloatBox < float >(fixture.m_pscreen.get(), 0.f));
         pfloatbox->m_size = { 70, 25 };
         pfloatbox->m_fStep = 0.5f;
         pfloatbox->set_callback(::function_of < void(float) >([&daCommitted](float f) { daCommitted.push_back(f); }));
         pbox = pfloatbox.get();
      }
      else
      {
         fixture.m_pintbox->m_iStep = 2;
         fixture.m_pintbox->set_callback(::function_of < void(int) >([&daCommitted](int i) { daCommitted.push_back(i); }));
      }
      const double dStep = bFloat ? 0.5 : 2.0;
      EXPECT_FALSE(pbox->scroll_event({ 30, 5 }, { 0.f, 1.f })) << "not spinnable; float " << bFloat;
      pbox->m_bSpinnable = true;
      EXPECT_TRUE(pbox->scroll_event({ 30, 5 }, { 0.f, 1.f }));
      EXPECT_TRUE(pbox->scroll_event({ 30, 5 }, { 0.f, 1.f }));
      EXPECT_TRUE(pbox->scroll_event({ 30, 5 }, { 0.f, -1.f }));
      EXPECT_TRUE(pbox->scroll_event({ 30, 5 }, { 0.f, 0.f })) << "no delta steps down; float " << bFloat;
      EXPECT_EQ(daCommitted, (std::vector < double >{ dStep, 2 * dStep, dStep, 0 })) << "float " << bFloat;
      pbox->m_bEditable = true;
      pbox->request_focus();
      EXPECT_FALSE(pbox->scroll_event({ 30, 5 }, { 0.f, 1.f })) << "focused; float " << bFloat;
      EXPECT_EQ(daCommitted.size(), 4u) << "float " << bFloat;
   }
}


TEST(NanouiIntBox, ADragStepsOncePerTenUnitsTowardZero)
{
   struct case_t { int m_iX; int m_iValue; bool m_bEditing; };
   // A focused box being edited takes the motion itself, as a text selection.
   for (auto c : { case_t{ 20 + 25, 12, false }, case_t{ 20 - 9, 10, false }, case_t{ 20 - 10, 9, false }, case_t{ 20 - 29, 8, false }, case_t{ 20 + 25, 10, true } })
   {
      int_box_fixture fixture;
      fixture.m_pintbox->m_bSpinnable = true;
      fixture.m_pintbox->m_bEditable = true;
      fixture.m_pintbox->set_value(10);
      std::vector < int > iaCommitted;
      fixture.m_pintbox->set_callback(::function_of < void(int) >([&iaCommitted](int i) { iaCommitted.push_back(i); }));
      if (c.m_bEditing)
      {
         fixture.m_pintbox->request_focus();
         EXPECT_TRUE(fixture.m_pintbox->mouse_button_event({ 20, 5 }, ::nanoui::e_mouse_button_left, true, false, 0));
         EXPECT_TRUE(fixture.m_pintbox->mouse_motion_event({ c.m_iX, 5 }, {}, true, 1LL << 49));
         EXPECT_EQ(fixture.m_pintbox->value(), c.m_iValue);
         EXPECT_TRUE(iaCommitted.empty());
         continue;
      }
      // A right press: the box takes it without the focus.
      EXPECT_TRUE(fixture.m_pintbox->mouse_button_event({ 20, 5 }, ::nanoui::e_mouse_button_right, true, false, 0));
      EXPECT_EQ(fixture.m_pintbox->m_iValueAtPress, 10);
      EXPECT_FALSE(fixture.m_pintbox->mouse_motion_event({ c.m_iX, 5 }, {}, true, 0)) << "without the right-button bit";
      EXPECT_TRUE(fixture.m_pintbox->mouse_motion_event({ c.m_iX, 5 }, {}, true, 1LL << 49));
      EXPECT_EQ(fixture.m_pintbox->value(), c.m_iValue) << c.m_iX;
      EXPECT_EQ(iaCommitted, (std::vector < int >{ c.m_iValue })) << "each drag movement is committed; " << c.m_iX;
   }
}


TEST(NanouiIntBox, AHeldArrowRepeatsFasterAndStopsAtTheMaximum)
{
   int_box_fixture fixture;
   fixture.m_pintbox->m_bSpinnable = true;
   fixture.m_pintbox->m_iMaximum = 100;
   fixture.m_pintbox->mouse_button_event({ 5, 3 }, ::nanoui::e_mouse_button_left, true, false, 0);
   EXPECT_EQ(fixture.m_pintbox->value(), 1);
   fixture.m_phost->advance_to(600);
   EXPECT_EQ(fixture.m_pintbox->value(), 1) << "the first stage only waits";
   fixture.m_phost->advance_to(799);
   EXPECT_EQ(fixture.m_pintbox->value(), 1);
   for (int i = 0; i < 6; i++)
   {
      fixture.m_phost->advance_to(800 + 200 * i);
      EXPECT_EQ(fixture.m_pintbox->value(), 2 + i) << "at " << 800 + 200 * i;
   }
   fixture.m_phost->advance_to(1800 + 50);
   EXPECT_EQ(fixture.m_pintbox->value(), 8);
   fixture.m_phost->advance_to(1800 + 50 * 93);
   EXPECT_EQ(fixture.m_pintbox->value(), 100);
   fixture.m_phost->advance_to(1800 + 50 * 200);
   EXPECT_EQ(fixture.m_pintbox->value(), 100);
   EXPECT_TRUE(fixture.m_phost->m_scheduleda.empty()) << "the bound ends the repeat";
}


TEST(NanouiIntBox, AHeldArrowNearTheBoundStepsAtOnceThenSlowlyUpToIt)
{
   int_box_fixture fixture;
   fixture.m_pintbox->m_bSpinnable = true;
   fixture.m_pintbox->m_iMaximum = 255;
   fixture.m_pintbox->set_value(250);
   fixture.m_pintbox->mouse_button_event({ 5, 3 }, ::nanoui::e_mouse_button_left, true, false, 0);
   EXPECT_EQ(fixture.m_pintbox->value(), 251);
   fixture.m_phost->advance_to(600);
   EXPECT_EQ(fixture.m_pintbox->value(), 251);
   for (int i = 0; i < 4; i++)
   {
      fixture.m_phost->advance_to(800 + 200 * i);
      EXPECT_EQ(fixture.m_pintbox->value(), 252 + i) << "at " << 800 + 200 * i;
   }
   EXPECT_FALSE(fixture.m_phost->m_scheduleda.empty());
   fixture.m_phost->advance_to(1600);
   EXPECT_EQ(fixture.m_pintbox->value(), 255);
   EXPECT_TRUE(fixture.m_phost->m_scheduleda.empty()) << "the tick past the bound stops";
}


TEST(NanouiIntBox, ABoxMovedToAnotherScreenRepeatsOnThatScreensHost)
{
   int_box_fixture fixtureFirst;
   int_box_fixture fixtureSecond;
   ::pointer < ::nanoui::IntBox < int > > pbox = fixtureFirst.m_pintbox;
   pbox->m_bSpinnable = true;
   pbox->mouse_button_event({ 5, 3 }, ::nanoui::e_mouse_button_left, true, false, 0);
   EXPECT_FALSE(fixtureFirst.m_phost->m_scheduleda.empty());
   fixtureFirst.m_pscreen->remove_child(pbox.get());
   EXPECT_TRUE(fixtureFirst.m_phost->m_scheduleda.empty());
   fixtureSecond.m_pscreen->add_child(fixtureSecond.m_pscreen->m_children.get_count(), pbox.get());
   pbox->mouse_button_event({ 5, 3 }, ::nanoui::e_mouse_button_left, true, false, 0);
   EXPECT_TRUE(fixtureFirst.m_phost->m_scheduleda.empty()) << "the screen it left";
   EXPECT_EQ(fixtureSecond.m_phost->m_scheduleda.size(), 1u);
   fixtureSecond.m_pscreen->remove_child(pbox.get());
   // Off every screen: one step, and no host to repeat on.
   pbox->mouse_button_event({ 5, 3 }, ::nanoui::e_mouse_button_left, true, false, 0);
   EXPECT_EQ(pbox->value(), 3);
   EXPECT_TRUE(fixtureSecond.m_phost->m_scheduleda.empty());
}


TEST(NanouiIntBox, AReleaseStopsTheRepeat)
{
   for (bool bOverTheArrows : { true, false })
   {
      int_box_fixture fixture;
      fixture.m_pintbox->m_bSpinnable = true;
      fixture.m_pintbox->mouse_button_event({ 5, 20 }, ::nanoui::e_mouse_button_left, true, false, 0);
      EXPECT_EQ(fixture.m_pintbox->value(), -1);
      fixture.m_phost->advance_to(1000);
      EXPECT_EQ(fixture.m_pintbox->value(), -3);
      fixture.m_pintbox->mouse_button_event(bOverTheArrows ? ::point_type < int >{ 5, 20 } : ::point_type < int >{ 40, 20 }, ::nanoui::e_mouse_button_left, false, false, 0);
      EXPECT_EQ(fixture.m_phost->m_scheduleda.empty(), bOverTheArrows);
      fixture.m_phost->advance_to(5000);
      EXPECT_EQ(fixture.m_pintbox->value(), -3);
      EXPECT_TRUE(fixture.m_phost->m_scheduleda.empty());
   }
}


TEST(NanouiIntBox, DisposingTheBoxCancelsItsRepeatOnTheRealSchedule)
{
   box_fixture < ::user::interaction > fixture;
   fixture.m_pintbox->m_bSpinnable = true;
   fixture.m_pintbox->mouse_button_event({ 5, 3 }, ::nanoui::e_mouse_button_left, true, false, 0);
   const auto strKey = fixture.m_pintbox->repeat_key(1, 1);
   EXPECT_TRUE(fixture.m_phost->m_pprocedureschedule->is_scheduled(strKey));
   ::pointer < ::nanoui::IntBox < int > > pbox = fixture.m_pintbox;
   fixture.m_pscreen->remove_child(pbox.get());
   fixture.m_pintbox.release();
   EXPECT_FALSE(fixture.m_phost->m_pprocedureschedule->is_scheduled(strKey));
   pbox.release();
   ::task_sleep(::veru::time(0, 700'000'000));
}


TEST(NanouiFloatBox, ValuesArePrintedWithTheFormatAndClamped)
{
   int_box_fixture fixture;
   auto pbox = ::pointer < ::nanoui::FloatBox < float > >::adopt(new ::nanoui::FloatBox < float >(fixture.m_pscreen.get(), 0.1f));
   EXPECT_STREQ(pbox->m_strValue.c_str(), "0.1");
   // Each row sets the bounds, then the value, on the box as the row before left it.
   struct case_t { float m_fMinimum; float m_fMaximum; float m_fSet; const char * m_pszShown; };
   const case_t casea[] = {
      { -FLT_MAX, FLT_MAX, 123456.f, "1.235e+05" }, { -FLT_MAX, FLT_MAX, 1e39f, "3.403e+38" }, { -FLT_MAX, FLT_MAX, -2.5f, "-2.5" },
      // Not a number: the box keeps the number it shows, within the bounds.
      { 5.f, 10.f, 7.f, "7" }, { 5.f, 10.f, NAN, "7" }, { 8.f, 10.f, NAN, "8" }, { -FLT_MAX, FLT_MAX, NAN, "8" },
      // Exactly the tolerance above the maximum is not above it.
      { -FLT_MAX, 0.f, 0x1p-52f, "2.22e-16" }, { -FLT_MAX, FLT_MAX, 1.f, "1" },
   };
   for (auto & c : casea)
   {
      pbox->m_fMinimum = c.m_fMinimum;
      pbox->m_fMaximum = c.m_fMaximum;
      pbox->set_value(c.m_fSet);
      EXPECT_STREQ(pbox->m_strValue.c_str(), c.m_pszShown) << c.m_fSet << " within " << c.m_fMinimum << " … " << c.m_fMaximum;
   }
   pbox->set_value(1e39f);
   EXPECT_EQ(pbox->value(), FLT_MAX);
   struct read_t { const char * m_psz; float m_f; };
   for (auto c : { read_t{ "2.5kg", 2.5f }, read_t{ "1E5", 1e5f }, read_t{ ".5", 0.5f }, read_t{ "+3", 3.f }, read_t{ "abc", 0.f }, read_t{ "inf", 0.f }, read_t{ "", 0.f } })
   {
      pbox->m_strValue = c.m_psz;
      EXPECT_FLOAT_EQ(pbox->value(), c.m_f) << c.m_psz;
   }
}


TEST(NanouiFloatBox, TheTypedCallbackHearsTheClampedNumber)
{
   int_box_fixture fixture;
   auto pbox = ::pointer < ::nanoui::FloatBox < float > >::adopt(new ::nanoui::FloatBox < float >(fixture.m_pscreen.get(), 0.f));
   pbox->m_fMaximum = 10.f;
   std::vector < float > faTyped;
   pbox->set_callback(::function_of < void(float) >([&faTyped](float f) { faTyped.push_back(f); }));
   fixture.type(pbox.get(), "25");
   EXPECT_STREQ(pbox->m_strValue.c_str(), "10");
   EXPECT_EQ(faTyped, (std::vector < float >{ 10.f }));

   pbox->m_bSpinnable = true;
   pbox->m_bEditable = false;
   EXPECT_TRUE(pbox->mouse_button_event({ 5, 20 }, ::nanoui::e_mouse_button_left, true, false, 0));
   EXPECT_FLOAT_EQ(pbox->value(), 9.9f);
   pbox->m_bEditable = true;
   pbox->request_focus();
   pbox->mouse_button_event({ 5, 20 }, ::nanoui::e_mouse_button_left, true, false, 0);
   EXPECT_FLOAT_EQ(pbox->value(), 9.9f) << "a focused box is edited, not stepped";
   EXPECT_EQ(faTyped, (std::vector < float >{ 10.f, 9.9f }));
   // Every digit typed, not the four the box shows.
   fixture.type(pbox.get(), "9.87654");
   EXPECT_STREQ(pbox->m_strValue.c_str(), "9.877");
   EXPECT_EQ(faTyped, (std::vector < float >{ 10.f, 9.9f, 9.87654f }));
   // A number with a separator in it is refused: its leading part is not what was meant.
   for (auto psz : { "1,5", "1 500", "2.5e3,1" })
   {
      fixture.type(pbox.get(), psz);
      EXPECT_STREQ(pbox->m_strValue.c_str(), "9.877") << psz;
   }
   fixture.type(pbox.get(), "2.5kg");
   EXPECT_EQ(faTyped, (std::vector < float >{ 10.f, 9.9f, 9.87654f, 2.5f })) << "a unit typed after the number is no number";
}


TEST(NanouiFloatBox, ADragStepsFromTheValueAtAPressStillHeld)
{
   enum enum_press { e_press_none, e_press_held, e_press_released, e_press_editing };
   struct case_t { enum_press m_epress; int m_iX; float m_fValue; bool m_bHandled; };
   const case_t casea[] = {
      { e_press_none, 45, 1.f, false }, { e_press_held, 45, 1.2f, true }, { e_press_held, 20 - 29, 0.8f, true }, { e_press_released, 45, 1.f, false },
      // A focused box being edited takes the motion itself.
      { e_press_editing, 45, 1.f, true },
   };
   for (auto & c : casea)
   {
      int_box_fixture fixture;
      auto pbox = ::pointer < ::nanoui::FloatBox < float > >::adopt(new ::nanoui::FloatBox < float >(fixture.m_pscreen.get(), 1.f));
      pbox->m_size = { 70, 25 };
      pbox->m_bSpinnable = true;
      pbox->m_bEditable = c.m_epress == e_press_editing;
      std::vector < float > faCommitted;
      pbox->set_callback(::function_of < void(float) >([&faCommitted](float f) { faCommitted.push_back(f); }));
      if (c.m_epress == e_press_editing)
      {
         pbox->request_focus();
      }
      if (c.m_epress != e_press_none)
      {
         EXPECT_TRUE(pbox->mouse_button_event({ 20, 5 }, c.m_epress == e_press_editing ? ::nanoui::e_mouse_button_left : ::nanoui::e_mouse_button_right, true, false, 0));
      }
      if (c.m_epress == e_press_released)
      {
         pbox->mouse_button_event({ 20, 5 }, ::nanoui::e_mouse_button_right, false, false, 0);
      }
      EXPECT_EQ(pbox->mouse_motion_event({ c.m_iX, 5 }, {}, true, 1LL << 49), c.m_bHandled) << c.m_epress << " to " << c.m_iX;
      EXPECT_FLOAT_EQ(pbox->value(), c.m_fValue) << c.m_epress << " to " << c.m_iX;
      EXPECT_EQ(faCommitted, c.m_fValue != 1.f ? std::vector < float >{ c.m_fValue } : std::vector < float >{}) << "a step is committed; " << c.m_epress << " to " << c.m_iX;
   }
}


TEST(NanouiFloatBox, TheMaximumToleratesAnEpsilonAndTypedTextNeedsADigit)
{
   int_box_fixture fixture;
   auto pbox = ::pointer < ::nanoui::FloatBox < float > >::adopt(new ::nanoui::FloatBox < float >(fixture.m_pscreen.get(), 0.f));
   pbox->m_fMaximum = 0.f;
   pbox->set_value(1e-20f);
   EXPECT_FLOAT_EQ(pbox->value(), 1e-20f);
   pbox->m_fMaximum = 10.f;
   pbox->set_value(10.5f);
   EXPECT_FLOAT_EQ(pbox->value(), 10.f);
   pbox->m_fMaximum = FLT_MAX;
   struct case_t { const char * m_psz; float m_f; };
   for (auto c : { case_t{ "1e3", 1000.f }, case_t{ "1_3", 1.f }, case_t{ "x1", 0.f } })
   {
      fixture.type(pbox.get(), c.m_psz);
      EXPECT_FLOAT_EQ(pbox->value(), c.m_f) << c.m_psz;
   }
}


TEST(NanouiNumericBox, TypedTextReadsAsTheNumberItNamesWithinTheBounds)
{
   struct case_t { const char * m_psz; int m_iRead; float m_fRead; float m_fMaximum; };
   const case_t casea[] = {
      { " 99", 99, 99.f, FLT_MAX }, { "\t2.5", 2, 2.5f, FLT_MAX }, { "1e39", INT_MAX, FLT_MAX, FLT_MAX },
      { "1e999", INT_MAX, FLT_MAX, FLT_MAX }, { "-1e999", INT_MIN, -FLT_MAX, FLT_MAX }, { "1e999", INT_MAX, 360.f, 360.f },
      { "1e-999", 0, 0.f, FLT_MAX }, { "0.000001e-999", 0, 0.f, FLT_MAX }, { "1000e306", INT_MAX, FLT_MAX, FLT_MAX },
   };
   for (auto & c : casea)
   {
      int_box_fixture fixture;
      std::vector < int > iaTyped;
      fixture.m_pintbox->set_callback(::function_of < void(int) >([&iaTyped](int i) { iaTyped.push_back(i); }));
      fixture.type(fixture.m_pintbox.get(), c.m_psz);
      EXPECT_EQ(iaTyped, (std::vector < int >{ c.m_iRead })) << c.m_psz;
      auto pfloatbox = ::pointer < ::nanoui::FloatBox < float > >::adopt(new ::nanoui::FloatBox < float >(fixture.m_pscreen.get(), 7.f));
      pfloatbox->m_fMaximum = c.m_fMaximum;
      std::vector < float > faTyped;
      pfloatbox->set_callback(::function_of < void(float) >([&faTyped](float f) { faTyped.push_back(f); }));
      fixture.type(pfloatbox.get(), c.m_psz);
      EXPECT_EQ(faTyped, (std::vector < float >{ c.m_fRead })) << c.m_psz;
      EXPECT_EQ(pfloatbox->value(), c.m_fRead) << c.m_psz;
   }
}


TEST(NanouiIntBox, StepsPastTheEndsStopThereInsteadOfWrapping)
{
   enum enum_way { e_way_wheel, e_way_arrow, e_way_drag };
   struct case_t { enum_way m_eway; int m_iDirection; int m_iStart; int m_iStep; int m_iMinimum; int m_iMaximum; int m_iStepped; };
   const case_t casea[] = {
      { e_way_wheel, 1, INT_MAX, 1, INT_MIN, INT_MAX, INT_MAX }, { e_way_wheel, -1, INT_MIN, 1, INT_MIN, INT_MAX, INT_MIN },
      { e_way_arrow, 1, INT_MAX, 1, INT_MIN, INT_MAX, INT_MAX }, { e_way_arrow, -1, INT_MIN, 1, INT_MIN, INT_MAX, INT_MIN },
      { e_way_drag, 1, INT_MAX - 1, 1, INT_MIN, INT_MAX, INT_MAX }, { e_way_drag, -1, INT_MIN + 1, 1, INT_MIN, INT_MAX, INT_MIN },
      { e_way_drag, 1, 2, INT_MAX, INT_MIN, INT_MAX, INT_MAX }, { e_way_wheel, 1, 5, 1'000'000'000, -10, 10, 10 },
      { e_way_drag, -1, -5, 1'000'000'000, -10, 10, -10 }, { e_way_wheel, 1, 5, 2, -10, 10, 7 },
   };
   for (auto & c : casea)
   {
      int_box_fixture fixture;
      auto pbox = fixture.m_pintbox;
      pbox->m_bSpinnable = true;
      pbox->m_bEditable = true;
      pbox->m_iStep = c.m_iStep;
      pbox->m_iMinimum = c.m_iMinimum;
      pbox->m_iMaximum = c.m_iMaximum;
      pbox->set_value(c.m_iStart);
      if (c.m_eway == e_way_wheel)
      {
         EXPECT_TRUE(pbox->scroll_event({ 30, 5 }, { 0.f, (float) c.m_iDirection }));
      }
      else if (c.m_eway == e_way_arrow)
      {
         const ::point_type < int > pointArrow{ 5, c.m_iDirection > 0 ? 3 : 20 };
         EXPECT_TRUE(pbox->mouse_button_event(pointArrow, ::nanoui::e_mouse_button_left, true, false, 0));
         pbox->mouse_button_event(pointArrow, ::nanoui::e_mouse_button_left, false, false, 0);
      }
      else
      {
         EXPECT_TRUE(pbox->mouse_button_event({ 20, 5 }, ::nanoui::e_mouse_button_right, true, false, 0));
         EXPECT_TRUE(pbox->mouse_motion_event({ 20 + 25 * c.m_iDirection, 5 }, {}, true, 1LL << 49));
      }
      EXPECT_EQ(pbox->value(), c.m_iStepped) << "way " << c.m_eway << " from " << c.m_iStart << " by " << c.m_iDirection << " x " << c.m_iStep;
   }
}


TEST(NanouiIntBox, AnArrowPressedOnTheFocusedBoxStaysWhenTheFocusLeaves)
{
   for (int iDirection : { 1, -1 })
   {
      int_box_fixture fixture;
      auto pbox = fixture.m_pintbox;
      pbox->m_bSpinnable = true;
      pbox->m_bEditable = true;
      pbox->set_value(7);
      std::vector < int > iaHeard;
      pbox->set_callback(::function_of < void(int) >([&](int i) { iaHeard.push_back(i); }));
      pbox->request_focus();
      const ::point_type < int > pointArrow{ 5, iDirection > 0 ? 3 : 20 };
      EXPECT_TRUE(pbox->mouse_button_event(pointArrow, ::nanoui::e_mouse_button_left, true, false, 0));
      pbox->mouse_button_event(pointArrow, ::nanoui::e_mouse_button_left, false, false, 0);
      EXPECT_EQ(std::string(pbox->m_strEdit.c_str()), std::to_string(7 + iDirection)) << "the box shows the step";
      pbox->release_focus();
      EXPECT_EQ(pbox->value(), 7 + iDirection);
      EXPECT_EQ(iaHeard, std::vector < int >{ 7 + iDirection }) << "the step is heard once and never undone";
   }
}
