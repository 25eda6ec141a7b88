#include "aqua/application/application.h"
#include "aqua/multimedia/audio.h"
#include "aqua/session/session.h"
#include "aqua/system/system.h"
#include "veru/factory/factory.h"
#include "veru/handler/request.h"

#include <gtest/gtest.h>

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

   m_psystem->m_pmultimedia.release();

}
