#include "../apex/apex_layer_fixture.h"

#include "aura/application/application.h"
#include "veru/exception/exception.h"
#include "veru/file/directory_context.h"
#include "veru/image/icon.h"
#include "veru/user/interaction/interaction.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   using ::apex_test::text_of;


   // The matter search answers "found/<path>".
   class found_matter_context :
      public ::directory_context
   {
   public:

      ::file::path matter_path(const ::file::path & path) override { return ::file::path("found") / ::string(path); }

   };


   class AuraApplicationServices :
      public ::testing::Test,
      public ::apex_test::apex_layer_fixture
   {
   public:

      ::pointer < ::aura::application > m_pauraapplication = ::pointer < ::aura::application >::adopt(new ::aura::application());

   };


} // namespace


TEST_F(AuraApplicationServices, AWindowKeepsOneIconPerSizeAndSettingOneAnswersTheOneBefore)
{

   auto puserinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   auto piconBig = ::pointer < ::image::icon >::adopt(new ::image::icon());

   auto piconBigLater = ::pointer < ::image::icon >::adopt(new ::image::icon());

   auto piconSmall = ::pointer < ::image::icon >::adopt(new ::image::icon());

   EXPECT_EQ(m_pauraapplication->get_window_icon(puserinteraction, true), nullptr) << "no property set yet";

   EXPECT_EQ(m_pauraapplication->set_window_icon(puserinteraction, piconBig, true).m_p, nullptr);

   EXPECT_EQ(m_pauraapplication->set_window_icon(puserinteraction, piconSmall, false).m_p, nullptr) << "the sizes are apart";

   EXPECT_EQ(m_pauraapplication->set_window_icon(puserinteraction, piconBigLater, true).m_p, piconBig.m_p);

   EXPECT_EQ(m_pauraapplication->get_window_icon(puserinteraction, true), piconBigLater.m_p);

   EXPECT_EQ(m_pauraapplication->get_window_icon(puserinteraction, false), piconSmall.m_p);

   puserinteraction->properties().get_or_add_property("small_icon").assign_particle(puserinteraction);

   EXPECT_EQ(m_pauraapplication->get_window_icon(puserinteraction, false), nullptr) << "a value that is no icon";

   EXPECT_EQ(m_pauraapplication->get_window_icon(nullptr, false), nullptr);

   puserinteraction->m_ppropertyset.release();

}


TEST_F(AuraApplicationServices, TheSoundFileIsTheMatterPathOfTheWaveFile)
{

   m_pauraapplication->m_pdirectorycontext = ::pointer < found_matter_context >::adopt(new found_matter_context());

   EXPECT_EQ(text_of(m_pauraapplication->sound_file("click")), text_of(::file::path("found") / "click.wav"));

   m_pauraapplication->m_pdirectorycontext.release();

}


TEST_F(AuraApplicationServices, TheFileManagersOpenAndSaveRequestsFailWithCoreAndTheRestIsIgnored)
{

   ::filemanager::callback * pcallback = m_pauraapplication;

   for (auto pfunction : { &::filemanager::callback::filemanager_open_request, &::filemanager::callback::filemanager_save_request })
   {

      std::string strMessage;

      long long iStatus = 0;

      try
      {

         (pcallback->*pfunction)();

      }
      catch (const ::exception & exception)
      {

         strMessage = exception.m_strMessage.c_str();

         iStatus = exception.m_estatus.as_i64();

      }

      EXPECT_EQ(strMessage, "core");

      EXPECT_EQ(iStatus, -2);

   }

   EXPECT_NO_THROW(pcallback->on_filemanager_initialize());
   EXPECT_NO_THROW(pcallback->on_filemanager_command(::atom("open")));
   EXPECT_FALSE(pcallback->filemanager_takes_command(::atom("open")));

}
