#include "aqua/application/application.h"
#include "aqua/application/product_source.h"
#include "aqua/multimedia/audio.h"
#include "aqua/session/session.h"
#include "aqua/system/system.h"
#include "veru/factory/factory.h"
#include "veru/handler/request.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>


namespace
{


   // The requests handed to it, instead of running them.
   class request_recording_application :
      public ::aqua::application
   {
   public:

      std::vector < ::pointer < ::request > > m_requesta;

      void request(::request * prequest) override
      {
         m_requesta.push_back(::pointer < ::request >(prequest));
      }

      // The lifecycle signals routed, in order.
      std::vector < int > m_iaSignal;

      void route_application_signal(int iSignal) override { m_iaSignal.push_back(iSignal); }

      // The apex layer's exit step, counted instead of run.
      int m_iCloseAsked = 0;

      bool close_if_allowed(long long, long long) override { m_iCloseAsked++; return false; }

      // The string lookup: its table, and every atom it is asked for as text.
      std::map < std::string, std::string > m_mapString;
      std::vector < std::string > m_straAsked;

      bool load_text(::string & strText, const ::atom & atom, bool) override
      {
         ::string strAtom;
         atom.format_text(strAtom);
         m_straAsked.push_back(strAtom.c_str());
         auto it = m_mapString.find(strAtom.c_str());
         if (it == m_mapString.end())
         {
            return false;
         }
         strText = it->second.c_str();
         return true;
      }

   };


   class exit_counting_multimedia :
      public ::aqua::multimedia
   {
   public:
      int m_iExits = 0;
      void exit_multimedia() override { m_iExits++; }
   };


   class AquaApplication :
      public ::testing::Test
   {
   public:

      ::pointer < ::aqua::system > m_psystem = ::pointer < ::aqua::system >::adopt(new ::aqua::system());
      ::pointer < request_recording_application > m_papplication = ::pointer < request_recording_application >::adopt(new request_recording_application());

      AquaApplication()
      {
         m_psystem->set_application(::pointer < ::platform::application >(m_papplication));
         m_psystem->initialize(m_psystem);
         m_papplication->initialize(m_psystem);
      }

      ~AquaApplication() override
      {
         m_papplication->m_requesta.clear();
         m_psystem->m_papplication.release();
         m_psystem->m_pcontext = nullptr;
         m_psystem.release();
      }

   };


} // namespace


TEST_F(AquaApplication, ItRegistersTheAquaSystemAndSessionForThePlatformsAfterTheApexOnes)
{

   m_papplication->register_factory_items();

   auto psystem = m_psystem->m_pfactoryProcess->create < ::platform::system >(nullptr);
   auto psession = m_psystem->m_pfactoryProcess->create < ::platform::session >(nullptr);

   EXPECT_TRUE(dynamic_cast < ::aqua::system * >(psystem.m_p));
   EXPECT_TRUE(dynamic_cast < ::aqua::session * >(psession.m_p));
   EXPECT_EQ(std::string(m_psystem->m_pfactoryProcess->get_item(::factory::key_of < ::platform::system >())->implementation_type_name().c_str()), "aqua::system");
   EXPECT_TRUE(m_psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::platform::context >())) << "the apex layer's ran";

   psession.release();
   psystem.release();

}


TEST_F(AquaApplication, APickedMediaItemBecomesOneFileOpenRequestCarryingIt)
{

   auto pitem = ::pointer < ::particle >::adopt(new ::particle());

   m_papplication->on_media_item_pick(pitem);

   ASSERT_EQ(m_papplication->m_requesta.size(), 1u);
   EXPECT_EQ(m_papplication->m_requesta[0]->m_ecommand, ::e_command_file_open);
   EXPECT_EQ(m_papplication->m_requesta[0]->m_payloadFile.as_particle(), pitem.m_p);

}


TEST_F(AquaApplication, ItsExitTellsTheSystemsMultimediaWhenThereIsOne)
{

   m_papplication->exit_application();

   auto pmultimedia = ::pointer < exit_counting_multimedia >::adopt(new exit_counting_multimedia());
   m_psystem->m_pmultimedia = pmultimedia;

   m_papplication->exit_application();

   EXPECT_EQ(pmultimedia->m_iExits, 1);
   EXPECT_EQ(m_papplication->m_iCloseAsked, 2) << "the apex layer's exit follows each time";

   m_psystem->m_pmultimedia.release();

}


TEST_F(AquaApplication, AStringElementGivesTheLookupsTextOfItsIdOrItsOwnAndAnythingElseIsLeftAlone)
{

   m_papplication->m_mapString["known"] = "Hello";

   m_papplication->m_mapString["<string"] = "from the lookup";

   struct case_t { const char * m_pszXml; bool m_bResult; const char * m_pszText; const char * m_pszAsked; };

   const case_t casea[] =
   {
      { "<string id=\"k\">Fallback</string>", true, "Fallback", "k" },
      { "<string id=\"known\">Fallback</string>", true, "Hello", "known" },
      { "<other/>", false, "unchanged", nullptr },
      { "<string>X</string>", true, "X", "" },
      { "<string", true, "from the lookup", "<string" },
   };

   for (auto & c : casea)
   {

      m_papplication->m_straAsked.clear();

      ::string strText = "unchanged";

      EXPECT_EQ(m_papplication->load_string(strText, ::atom(c.m_pszXml), false), c.m_bResult) << c.m_pszXml;

      EXPECT_EQ(std::string(strText.c_str()), c.m_pszText) << c.m_pszXml;

      if (c.m_pszAsked)
      {

         EXPECT_EQ(m_papplication->m_straAsked, std::vector < std::string > { c.m_pszAsked }) << c.m_pszXml;

      }
      else
      {

         EXPECT_TRUE(m_papplication->m_straAsked.empty()) << c.m_pszXml;

      }

   }

}


TEST_F(AquaApplication, DeferGetAsksTheSourceToMakeItsProductOnlyWhileItHoldsNone)
{

   struct counting_source : ::aqua::product_source
   {
      int m_iMade = 0;
      bool m_bMakes = true;
      std::string m_strArguments;
      void produce(::aqua::product_source * pproductsource, long long iA, long long iB) override
      {
         m_iMade++;
         m_strArguments = (pproductsource == this ? "itself " : "other ") + std::to_string(iA) + "," + std::to_string(iB);
         if (m_bMakes)
         {
            m_pparticleProduct = ::pointer < ::particle >::adopt(new ::particle());
         }
      }
   };

   auto psource = ::pointer < counting_source >::adopt(new counting_source());

   auto pparticle = m_papplication->defer_get(psource, 3, 4);

   ASSERT_NE(pparticle, nullptr);

   EXPECT_EQ(psource->m_strArguments, "itself 3,4");

   EXPECT_EQ(m_papplication->defer_get(psource, 5, 6), pparticle) << "the product it holds";

   EXPECT_EQ(psource->m_iMade, 1);

   auto psourceBarren = ::pointer < counting_source >::adopt(new counting_source());

   psourceBarren->m_bMakes = false;

   EXPECT_EQ(m_papplication->defer_get(psourceBarren, 0, 0), nullptr);

   EXPECT_EQ(psourceBarren->m_iMade, 1);

}


TEST_F(AquaApplication, TheStartStepSignalsThreeAndThenSetsUpTheSystemsAudio)
{

   m_papplication->init2();

   EXPECT_EQ(m_papplication->m_iaSignal, std::vector < int > { 3 });

   m_papplication->m_iaSignal.clear();

   // Asked for, the audio set-up fails here: the program carries no audio library.
   m_papplication->set_optional_flag(::aqua::system::e_byte_audio, true);

   EXPECT_ANY_THROW(m_papplication->init2());

   EXPECT_EQ(m_papplication->m_iaSignal, std::vector < int > { 3 }) << "the signal comes before the audio";

}
