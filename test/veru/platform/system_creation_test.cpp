#include "../trace/trace_target_scope.h"
#include "../windowing/recording_windowing.h"

#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/path_system.h"
#include "veru/nano/graphics/graphics.h"
#include "veru/nano/nano.h"
#include "veru/platform/application.h"
#include "veru/platform/session.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   // Supplies the toolkit's windowing component as if it were built in: a factory that makes
   // the recording windowing.
   class toolkit_supplying_system :
      public ::platform::system
   {
   public:


      ::pointer < ::factory::factory > m_pfactoryToolkit = ::pointer < ::factory::factory >::adopt(new ::factory::factory());
      int m_iToolkitAsked = 0;


      toolkit_supplying_system()
      {

         m_pfactoryToolkit->add_factory_item < ::windowing_test::recording_windowing, ::veru::windowing::windowing >();

      }


      ::pointer < ::factory::factory > & component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation) override
      {

         if (::string(scopedstrComponent) == "veru_windowing" && ::string(scopedstrImplementation) == "win32")
         {

            m_iToolkitAsked++;

            return m_pfactoryToolkit;

         }

         return ::platform::system::component_factory(scopedstrComponent, scopedstrImplementation);

      }


   };


   // Counts its initialisations and sees whether its services were linked by then.
   template < typename SERVICE >
   class counted_service :
      public SERVICE
   {
   public:


      int m_iInitialized = 0;
      bool m_bLinkedWhenInitialized = false;


      void initialize(::particle * pparticleOwner) override
      {

         m_iInitialized++;

         m_bLinkedWhenInitialized = is_linked();

         SERVICE::initialize(pparticleOwner);

      }


      bool is_linked() const;


   };


   template <>
   bool counted_service < ::directory_system >::is_linked() const { return m_ppathsystem != nullptr; }

   template <>
   bool counted_service < ::file_system >::is_linked() const { return m_pdirectorysystem != nullptr && m_ppathsystem != nullptr; }

   template <>
   bool counted_service < ::path_system >::is_linked() const { return m_pdirectorysystem != nullptr && m_pfilesystem != nullptr; }


   // Registered under the session's key, it makes something else.
   class not_a_session :
      public ::particle
   {
   };


   class not_a_session_item :
      public ::factory::factory_item_interface
   {
   public:


      ::pointer < ::particle > __call__create_particle() override
      {

         return ::pointer < ::particle >::adopt(new not_a_session());

      }


   };


   std::string session_failure_text(::platform::system * psystem)
   {

      try
      {

         psystem->create_session(0);

      }
      catch (const ::exception & exception)
      {

         return exception.m_strMessage.c_str();

      }

      return "no failure";

   }


} // namespace


TEST(SystemWindowing, TheWindowingIsMadeFromTheToolkitComponentLoadedFirst)
{

   auto psystem = ::pointer < toolkit_supplying_system >::adopt(new toolkit_supplying_system());

   psystem->m_pfactoryProcess->add_factory_item < ::nano::graphics::graphics, ::nano::graphics::graphics >();

   auto pwindowing = psystem->veru_windowing();

   EXPECT_NE(dynamic_cast < ::windowing_test::recording_windowing * >(pwindowing), nullptr) << "made by the merged component";

   EXPECT_TRUE(psystem->m_bVeruWindowingLoaded);

   EXPECT_TRUE(psystem->nano()->m_pgraphics) << "the nano graphics came first";

   EXPECT_EQ(psystem->veru_windowing(), pwindowing);

   EXPECT_EQ(psystem->m_iToolkitAsked, 1);

   psystem->m_pwindowing.release();

}


TEST(SystemWindowing, WithoutTheNanoGraphicsTheWindowingIsStillMadeAndTheFailureTraced)
{

   auto psystem = ::pointer < toolkit_supplying_system >::adopt(new toolkit_supplying_system());

   ::trace_test::trace_target_scope scope;

   // The once-flag is set first: a failure that escaped would leave the toolkit unmerged for good.
   EXPECT_NO_THROW(psystem->defer_load_veru_windowing());

   EXPECT_EQ(psystem->m_iToolkitAsked, 1);

   EXPECT_EQ(scope.m_plogger->count_with("no nano graphics"), 1) << scope.m_plogger->m_straText.size();

   EXPECT_FALSE(psystem->nano()->m_pgraphics);

   EXPECT_NE(dynamic_cast < ::windowing_test::recording_windowing * >(psystem->veru_windowing()), nullptr);

   psystem->m_pwindowing.release();

}


TEST(SystemCreation, FileServicesAreInitialisedOnceAfterTheyAreLinked)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pfactoryProcess->add_factory_item < counted_service < ::directory_system >, ::directory_system >();

   psystem->m_pfactoryProcess->add_factory_item < counted_service < ::file_system >, ::file_system >();

   psystem->m_pfactoryProcess->add_factory_item < counted_service < ::path_system >, ::path_system >();

   psystem->create_file_services();

   auto pdirectorysystem = dynamic_cast < counted_service < ::directory_system > * >(psystem->m_pdirectorysystem.m_p);

   auto pfilesystem = dynamic_cast < counted_service < ::file_system > * >(psystem->m_pfilesystem.m_p);

   auto ppathsystem = dynamic_cast < counted_service < ::path_system > * >(psystem->m_ppathsystem.m_p);

   ASSERT_TRUE(pdirectorysystem && pfilesystem && ppathsystem);

   EXPECT_EQ(pdirectorysystem->m_iInitialized, 1);
   EXPECT_EQ(pfilesystem->m_iInitialized, 1);
   EXPECT_EQ(ppathsystem->m_iInitialized, 1);

   EXPECT_TRUE(pdirectorysystem->m_bLinkedWhenInitialized);
   EXPECT_TRUE(pfilesystem->m_bLinkedWhenInitialized);
   EXPECT_TRUE(ppathsystem->m_bLinkedWhenInitialized);

}


TEST(SystemCreation, WithoutAPlatformComponentThePortableFileServicesAreRegisteredAndMade)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->create_file_services();

   ASSERT_TRUE(psystem->m_pdirectorysystem && psystem->m_pfilesystem && psystem->m_ppathsystem);

   EXPECT_TRUE(psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::directory_system >()));
   EXPECT_TRUE(psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::file_system >()));
   EXPECT_TRUE(psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::path_system >()));

}


TEST(SystemCreation, TheSessionIsMadeByTheSystemsFormWithItsTexts)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto strKey = std::string(::factory::key_of < ::platform::session >().as_string().c_str());

   EXPECT_EQ(session_failure_text(psystem), "matter::__øconstruct has failed to find factory_item for type \"" + strKey + "\"");

   psystem->m_pfactoryProcess->get_factory_item(::factory::key_of < ::platform::session >()) = ::pointer < ::factory::factory_item_interface >::adopt(new not_a_session_item());

   auto strText = session_failure_text(psystem);

   EXPECT_EQ(strText.rfind("matter::__øconstruct object(", 0), 0u) << strText;

   EXPECT_NE(strText.find(") is not of type \"" + strKey + "\""), std::string::npos) << strText;

   EXPECT_EQ(psystem->session(0), nullptr);

   // A context to take: without one nothing is initialised.
   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   papplication->m_pcontext = papplication;

   psystem->m_pcontext = papplication;

   psystem->m_pfactoryProcess->add_factory_item < ::platform::session, ::platform::session >();

   psystem->create_session(0);

   ASSERT_NE(psystem->session(0), nullptr);

   EXPECT_TRUE(psystem->session(0)->has_flag(::e_flag_initialized)) << "initialised with the system";

   psystem->m_mapsession.clear();

   psystem->m_psessionMain.release();

   psystem->m_pcontext = nullptr;

   papplication->m_pcontext = nullptr;

}
