#include "../file/temporary_folder.h"
#include "../windowing/recording_windowing.h"

#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/function/callable_procedure.h"
#include "veru/innate_ui/button.h"
#include "veru/innate_ui/dialog.h"
#include "veru/innate_ui/icon.h"
#include "veru/innate_ui/innate_ui.h"
#include "veru/innate_ui/still.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/windowing/windowing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>


namespace
{


   // Records what the base operations hand on.
   class innate_test_window :
      public ::innate_ui::dialog
   {
   public:


      std::vector < std::string > m_straCall;
      ::size_i32 m_size;


      void show() override { m_straCall.push_back("show"); }
      void set_size(const ::size_i32 & size) override { m_straCall.push_back("set_size"); m_size = size; }


   };


   class innate_test_icon :
      public ::innate_ui::icon
   {
   public:


      int m_iNativeIcons = 0;
      long long m_iSizeAtNativeIcon = -1;


      void create_native_icon() override
      {

         m_iNativeIcons++;

         m_iSizeAtNativeIcon = m_memory.size();

      }


   };


   class innate_test_not_an_icon :
      public ::object
   {
   };


   class InnateUi :
      public ::testing::Test
   {
   public:


      ::pointer < ::platform::system > m_psystem;
      ::pointer < ::platform::application > m_papplication;


      void SetUp() override
      {

         m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

         m_psystem->m_pfactoryProcess->add_factory_item < ::windowing_test::recording_windowing, ::veru::windowing::windowing >();

         m_psystem->register_portable_context_services();

         m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

         m_psystem->innate_ui()->m_pcontext = m_papplication.m_p;

      }


      void TearDown() override
      {

         m_psystem->innate_ui()->m_pcontext = nullptr;

         m_papplication.release();

         m_psystem.release();

      }


      ::windowing_test::recording_windowing * windowing()
      {

         return dynamic_cast < ::windowing_test::recording_windowing * >(m_psystem->veru_windowing());

      }


   };


} // namespace


TEST_F(InnateUi, SystemMakesOneDepartmentThatKeepsAddedWindows)
{

   auto pinnateui = m_psystem->innate_ui();

   ASSERT_NE(nullptr, pinnateui);

   EXPECT_EQ(pinnateui, m_psystem->innate_ui());

   EXPECT_EQ(pinnateui, ::innate_ui::system_innate_ui());

   auto pwindow = ::pointer < innate_test_window >::adopt(new innate_test_window());

   pinnateui->add_window(pwindow);

   ASSERT_EQ(1, pinnateui->m_windowa.get_count());

   EXPECT_EQ(pwindow.m_p, pinnateui->m_windowa[0].m_p);

   EXPECT_EQ(2, pwindow->m_countReference);

   pinnateui->erase_window(pwindow);

   EXPECT_EQ(0, pinnateui->m_windowa.get_count());

   EXPECT_EQ(1, pwindow->m_countReference);

}


TEST_F(InnateUi, WindowWorkGoesToTheWindowingBySendOrPost)
{

   auto pwindow = ::pointer < innate_test_window >::adopt(new innate_test_window());

   std::vector < std::string > straRun;

   pwindow->call_by_kind(::e_call_kind_post_to_self, ::procedure_of([&straRun]() { straRun.push_back("sent"); }));

   pwindow->call_by_kind(::e_call_kind_post_to_self_b, ::procedure_of([&straRun]() { straRun.push_back("posted"); }));

   // The department hands its own work on the same way.
   auto pinnateui = ::innate_ui::system_innate_ui();

   pinnateui->call_by_kind(::e_call_kind_post_to_self, ::procedure_of([&straRun]() { straRun.push_back("department sent"); }));

   pinnateui->call_by_kind(::e_call_kind_post_to_self_b, ::procedure_of([&straRun]() { straRun.push_back("department posted"); }));

   EXPECT_EQ((std::vector < std::string >{ "sent", "posted", "department sent", "department posted" }), straRun);

   EXPECT_EQ((std::vector < std::string >{ "send", "post", "send", "post" }), windowing()->m_straCall);

}


TEST_F(InnateUi, BaseShowFrontShowsAndClientSizeIsTheSize)
{

   auto pwindow = ::pointer < innate_test_window >::adopt(new innate_test_window());

   pwindow->show_front(nullptr);

   pwindow->adjust_for_client_size({ 520, 215 });

   EXPECT_EQ((std::vector < std::string >{ "show", "set_size" }), pwindow->m_straCall);

   EXPECT_EQ((::size_i32{ 520, 215 }), pwindow->m_size);

}


TEST_F(InnateUi, ButtonRunsItsClickProcedureOnEveryClick)
{

   auto pbutton = ::pointer < ::innate_ui::button >::adopt(new ::innate_ui::button());

   pbutton->on_click();

   EXPECT_THROW(pbutton->set_click_procedure({}), ::exception);

   int iClicks = 0;

   pbutton->set_click_procedure(::procedure_of([&iClicks]() { iClicks++; }));

   pbutton->on_click();

   pbutton->on_click();

   EXPECT_EQ(2, iClicks);

}


TEST_F(InnateUi, CreateIconLoadsTheFileAtTheSize)
{

   temporary_folder folder("innate_ui_test_");

   folder.write("icon.ico", std::string("\0\0\1\0icon", 8));

   m_psystem->m_pfactoryProcess->add_factory_item < innate_test_icon, ::innate_ui::icon >();

   auto picon = m_psystem->innate_ui()->create_icon(folder.path("icon.ico"), { 48, 32 });

   auto picontest = dynamic_cast < innate_test_icon * >(picon.m_p);

   ASSERT_NE(nullptr, picontest);

   EXPECT_EQ(1, picontest->m_iNativeIcons);

   EXPECT_EQ(8, picontest->m_iSizeAtNativeIcon);

   EXPECT_EQ(0, std::memcmp(picon->m_memory.data(), "\0\0\1\0icon", 8));

   EXPECT_EQ((::size_i32{ 48, 32 }), picon->m_size);

   auto piconMissing = m_psystem->innate_ui()->create_icon(folder.path("missing.ico"), { 16, 16 });

   EXPECT_EQ(0, piconMissing->m_memory.size());

   EXPECT_EQ((::size_i32{ 16, 16 }), piconMissing->m_size);

}


TEST_F(InnateUi, CreateIconRefusesWithoutAnIconImplementation)
{

   EXPECT_THROW(m_psystem->innate_ui()->create_icon("icon.ico", { 16, 16 }), ::exception) << "no factory item";

   m_psystem->m_pfactoryProcess->get_factory_item(::factory::key_of < ::innate_ui::icon >()) =
      ::factory::factory::item_pointer::adopt(new ::factory::factory_item < innate_test_not_an_icon, ::object >());

   EXPECT_THROW(m_psystem->innate_ui()->create_icon("icon.ico", { 16, 16 }), ::exception) << "not an icon";

}


TEST_F(InnateUi, IconWithoutContextCannotLoad)
{

   auto picon = ::pointer < innate_test_icon >::adopt(new innate_test_icon());

   EXPECT_THROW(picon->load_icon("icon.ico", { 16, 16 }), ::exception);

   EXPECT_EQ(0, picon->m_iNativeIcons);

}
