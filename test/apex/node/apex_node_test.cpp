#include "../apex_layer_fixture.h"

#include "apex/input/input.h"
#include "apex/node/audio_state.h"
#include "apex/node/file_associations.h"
#include "apex/node/node.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/factory.h"
#include "veru/file/file_context.h"
#include "veru/file/link.h"
#include "veru/file/listing.h"
#include "veru/payload/payload.h"
#include "veru/platform/library_name.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"
#include "veru/windowing_toolkit/windowing_toolkit.h"

#if defined(_WIN32)
#include "veru_windows_common/file/path_system.h"
using apex_node_path_system = ::veru_windows_common::path_system;
#else
#include "veru_posix/file/path_system.h"
using apex_node_path_system = ::veru_posix::path_system;
#endif

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // Remembers the owner it was initialised with.
   class owned_input :
      public ::input::input
   {
   public:

      ::particle * m_pparticleOwner = nullptr;

      void initialize(::particle * pparticleOwner) override
      {
         m_pparticleOwner = pparticleOwner;
         ::input::input::initialize(pparticleOwner);
      }

   };


   // A node whose start menu is one known path, whose shortcut is what the test says, and
   // which counts the shortcuts it would write.
   class shortcut_node :
      public ::apex::node
   {
   public:

      ::file::path m_pathShortcut{ "C:/start/tool.lnk" };
      ::pointer < ::file::link > m_plink;
      std::vector < std::string > m_straRead;
      int m_iCreated = 0;

      ::file::path start_menu_shortcut_path(::platform::application *) override { return m_pathShortcut; }

      ::pointer < ::file::link > read_shell_link(const ::file::path & pathLink, unsigned int elinkMask) override
      {
         m_straRead.push_back(std::string(pathLink.c_str()) + "|" + std::to_string(elinkMask));
         return m_plink;
      }

      void create_start_menu_shortcut(::platform::application *) override { m_iCreated++; }

   };


   struct audio_call
   {
      std::string m_strTarget;
      std::string m_strOperation;
      std::string m_strHandlerLibrary;
      long long m_iCount;
   };


   class recording_audio_state :
      public ::apex::audio_state
   {
   public:

      std::vector < audio_call > m_calla;

      void call_by_name(::payload &, const ::scoped_string & scopedstrTarget, const ::scoped_string & scopedstrOperation, const ::property_set & set) override
      {
         m_calla.push_back({ ::string(scopedstrTarget).c_str(), ::string(scopedstrOperation).c_str(), set.get_string("handler_library").c_str(), (long long) set.get_count() });
      }

   };


   // Extensions with the MIME type of each, as an application lists them.
   class extension_list :
      public ::apex::file_associations
   {
   public:

      void list_file_associations(::string_array & straExtension, ::string_array & straMimeType) override
      {
         straExtension.add("hvnx");
         straMimeType.add("application/x-hvnx");
         straExtension.add("png");
         straMimeType.add("image/png");
      }

   };


   // Records what reaches the registration, pair by pair.
   class associations_node :
      public ::apex::node
   {
   public:

      std::vector < std::string > m_straRegistered;

      void register_file_associations(const ::string_array & straExtension, const ::string_array & straMimeType) override
      {
         for (::collection::index i = 0; i < straExtension.get_count(); i++)
         {
            m_straRegistered.push_back(std::string(straExtension[i].c_str()) + "=" + straMimeType[i].c_str());
         }
      }

   };


   // The audio state is the process's for the test's length only.
   class audio_scope
   {
   public:

      recording_audio_state m_state;

      audio_scope(bool bA, bool bB) { m_state.m_bAudioA = bA; m_state.m_bAudioB = bB; ::apex::set_audio_flags(&m_state); }
      ~audio_scope() { ::apex::set_audio_flags(nullptr); }

   };


   // The resource archive's sample-text file, as the test writes its lines.
   class sample_text_file_context :
      public ::file_context
   {
   public:

      ::string_array m_straLine;
      std::vector < std::string > m_straAsked;

      ::string_array lines(const ::payload & payloadFile) override
      {
         m_straAsked.push_back(payloadFile.as_string().c_str());
         return m_straLine;
      }

   };


   class ApexNode :
      public ::testing::Test,
      public ::apex_test::apex_layer_fixture
   {
   public:

      ::pointer < shortcut_node > m_papexnode = ::pointer < shortcut_node >::adopt(new shortcut_node());

      ApexNode()
      {
         // The operating system's path resolution, so that one program path compares equal.
         m_psystem->m_ppathsystem = ::pointer < ::path_system >::adopt(new apex_node_path_system());
         m_pdirectorysystem->m_ppathsystem = m_psystem->m_ppathsystem;
         m_psystem->m_pfilesystem->m_ppathsystem = m_psystem->m_ppathsystem;
         m_papexnode->m_pcontext = m_papplication;
      }

      ~ApexNode() override
      {
         m_papexnode->finalize();
         if (m_pfilecontextKept)
         {
            m_papplication->m_pfilecontext = m_pfilecontextKept;
         }
      }

      // The application's file access answers the sample-text resource with these lines.
      ::pointer < sample_text_file_context > use_sample_text_lines(std::initializer_list < const char * > list)
      {
         m_pfilecontextKept = m_papplication->m_pfilecontext;
         auto pfilecontext = ::pointer < sample_text_file_context >::adopt(new sample_text_file_context());
         for (auto psz : list) pfilecontext->m_straLine.add(psz);
         m_papplication->m_pfilecontext = pfilecontext;
         return pfilecontext;
      }

      ::pointer < ::file_context > m_pfilecontextKept;

   };


   const char * const g_pszaEngineBlock =
      "<br/><br/><h2>Text to Speech</h2><br/><br/>"
      "<input type=\"checkbox\" id=\"text_to_speech_azure.checkbox\" />&nbsp;Azure<br/><br/><br/><br/>"
      "<input type=\"checkbox\" id=\"text_to_speech_google.checkbox\" />&nbsp;Google<br/><br/><br/><br/>"
      "<input type=\"checkbox\" id=\"text_to_speech_sapi.checkbox\" />&nbsp;Microsoft Speech API<br/><br/>"
      "</body></html>";


} // namespace


TEST_F(ApexNode, LoadInnateUi_ChoosesWin32OnceAndMergesThatComponentIntoTheMainFactory)
{

   auto pfactoryComponent = ::pointer < ::factory::factory >::adopt(new ::factory::factory());
   pfactoryComponent->add_factory_item < owned_input, ::input::input >();
   m_psystem->m_mapfactoryComponent["innate_ui"][::normalize_implementation_name("innate_ui", "win32")] = pfactoryComponent;

   ::set_windowing_toolkit(e_windowing_toolkit_none);

   m_papexnode->load_innate_ui();

   EXPECT_EQ(::stored_windowing_toolkit(), e_windowing_toolkit_win32) << "an unset kind becomes win32";
   EXPECT_TRUE(::factory::has_item(m_psystem->m_pfactoryProcess->get_item(::factory::key_of < ::input::input >()))) << "the component's items serve the main factory";

   m_papexnode->load_innate_ui();

   EXPECT_EQ(::stored_windowing_toolkit(), e_windowing_toolkit_win32) << "a second call keeps the kind";

   // What the component brought in is what the node's input comes from.
   auto pinput = m_papexnode->create_input();
   ASSERT_TRUE(pinput);
   auto pownedinput = dynamic_cast < owned_input * >(pinput.m_p);
   ASSERT_NE(pownedinput, nullptr);
   EXPECT_EQ(pownedinput->m_pparticleOwner, static_cast < ::particle * >(m_papexnode.m_p));

}


TEST_F(ApexNode, CreateInput_WithoutAnItemThrowsAnEmptyException)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   std::string strMessage = "not thrown";

   try
   {
      m_papexnode->create_input(pfactory);
   }
   catch (const ::exception & exception)
   {
      strMessage = exception.m_strMessage.c_str();
   }

   EXPECT_EQ(strMessage, "");

   pfactory->add_factory_item < owned_input, ::input::input >();

   auto pinput = m_papexnode->create_input(pfactory);

   ASSERT_TRUE(pinput);
   EXPECT_EQ(dynamic_cast < owned_input * >(pinput.m_p)->m_pparticleOwner, static_cast < ::particle * >(m_papexnode.m_p));

}


TEST_F(ApexNode, EnsureStartMenuShortcut_RecreatesOnlyAShortcutThatIsMissingOrStale)
{

   auto pathProgram = m_papplication->get_file_system()->module_path();
   m_folder.write("tool.ico", "icon");
   auto pathIcon = m_folder.path("tool.ico");

   auto plink = ::new_file_link(m_papexnode);
   plink->m_elink = ::file::e_link_target | ::file::e_link_icon;
   plink->m_pathTarget = pathProgram;
   plink->m_pathIcon = pathIcon;
   m_papexnode->m_plink = plink;

   m_papexnode->ensure_start_menu_shortcut(m_papplication);

   EXPECT_EQ(m_papexnode->m_iCreated, 0) << "this program and an existing icon";
   ASSERT_EQ(m_papexnode->m_straRead.size(), 1u);
   EXPECT_EQ(m_papexnode->m_straRead[0], "C:/start/tool.lnk|15") << "every part is asked for";

   struct case_t { const char * m_pszCase; std::function < void() > m_function; };
   const case_t casea[] =
   {
      { "icon file deleted", [&]() { std::filesystem::remove(m_folder.m_path / "tool.ico"); } },
      { "no icon part", [&]() { plink->m_elink = ::file::e_link_target; } },
      { "empty icon path", [&]() { plink->m_pathIcon = ::file::path(); } },
      { "other target", [&]() { plink->m_pathTarget = pathIcon; } },
      { "no target part", [&]() { plink->m_elink = ::file::e_link_icon; } },
      { "no shortcut", [&]() { m_papexnode->m_plink.release(); } },
   };

   for (auto & c : casea)
   {
      m_folder.write("tool.ico", "icon");
      plink->m_elink = ::file::e_link_target | ::file::e_link_icon;
      plink->m_pathTarget = pathProgram;
      plink->m_pathIcon = pathIcon;
      m_papexnode->m_plink = plink;
      m_papexnode->m_iCreated = 0;

      c.m_function();

      m_papexnode->ensure_start_menu_shortcut(m_papplication);

      EXPECT_EQ(m_papexnode->m_iCreated, 1) << c.m_pszCase;
   }

}


TEST_F(ApexNode, TextToSpeechSettingsHtml_WithAudioAsksForTheTabOnEveryCallAndListsTheEngines)
{

   audio_scope audio(true, true);

   EXPECT_EQ(::apex_test::text_of(m_papexnode->text_to_speech_settings_html()), g_pszaEngineBlock);

   ASSERT_EQ(audio.m_state.m_calla.size(), 1u);
   EXPECT_EQ(audio.m_state.m_calla[0].m_strTarget, "pane_tab_impact");
   EXPECT_EQ(audio.m_state.m_calla[0].m_strOperation, "add_pane_tab_impact_handler_library");
   EXPECT_EQ(audio.m_state.m_calla[0].m_strHandlerLibrary, "user_text_to_speech");
   EXPECT_EQ(audio.m_state.m_calla[0].m_iCount, 1);

   m_papexnode->text_to_speech_settings_html();

   EXPECT_EQ(audio.m_state.m_calla.size(), 2u) << "asked again on the next call";

}


TEST_F(ApexNode, TextToSpeechSettingsHtml_WithoutBothAudioFlagsSaysNoAudioAndAsksNothing)
{

   const bool baFlags[][2] = { { true, false }, { false, true }, { false, false } };

   for (auto & flags : baFlags)
   {
      audio_scope audio(flags[0], flags[1]);

      EXPECT_EQ(::apex_test::text_of(m_papexnode->text_to_speech_settings_html()), "<br/><br/>(No Audio)<br/><br/></body></html>") << flags[0] << flags[1];
      EXPECT_TRUE(audio.m_state.m_calla.empty()) << flags[0] << flags[1];
   }

   EXPECT_EQ(::apex_test::text_of(m_papexnode->text_to_speech_settings_html()), "<br/><br/>(No Audio)<br/><br/></body></html>") << "no audio state at all";

}


TEST_F(ApexNode, ListBackgroundImages_AddsTheFiveCandidatesOfTheImageServiceInOrder)
{

   m_psystem->write_text_setting("image_service_endpoint", "https://images.example");

   ::file::listing listing;

   m_papexnode->list_background_images(listing, false);

   EXPECT_EQ(listing.m_iStatus, 1);

   const char * const pszaName[] = { "bambu1.jpg", "bambu2.jpg", "bambu3.jpg", "bambu33.png", "bambu4.jpg" };

   ASSERT_EQ(listing.size(), 5);

   for (int i = 0; i < 5; i++)
   {
      EXPECT_EQ(std::string(listing[i].c_str()), std::string("https://images.example/image/cc/zv8core/bkimageoftheday/common/") + pszaName[i] + "?sessid=noauth") << i;
      EXPECT_EQ(listing[i].m_eflag & 7u, (unsigned int) (::file::e_flag_exists | ::file::e_flag_file)) << i;
   }

}


TEST_F(ApexNode, WindowsNodeOperationsKeepTheirNeutralDefaults)
{

   ::apex::node node;

   EXPECT_TRUE(node.settings_extra_html().is_empty());
   EXPECT_TRUE(node.start_menu_shortcut_path(m_papplication).is_empty());
   EXPECT_FALSE(node.read_shell_link(::file::path(), ::file::e_link_all));

   for (int etype : { (int) ::file::e_path_file, (int) ::file::e_path_url })
   {
      auto path = node.empty_path(etype);
      EXPECT_TRUE(path.is_empty());
      EXPECT_EQ(path.m_etype, etype);
   }

   ::string strPathToExe("kept");
   ::string strInstallDirectory;
   EXPECT_THROW(node.get_firefox_installation(strPathToExe, strInstallDirectory), ::interface_only);
   EXPECT_STREQ(strPathToExe.c_str(), "kept");

   EXPECT_FALSE(node.is_trusted_program(::file::path("C:/a.exe"))) << "no program is trusted without the Windows node";
   EXPECT_TRUE(node.process_shares_user_and_session(4711));

}


TEST_F(ApexNode, ShellLinksAndTheWaitCursorAreLeftToTheWindowsNode)
{

   ::apex::node node;

   ::file::path pathTarget("kept");
   ::file::path pathIcon("kept icon");
   int iIconIndex = 7;

   std::vector < std::function < void() > > functiona =
   {
      [&] { node.create_shortcut("C:/a.exe", "C:/a.lnk", "Link for a", "C:/a.exe", -128); },
      [&] { node.get_shortcut_target(pathTarget, "C:/a.lnk"); },
      [&] { node.get_shortcut_icon(pathIcon, iIconIndex, "C:/a.lnk"); },
      [&] { node.show_wait_cursor(true); },
      [&] { node.show_wait_cursor(false); },
   };

   for (::collection::index i = 0; i < (::collection::index) functiona.size(); i++)
   {
      EXPECT_THROW(functiona[(size_t) i](), ::interface_only) << i;
   }

   EXPECT_STREQ(pathTarget.c_str(), "kept");
   EXPECT_STREQ(pathIcon.c_str(), "kept icon");
   EXPECT_EQ(iIconIndex, 7);

}


TEST_F(ApexNode, ForwardSystemLayerCall_ReachesTheSystemWithItsArguments)
{

   ASSERT_EQ(::platform::current_system(), m_psystem.m_p);

   m_papexnode->forward_system_layer_call(7, -1, 1LL << 40);

   EXPECT_EQ(m_psystem->m_iaNodeLayerCall, (std::vector < long long >{ 7, -1, 1LL << 40 }));

}


TEST_F(ApexNode, InitializeCharacterSets_NamesOnceAndSampleTextsFromWellFormedLinesOnly)
{

   // Without a context there is no resource to read: the names only.
   auto pnodeAlone = ::pointer < ::apex::node >::adopt(new ::apex::node());
   pnodeAlone->initialize_character_sets();
   EXPECT_EQ(pnodeAlone->m_mapCharacterSetByValueName.get_count(), 20);
   EXPECT_TRUE(pnodeAlone->m_mapCharacterSetSampleText.is_empty());
   pnodeAlone->finalize();

   auto pfilecontext = use_sample_text_lines({ "e_character_set_greek=Δείγμα κειμένου", "e_character_set_easteurope=Sample Text" });

   m_papexnode->initialize_character_sets();

   ASSERT_EQ(pfilecontext->m_straAsked.size(), 1u);
   EXPECT_EQ(pfilecontext->m_straAsked[0], "matter://character_set_default_sample_text.txt");
   EXPECT_EQ(m_papexnode->m_mapCharacterSetByValueName.get_count(), 20);
   int iValue = -1;
   EXPECT_TRUE(m_papexnode->m_mapCharacterSetByValueName.lookup("e_character_set_baltic", iValue));
   EXPECT_EQ(iValue, 19);
   EXPECT_TRUE(m_papexnode->m_mapCharacterSetByValueName.lookup("e_character_set_hangeul", iValue));
   EXPECT_EQ(iValue, 5);
   EXPECT_FALSE(m_papexnode->m_mapCharacterSetByValueName.lookup("e_character_set_count", iValue));

   // A table that has entries is left as it is.
   m_papexnode->m_mapCharacterSetByValueName["e_character_set_mac"] = 40;

   pfilecontext->m_straLine.clear();
   pfilecontext->m_straLine.add("e_character_set_greek=a=b");
   pfilecontext->m_straLine.add("e_character_set_greek=a=");
   pfilecontext->m_straLine.add("e_character_set_greek==c");
   pfilecontext->m_straLine.add("e_character_set_thai");
   pfilecontext->m_straLine.add("e_character_set_thai=ตัวอย่างข้อความ");
   pfilecontext->m_straLine.add("e_character_set_russian=");

   m_papexnode->initialize_character_sets();

   EXPECT_EQ(m_papexnode->m_mapCharacterSetByValueName.get_count(), 20) << "filled once";
   EXPECT_TRUE(m_papexnode->m_mapCharacterSetByValueName.lookup("e_character_set_mac", iValue));
   EXPECT_EQ(iValue, 40) << "not filled again";
   EXPECT_EQ(m_papexnode->m_mapCharacterSetSampleText.get_count(), 4);
   EXPECT_STREQ(m_papexnode->character_set_sample_text(12).c_str(), "Δείγμα κειμένου") << "a line with two \"=\" is skipped, an empty last piece too";
   ::string strEmpty("unset");
   EXPECT_TRUE(m_papexnode->m_mapCharacterSetSampleText.lookup(17, strEmpty)) << "an empty text is a text";
   EXPECT_TRUE(strEmpty.is_empty());
   EXPECT_STREQ(m_papexnode->character_set_sample_text(15).c_str(), "ตัวอย่างข้อความ");
   EXPECT_STREQ(m_papexnode->character_set_sample_text(16).c_str(), "Sample Text");

}


// Font threads ask for sample texts while another thread reads the resource again.
TEST_F(ApexNode, InitializeCharacterSets_WhileAnotherThreadAsksForSampleTextsEachAnswerIsWhole)
{

   use_sample_text_lines({ "e_character_set_greek=Δείγμα κειμένου", "e_character_set_russian=Образец текста" });

   std::atomic < int > iWrong{ 0 };

   std::thread thread([&]()
   {
      for (int i = 0; i < 500; i++)
      {
         iWrong += m_papexnode->character_set_sample_text(17) == "Образец текста" ? 0 : 1;
      }
   });

   for (int i = 0; i < 500; i++)
   {
      m_papexnode->initialize_character_sets();
   }

   thread.join();

   EXPECT_EQ(iWrong, 0);
   EXPECT_EQ(m_papexnode->m_mapCharacterSetByValueName.get_count(), 20);
   EXPECT_EQ(m_papexnode->m_mapCharacterSetSampleText.get_count(), 2);

}


TEST_F(ApexNode, FinalizeEmptiesTheRoutingTablesAndAssociationsReachTheRegistration)
{

   associations_node node;

   node.m_atomaCommand.add(::atom("edit_copy"));

   extension_list associations;

   node.register_application_associations(&associations);

   EXPECT_EQ(node.m_straRegistered, (std::vector < std::string >{ "hvnx=application/x-hvnx", "png=image/png" }));

   node.finalize();

   EXPECT_TRUE(node.m_atomaCommand.is_empty()) << "a finalised node routes nothing";

}
