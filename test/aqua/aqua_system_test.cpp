#include "../apex/system/apex_system_fixture.h"

#include "aqua/multimedia/audio.h"
#include "aqua/session/session.h"
#include "aqua/system/system.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/factory/typed_creation.h"
#include "veru/nano/nano.h"
#include "veru/nano/nano_service.h"
#include "veru/property/property_set.h"
#include "veru/xml/xml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   std::string std_text(const ::scoped_string & scopedstr)
   {

      return std::string(scopedstr.begin(), (size_t) scopedstr.size());

   }


   // The department's steps, in order, shared by every department made in a case.
   std::vector < std::string > & department_steps()
   {
      static std::vector < std::string > s_stra;
      return s_stra;
   }


   class recording_xml :
      public ::xml::xml
   {
   public:

      void initialize(::particle * pparticleOwner) override
      {
         department_steps().push_back("initialize");
         ::xml::xml::initialize(pparticleOwner);
      }

      void start_department() override
      {
         department_steps().push_back("start_department");
      }

      void initialize_department() override
      {
         department_steps().push_back("initialize_department");
         ::xml::xml::initialize_department();
      }

   };


   // The platform's speech path, recorded.
   class speaking_system :
      public ::aqua::system
   {
   public:

      std::vector < std::string > m_straPlatform;
      bool m_bRecordingXml = false;
      bool m_bAudioMakesNothing = false;
      bool m_bNoMixerFactory = false;

      ::pointer < ::factory::factory > audio_mixer_factory() override
      {
         if (m_bNoMixerFactory)
         {
            return {};
         }
         return ::aqua::system::audio_mixer_factory();
      }

      void create_audio() override
      {
         if (!m_bAudioMakesNothing)
         {
            ::aqua::system::create_audio();
         }
      }

      ::pointer < ::xml::xml > allocate_xml() override
      {
         if (!m_bRecordingXml)
         {
            return ::aqua::system::allocate_xml();
         }
         return ::pointer < ::xml::xml >::adopt(new recording_xml());
      }

      void platform_speak(const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB, int iFlag) override
      {
         m_straPlatform.push_back(std_text(scopedstrA) + "|" + std_text(scopedstrB) + "|" + std::to_string(iFlag));
      }

   };


   class recording_audio :
      public ::aqua::audio
   {
   public:

      std::vector < std::string > m_straSpoken;
      bool m_bThrow = false;
      int m_iStarted = 0;
      void start_audio() override { m_iStarted++; }

      void speak(const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB, bool bFlag, const ::scoped_string & scopedstrC) override
      {
         if (m_bThrow)
         {
            throw ::exception(::error_failed, "no voice");
         }
         m_straSpoken.push_back(std_text(scopedstrA) + "|" + std_text(scopedstrB) + "|" + (bFlag ? "true" : "false") + "|" + std_text(scopedstrC));
      }

   };


   class recording_audio_mixer :
      public ::aqua::audio_mixer
   {
   public:
      int m_iStarted = 0;
      void start_audio_mixer() override { m_iStarted++; }
   };


   class recording_speech :
      public ::nano::speech::speech
   {
   public:
      std::vector < std::string > m_straSpoken;
      void speak(const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB, int iFlag) override
      {
         m_straSpoken.push_back(std_text(scopedstrA) + "|" + std_text(scopedstrB) + "|" + std::to_string(iFlag));
      }
   };


   class counting_multimedia :
      public ::aqua::multimedia
   {
   public:

      static inline int s_iMade = 0;
      int m_iSystem = 0;

      counting_multimedia() { s_iMade++; }

      void on_system_multimedia(::particle *) override { m_iSystem++; }

   };


   // An item that makes nothing.
   class empty_item :
      public ::factory::factory_item_interface
   {
   public:

      ::pointer < ::particle > __call__create_particle() override { return {}; }

   };


   // An item that makes an object of another type.
   class other_type_item :
      public ::factory::factory_item_interface
   {
   public:

      ::pointer < ::particle > __call__create_particle() override
      {
         auto pmultimedia = ::pointer < counting_multimedia >::adopt(new counting_multimedia());
         return ::pointer < ::particle >(pmultimedia.m_p);
      }

   };


   class AquaSystem :
      public ::testing::Test
   {
   public:

      ::trace_test::recording_tracer & m_tracer = ::apex_test::apex_system_fixture::process_tracer();
      ::trace_test::system_tracer_scope m_tracerscope{ &m_tracer };
      ::pointer < speaking_system > m_psystem = ::pointer < speaking_system >::adopt(new speaking_system());
      ::pointer < ::apex::application > m_papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());

      AquaSystem()
      {
         m_psystem->set_application(m_papplication);
         m_psystem->m_bCommandLineProcessed = true;
         department_steps().clear();
         counting_multimedia::s_iMade = 0;
      }

      ~AquaSystem() override
      {
         m_psystem->m_papplication.release();
         m_psystem->m_pcontext = nullptr;
      }

      int traces_at(int iLevel, const std::string & str)
      {
         std::lock_guard lock(m_tracer.m_mutexLines);
         int iCount = 0;
         for (auto & line : m_tracer.m_linea)
         {
            iCount += line.m_iLevel == iLevel && line.m_strText.find(str) != std::string::npos ? 1 : 0;
         }
         return iCount;
      }

      ::factory::factory * factory() { return m_psystem->m_pfactoryProcess; }

   };


} // namespace


TEST_F(AquaSystem, WithoutACreatorTheTypedCreationTracesTheClassAndLeavesAnEntryALaterRegistrationFills)
{

   ASSERT_EQ(::factory::process_factory(), factory());

   ::pointer < ::aqua::multimedia > pmultimedia;

   try
   {
      ::factory::__construct_new(m_psystem.m_p, pmultimedia);
      FAIL() << "no creator";
   }
   catch (const ::exception & exception)
   {
      EXPECT_EQ(std::string(exception.m_strMessage.c_str()), "No factory for type : 'class aqua::multimedia'");
   }

   EXPECT_FALSE(pmultimedia);
   EXPECT_EQ(traces_at(::e_trace_level_error, "No factory for type : 'class aqua::multimedia'"), 1);

   auto pnode = factory()->find_node(::factory::key_of < ::aqua::multimedia >());
   ASSERT_TRUE(pnode) << "an entry is left";
   EXPECT_FALSE(::factory::has_item(pnode->m_value));

   factory()->add_factory_item < counting_multimedia, ::aqua::multimedia >();

   EXPECT_EQ(factory()->find_node(::factory::key_of < ::aqua::multimedia >()), pnode) << "the same entry";
   EXPECT_TRUE(::factory::has_item(pnode->m_value));

   ::factory::__construct_new(m_psystem.m_p, pmultimedia);
   EXPECT_TRUE(pmultimedia);

}


TEST_F(AquaSystem, AComponentsCreationFailsWithItsOwnMessageAndLeavesTheCallersPointer)
{

   struct case_t
   {
      const char * m_pszName;
      const char * m_pszMessage;
   };

   const case_t casea[] =
   {
      { "no entry", "Factory hasn't creator for type \"aqua::audio\"" },
      { "a creator that makes nothing", "Couldn't __call__create_particle for type \"aqua::audio\"" },
      { "a creator of another type", "Created element is not of the base type \"aqua::audio\"" },
   };

   for (int i = 0; i < (int) std::size(casea); i++)
   {
      auto & c = casea[i];
      auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());
      if (i == 1)
      {
         pfactory->get_factory_item(::factory::key_of < ::aqua::audio >()) = ::pointer < ::factory::factory_item_interface >::adopt(new empty_item());
      }
      else if (i == 2)
      {
         pfactory->get_factory_item(::factory::key_of < ::aqua::audio >()) = ::pointer < ::factory::factory_item_interface >::adopt(new other_type_item());
      }

      auto paudioBefore = ::pointer < recording_audio >::adopt(new recording_audio());
      ::pointer < ::aqua::audio > paudio = paudioBefore;

      try
      {
         ::factory::create_instance(pfactory.get(), paudio);
         ADD_FAILURE() << c.m_pszName;
      }
      catch (const ::exception & exception)
      {
         EXPECT_EQ(std::string(exception.m_strMessage.c_str()), c.m_pszMessage) << c.m_pszName;
      }

      EXPECT_EQ(paudio.m_p, paudioBefore.m_p) << c.m_pszName;
      EXPECT_EQ(traces_at(::e_trace_level_warning, c.m_pszMessage), 1) << c.m_pszName;
   }

}


TEST_F(AquaSystem, TheSessionEntryMakesAnAquaSessionAndTheXmlEntryTheDepartment)
{

   auto psession = factory()->create < ::apex::session >(nullptr);
   EXPECT_TRUE(dynamic_cast < ::aqua::session * >(psession.m_p));
   psession.release();

   auto pxml = factory()->create < ::xml::xml >(nullptr);
   EXPECT_TRUE(pxml);

}


TEST_F(AquaSystem, TheLayersRegistrationReleasesTheItemItReplaces)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());
   pfactory->add_factory_item < ::apex::session, ::apex::session >();
   auto pitemApex = pfactory->get_item(::factory::key_of < ::apex::session >());
   auto iCount = pitemApex->m_countReference;

   ::aqua::system::register_aqua_factory_items(pfactory);

   EXPECT_EQ(pitemApex->m_countReference, iCount - 1) << "the map let it go";
   auto pitem = pfactory->get_item(::factory::key_of < ::apex::session >());
   EXPECT_NE(pitem.m_p, pitemApex.m_p);
   EXPECT_EQ(std::string(pitem->implementation_type_name().c_str()), "aqua::session");

}


TEST_F(AquaSystem, MultimediaIsMadeOnceAndTheExistingQueriesMakeNothing)
{

   EXPECT_FALSE(m_psystem->audio());
   EXPECT_FALSE(m_psystem->existing_multimedia());
   EXPECT_EQ(counting_multimedia::s_iMade, 0);

   factory()->add_factory_item < counting_multimedia, ::aqua::multimedia >();

   EXPECT_FALSE(m_psystem->existing_multimedia()) << "still nothing made";

   auto pmultimedia = m_psystem->multimedia();
   ASSERT_TRUE(pmultimedia);
   EXPECT_EQ(m_psystem->multimedia(), pmultimedia);
   EXPECT_EQ(m_psystem->existing_multimedia(), pmultimedia);
   EXPECT_EQ(counting_multimedia::s_iMade, 1);
   EXPECT_EQ(dynamic_cast < counting_multimedia * >(pmultimedia)->m_iSystem, 1);
   m_psystem->create_multimedia();
   EXPECT_EQ(m_psystem->existing_multimedia(), pmultimedia) << "its creation keeps the one held";
   EXPECT_EQ(counting_multimedia::s_iMade, 1);
   EXPECT_FALSE(m_psystem->audio());

}


TEST_F(AquaSystem, TheDepartmentIsStartedBeforeItsSetUpOnFirstUseAndAfterItWhenMadeAnew)
{

   factory()->add_factory_item < recording_xml, ::xml::xml >();
   m_psystem->m_bRecordingXml = true;

   auto pxmlFirst = m_psystem->xml();
   ASSERT_TRUE(pxmlFirst);
   EXPECT_EQ(m_psystem->xml(), pxmlFirst);
   EXPECT_EQ(department_steps(), (std::vector < std::string >{ "initialize", "start_department", "initialize_department" }));
   EXPECT_TRUE(pxmlFirst->m_pentities) << "set up";

   department_steps().clear();
   m_psystem->create_xml();

   EXPECT_NE(m_psystem->xml(), pxmlFirst) << "replaced";
   EXPECT_EQ(department_steps(), (std::vector < std::string >{ "initialize", "initialize_department", "start_department" }));

}


TEST_F(AquaSystem, SpeechGoesToTheAudioObjectOnlyWhenAudioIsOnAndThere)
{

   m_psystem->speak("t1", "t2", 7);
   EXPECT_EQ(m_psystem->m_straPlatform, std::vector < std::string >{ "t1|t2|7" }) << "audio unset";

   m_papplication->set_optional_flag(::aqua::system::e_byte_audio, true);
   m_psystem->m_straPlatform.clear();

   m_psystem->speak("t1", "t2", 7);
   EXPECT_EQ(m_psystem->m_straPlatform, std::vector < std::string >{ "t1|t2|7" }) << "audio on, no audio object";

   auto paudio = ::pointer < recording_audio >::adopt(new recording_audio());
   m_psystem->m_paudio = paudio;
   m_psystem->m_straPlatform.clear();

   m_psystem->speak("t1", "t2", 7);
   EXPECT_EQ(paudio->m_straSpoken, std::vector < std::string >{ "t2|t1|true|" });
   EXPECT_TRUE(m_psystem->m_straPlatform.empty());

   paudio->m_bThrow = true;
   m_psystem->speak("t1", "t2", 7);
   EXPECT_EQ(m_psystem->m_straPlatform, std::vector < std::string >{ "t1|t2|7" }) << "a failing audio path";

   // With audio off the audio object is not asked.
   paudio->m_bThrow = false;
   paudio->m_straSpoken.clear();
   m_papplication->set_optional_flag(::aqua::system::e_byte_audio, false);
   m_psystem->m_straPlatform.clear();
   m_psystem->speak("t1", "t2", 7);
   EXPECT_TRUE(paudio->m_straSpoken.empty()) << "audio off";
   EXPECT_EQ(m_psystem->m_straPlatform, std::vector < std::string >{ "t1|t2|7" }) << "audio off";

   m_psystem->m_paudio.release();

   // The platform path hands its three arguments on to the platform's speech as they came.
   auto pspeech = ::pointer < recording_speech >::adopt(new recording_speech());
   m_psystem->nano()->m_pspeech = pspeech;

   m_psystem->::aqua::system::platform_speak("t1", "t2", 7);
   EXPECT_EQ(pspeech->m_straSpoken, std::vector < std::string >{ "t1|t2|7" });

   m_psystem->nano()->m_pspeech.release();

}


TEST_F(AquaSystem, AudioWithoutItsLibraryThrowsAndKeepsTheFlagAndWithItIsMadeOnceAndStarted)
{

   EXPECT_FALSE(m_psystem->is_audio_enabled());
   EXPECT_NO_THROW(m_psystem->initialize_audio()) << "not asked for";
   EXPECT_FALSE(m_psystem->audio());

   m_papplication->set_optional_flag(::aqua::system::e_byte_audio, true);
   EXPECT_TRUE(m_psystem->is_audio_enabled());

   EXPECT_ANY_THROW(m_psystem->initialize_audio());

   EXPECT_TRUE(m_papplication->is_optional_flag_set(::aqua::system::e_byte_audio));
   EXPECT_TRUE(m_papplication->is_optional_flag_on(::aqua::system::e_byte_audio));
   EXPECT_FALSE(m_psystem->audio());
   EXPECT_FALSE(m_psystem->has_audio());

   // A creation that gives no object turns the flag off.
   m_psystem->m_bAudioMakesNothing = true;
   m_psystem->initialize_audio();
   EXPECT_TRUE(m_papplication->is_optional_flag_set(::aqua::system::e_byte_audio));
   EXPECT_FALSE(m_papplication->is_optional_flag_on(::aqua::system::e_byte_audio));
   m_psystem->m_bAudioMakesNothing = false;

   m_papplication->set_optional_flag(::aqua::system::e_byte_audio, true);
   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());
   pfactory->add_factory_item < recording_audio, ::aqua::audio >();
   m_psystem->m_mapfactoryLibrary["audio"] = pfactory;

   m_psystem->initialize_audio();
   auto paudio = dynamic_cast < recording_audio * >(m_psystem->audio());
   ASSERT_TRUE(paudio) << "made from the library";
   EXPECT_EQ(paudio->m_iStarted, 1);
   EXPECT_EQ(paudio->m_pcontext, m_psystem->m_pcontext) << "initialised with the system";
   EXPECT_TRUE(m_psystem->has_audio());
   EXPECT_TRUE(m_papplication->is_optional_flag_on(::aqua::system::e_byte_audio));

   m_psystem->initialize_audio();
   EXPECT_EQ(m_psystem->audio(), paudio) << "made once";
   EXPECT_EQ(paudio->m_iStarted, 1);

   m_psystem->m_paudio.release();
   m_psystem->m_mapfactoryLibrary.clear();

}


TEST_F(AquaSystem, TheAudioMixerComesFromItsComponentOnceMergedAndStartedAndNoneFromAnEmptyFactory)
{

   auto & pfactoryEntry = m_psystem->m_mapfactoryComponent["audio_mixer"]["mmsystem"];
   pfactoryEntry = ::pointer < ::factory::factory >::adopt(new ::factory::factory());
   pfactoryEntry->add_factory_item < recording_audio_mixer, ::aqua::audio_mixer >();

   auto paudiomixer = dynamic_cast < recording_audio_mixer * >(m_psystem->audio_mixer());
   ASSERT_TRUE(paudiomixer);
   EXPECT_EQ(paudiomixer->m_iStarted, 1);
   EXPECT_EQ(paudiomixer->m_pcontext, m_psystem->m_pcontext) << "initialised with the system";
   EXPECT_TRUE(factory()->has_factory_item(::factory::key_of < ::aqua::audio_mixer >())) << "merged into the main factory";

   EXPECT_EQ(m_psystem->audio_mixer(), paudiomixer) << "made once";
   m_psystem->create_audio_mixer();
   EXPECT_EQ(m_psystem->audio_mixer(), paudiomixer) << "its creation keeps the one held";
   EXPECT_EQ(paudiomixer->m_iStarted, 1);

   m_psystem->m_paudiomixer.release();
   m_psystem->m_mapfactoryComponent.clear();

   // An empty component factory, handed back without a failure, makes none.
   m_psystem->m_bNoMixerFactory = true;
   EXPECT_EQ(m_psystem->audio_mixer(), nullptr);

}


TEST_F(AquaSystem, TheAquaSessionAnswersAsTheApexSessionInTheSameState)
{

   auto paquasession = ::pointer < ::aqua::session >::adopt(new ::aqua::session());
   auto papexsession = ::pointer < ::apex::session >::adopt(new ::apex::session());

   for (::apex::session * psession : { (::apex::session *) paquasession.m_p, papexsession.m_p })
   {
      psession->initialize(m_psystem);
      psession->set_key_pressed((::user::enum_key) 0x200000000LL, true);
      psession->properties().set_property("install", ::string());
   }

   EXPECT_EQ(paquasession->key_state_flags(), papexsession->key_state_flags());
   EXPECT_EQ(paquasession->is_key_pressed((::user::enum_key) 0x300000000LL), papexsession->is_key_pressed((::user::enum_key) 0x300000000LL));
   EXPECT_EQ(paquasession->is_install_or_uninstall(), papexsession->is_install_or_uninstall());
   EXPECT_EQ(paquasession->default_color(5), papexsession->default_color(5));
   EXPECT_EQ(paquasession->key_state_flags(), 0x200000000LL);

   paquasession->finalize();
   papexsession->finalize();

}
