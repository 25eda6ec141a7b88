#include "../apex/system/apex_system_fixture.h"
#include "../veru/file/temporary_folder.h"

#include "aura/context/context.h"
#include "aura/system/system.h"
#include "aura/user/form_handler.h"
#include "veru/image/image_context.h"
#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/task_tool_item.h"
#include "veru/handler/topic.h"
#include "veru/image/imaging.h"
#include "veru/write_text/write_text.h"
#include "apex/history/history.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/path_system.h"
#include "veru/hardware/device_group.h"
#include "veru/hardware/devices.h"
#include "veru/platform/application.h"
#include "veru/platform/factory_registration.h"
#include "veru/property/property_set.h"
#include "veru/windowing_toolkit/windowing_toolkit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>


namespace
{


   // What each built-in back-end of this test leaves in the factory, so a merge shows.
   class gdiplus_mark : virtual public ::particle {};
   class direct2d_mark : virtual public ::particle {};
   class directx11_mark : virtual public ::particle {};
   class windowing_mark : virtual public ::particle {};
   class ambient_mark : virtual public ::particle {};
   class node_mark : virtual public ::particle {};

   // Counts its finalisations and the two hooks of the system.
   class backend_draw2d :
      public ::draw2d::draw2d
   {
   public:
      static inline int s_iFinalized = 0;
      // "terminate" and "finalize" in the order they came.
      static inline std::vector < std::string > s_straEnd;
      int m_iSaveHook = 0;
      int m_iToolsHook = 0;
      long long finalize() override
      {
         s_iFinalized++;
         s_straEnd.push_back("finalize");
         return ::draw2d::draw2d::finalize();
      }
      void department_operation_1() override { m_iSaveHook++; }
      void department_operation_2() override { m_iToolsHook++; }
      void department_operation_11() override
      {
         s_straEnd.push_back("terminate");
         ::draw2d::draw2d::department_operation_11();
      }
   };


   template < typename MARK >
   void drawing_backend(::factory::factory * pfactory)
   {
      pfactory->add_factory_item < MARK, MARK >();
      pfactory->add_factory_item < backend_draw2d, ::draw2d::draw2d >();
   }


   template < typename MARK >
   void marking_backend(::factory::factory * pfactory)
   {
      pfactory->add_factory_item < MARK, MARK >();
   }


   // The built-in components of this test: drawing three ways, windowing, ambient, node; no imaging.
   ::factory_registration g_factoryregistrationaBackend[] =
   {
      { "draw2d_gdiplus", &drawing_backend < gdiplus_mark >, nullptr },
      { "draw2d_direct2d", &drawing_backend < direct2d_mark >, nullptr },
      { "draw2d_direct2d_directx11", &drawing_backend < directx11_mark >, nullptr },
      { "windowing_win32", &marking_backend < windowing_mark >, nullptr },
      { "operating_ambient_windows", &marking_backend < ambient_mark >, nullptr },
      { "node_windows", &marking_backend < node_mark >, nullptr },
   };


   const bool g_bBackendLinked = []
   {
      for (auto & factoryregistration : g_factoryregistrationaBackend)
      {
         ::link_factory_registration(&factoryregistration);
      }
      return true;
   }();


   class roaming_directory_system :
      public ::directory_system
   {
   public:

      ::file::path m_pathRoaming;

      ::file::path roaming_app_data() override { return m_pathRoaming; }

   };


   // Every component the system asks for, in order; the node may answer an empty factory.
   class backend_system :
      public ::aura::system
   {
   public:

      std::vector < std::string > m_straAsked;
      bool m_bEmptyNode = false;
      // As when none of the asked components is built in.
      bool m_bNoneBuiltIn = false;
      // As an imaging choice that finds nothing without raising.
      bool m_bImagingAnswersNothing = false;

      ::factory::factory * imaging_factory() override
      {
         return m_bImagingAnswersNothing ? nullptr : ::aura::system::imaging_factory();
      }

      ::factory::factory * backend_component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation) override
      {
         std::string strComponent(scopedstrComponent.begin(), (size_t) scopedstrComponent.size());
         m_straAsked.push_back(strComponent + "_" + std::string(scopedstrImplementation.begin(), (size_t) scopedstrImplementation.size()));
         if (m_bEmptyNode && strComponent == "node")
         {
            return nullptr;
         }
         if (m_bNoneBuiltIn)
         {
            return ::aura::system::backend_component_factory(scopedstrComponent, "not_built_in");
         }
         return ::aura::system::backend_component_factory(scopedstrComponent, scopedstrImplementation);
      }

   };


   class AuraBackend :
      public ::testing::Test
   {
   public:

      ::trace_test::recording_tracer & m_tracer = ::apex_test::apex_system_fixture::process_tracer();
      ::trace_test::system_tracer_scope m_tracerscope{ &m_tracer };
      ::temporary_folder m_folder{ "vestrel_aura_backend_" };
      ::pointer < backend_system > m_psystem = ::pointer < backend_system >::adopt(new backend_system());
      ::pointer < ::platform::application > m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

      AuraBackend()
      {
         m_papplication->m_strAppId = "Halvern/VestrelPro";
         m_psystem->set_application(::pointer < ::platform::application >(m_papplication));
         m_psystem->initialize(m_psystem);
         m_psystem->create_file_services();
         auto pdirectorysystem = ::pointer < roaming_directory_system >::adopt(new roaming_directory_system());
         pdirectorysystem->m_pathRoaming = m_folder.path();
         pdirectorysystem->m_ppathsystem = m_psystem->m_ppathsystem;
         m_psystem->m_pdirectorysystem = pdirectorysystem;
         m_psystem->m_pfilesystem->m_pdirectorysystem = pdirectorysystem;
         m_psystem->m_ppathsystem->m_pdirectorysystem = pdirectorysystem;
         pdirectorysystem->initialize(m_psystem);
         std::filesystem::create_directories(m_folder.m_path / "system");
         std::filesystem::create_directories(m_folder.m_path / "Halvern" / "VestrelPro");
      }

      ~AuraBackend() override
      {
         m_psystem.release();
      }

      bool merged(const ::atom & atom)
      {
         return m_psystem->m_pfactoryProcess->has_factory_item(atom);
      }

      int traces_with(const std::string & str)
      {
         std::lock_guard lock(m_tracer.m_mutexLines);
         int iCount = 0;
         for (auto & line : m_tracer.m_linea)
         {
            iCount += line.m_strText.find(str) != std::string::npos ? 1 : 0;
         }
         return iCount;
      }

   };


   using string_list = std::vector < std::string >;


   ::payload null_payload()
   {
      ::payload payload;
      payload.m_etype = e_payload_null;
      return payload;
   }


} // namespace


TEST_F(AuraBackend, WithNothingConfiguredGdiplusIsMergedAndTheDepartmentMadeOnce)
{

   auto pdraw2d = m_psystem->draw2d();

   EXPECT_EQ(m_psystem->m_straAsked, string_list{ "draw2d_gdiplus" });
   EXPECT_TRUE(merged(::factory::key_of < gdiplus_mark >()));
   EXPECT_FALSE(merged(::factory::key_of < direct2d_mark >()));
   ASSERT_TRUE(pdraw2d);
   EXPECT_TRUE(dynamic_cast < backend_draw2d * >(pdraw2d));
   EXPECT_TRUE(m_psystem->m_pfactoryDraw2d);

   EXPECT_EQ(m_psystem->draw2d(), pdraw2d) << "the same department";
   EXPECT_EQ(m_psystem->m_straAsked.size(), 1u) << "asked once";

   backend_draw2d::s_iFinalized = 0;
   auto pdraw2dHeld = ::pointer < ::draw2d::draw2d >(pdraw2d);
   auto countReference = (long long) pdraw2dHeld->m_countReference;

   m_psystem->release_services();

   EXPECT_EQ(backend_draw2d::s_iFinalized, 1) << "finalised at the services' end";
   EXPECT_FALSE(m_psystem->m_pdraw2d);
   EXPECT_EQ((long long) pdraw2dHeld->m_countReference, countReference - 1) << "let go";
   EXPECT_FALSE(m_psystem->m_pfilesystem) << "the lower layers' services end too";

}


TEST_F(AuraBackend, TheDrawingFilesNameTheBackEndTrimmedAndAnEmptyOneFallsThrough)
{

   struct case_t
   {
      const char * m_pszName;
      const char * m_pszSystemFile;
      const char * m_pszApplicationFile;
      string_list m_straAsked;
   };

   const case_t casea[] =
   {
      { "directx11", "directx11", nullptr, { "draw2d_direct2d_directx11" } },
      { "direct2d", "direct2d", nullptr, { "draw2d_direct2d" } },
      { "a saved line", "gdiplus\r\n", nullptr, { "draw2d_gdiplus" } },
      { "blanks and a tab", " \tdirect2d \n", nullptr, { "draw2d_direct2d" } },
      { "with a byte-order mark", "\xEF\xBB\xBF" "direct2d\n", nullptr, { "draw2d_direct2d" } },
      { "empty system file", "", "direct2d\n", { "draw2d_direct2d" } },
      { "blank system file", " \r\n", "direct2d", { "draw2d_direct2d" } },
      { "the system file first", "gdiplus", "direct2d", { "draw2d_gdiplus" } },
      { "unknown: the fall-backs", "opengl\n", nullptr, { "draw2d_opengl", "draw2d_gdiplus" } },
      { "a library path: only a built-in name", "..\\..\\evil.dll\n", nullptr, { "draw2d_..\\..\\evil.dll", "draw2d_gdiplus" } },
   };

   for (auto & c : casea)
   {
      std::filesystem::remove(m_folder.m_path / "Halvern" / "VestrelPro" / "draw2d.txt");
      m_folder.write("system/draw2d.txt", c.m_pszSystemFile);
      if (c.m_pszApplicationFile)
      {
         m_folder.write("Halvern/VestrelPro/draw2d.txt", c.m_pszApplicationFile);
      }
      m_psystem->m_straAsked.clear();

      EXPECT_TRUE(m_psystem->draw2d_factory()) << c.m_pszName;

      EXPECT_EQ(m_psystem->m_straAsked, c.m_straAsked) << c.m_pszName;
   }

   m_folder.write("system/draw2d.txt", "");
   m_folder.write("draw2d.txt", "direct2d");
   m_papplication->m_strAppId = "";
   m_psystem->m_straAsked.clear();

   EXPECT_TRUE(m_psystem->draw2d_factory());

   EXPECT_EQ(m_psystem->m_straAsked, string_list{ "draw2d_gdiplus" }) << "without an application id no folder of it is read";

}


TEST_F(AuraBackend, ThePropertyComesFirstAndAPropertyWithoutAComponentGoesOnToTheConfiguredName)
{

   struct case_t { const char * m_pszName; ::payload m_payload; string_list m_straAsked; };

   const case_t casea[] =
   {
      { "direct2d", ::payload("direct2d"), { "draw2d_direct2d" } },
      { "not built in", ::payload("vulkan"), { "draw2d_vulkan", "draw2d_direct2d" } },
      { "empty", ::payload(""), { "draw2d_direct2d" } },
      { "null", null_payload(), { "draw2d_direct2d" } },
   };

   m_folder.write("system/draw2d.txt", "direct2d");

   for (auto & c : casea)
   {
      m_psystem->system_properties().set_property("draw2d", c.m_payload);
      m_psystem->m_straAsked.clear();

      EXPECT_TRUE(m_psystem->draw2d_factory()) << c.m_pszName;

      EXPECT_EQ(m_psystem->m_straAsked, c.m_straAsked) << c.m_pszName;
   }

}


TEST_F(AuraBackend, WhenNoDrawingComponentIsLeftTheChoiceRaises)
{

   struct case_t { const char * m_pszFile; string_list m_straAsked; };

   const case_t casea[] =
   {
      { "opengl", { "draw2d_opengl", "draw2d_gdiplus", "draw2d_direct2d", "draw2d_cairo" } },
      { "gdiplus", { "draw2d_gdiplus", "draw2d_direct2d", "draw2d_cairo" } },
   };

   m_psystem->m_bNoneBuiltIn = true;

   for (auto & c : casea)
   {
      m_folder.write("system/draw2d.txt", c.m_pszFile);
      m_psystem->m_straAsked.clear();

      std::string strMessage;
      long long iStatus = 0;

      try
      {
         m_psystem->draw2d_factory();
      }
      catch (const ::exception & exception)
      {
         strMessage = exception.m_strMessage.c_str();
         iStatus = exception.m_estatus.as_i64();
      }

      EXPECT_EQ(strMessage, "No draw2d plugin available") << c.m_pszFile;
      EXPECT_EQ(iStatus, -2) << c.m_pszFile;
      EXPECT_EQ(m_psystem->m_straAsked, c.m_straAsked) << "the name, then each other fall-back once: " << c.m_pszFile;
   }

}


TEST_F(AuraBackend, TheImagingPropertyIsTrimmedAndWithoutAnImagingComponentStartUpGoesOn)
{

   m_psystem->system_properties().set_property("imaging", "  wic \r\n");
   m_papplication->set_optional_flag(::aura::system::e_byte_imaging, true);

   m_psystem->draw2d();

   EXPECT_EQ(m_psystem->m_straAsked, (string_list{ "draw2d_gdiplus", "imaging_wic", "imaging_wic", "imaging_freeimage" }));
   EXPECT_EQ(traces_with("Failed to initialize imaging library."), 0);
   EXPECT_TRUE(m_psystem->m_pdraw2d) << "the drawing department exists";

   m_psystem->m_pdraw2d.release();
   m_psystem->m_bImagingAnswersNothing = true;

   m_psystem->draw2d();

   EXPECT_EQ(traces_with("Failed to initialize imaging library."), 1) << "an imaging choice that finds nothing without raising";
   m_psystem->m_bImagingAnswersNothing = false;

   std::string strMessage;

   try
   {
      m_psystem->imaging_factory();
   }
   catch (const ::exception & exception)
   {
      strMessage = exception.m_strMessage.c_str();
   }

   EXPECT_EQ(strMessage, "No imaging pluging available!!.");

}


TEST_F(AuraBackend, WithoutTheImagingSwitchNoImagingIsAskedFor)
{

   m_psystem->draw2d();

   EXPECT_EQ(m_psystem->m_straAsked, string_list{ "draw2d_gdiplus" });

}


TEST_F(AuraBackend, TheWindowingAndTheAmbientAreMergedOnce)
{

   auto ewindowingtoolkit = ::stored_windowing_toolkit();
   ::set_windowing_toolkit(e_windowing_toolkit_none);
   // The platform system's own windowing step (the veru-level toolkit) is tested with it.
   m_psystem->m_bVeruWindowingLoaded = true;

   m_psystem->windowing_factory_exchange();
   m_psystem->windowing_factory_exchange();

   EXPECT_EQ(::stored_windowing_toolkit(), e_windowing_toolkit_win32) << "kind 0 becomes 2";

   m_psystem->operating_ambient_factory_exchange();
   m_psystem->operating_ambient_factory_exchange();

   EXPECT_EQ(m_psystem->m_straAsked, (string_list{ "windowing_win32", "operating_ambient_windows" }));
   EXPECT_TRUE(merged(::factory::key_of < windowing_mark >()));
   EXPECT_TRUE(merged(::factory::key_of < ambient_mark >()));

   ::set_windowing_toolkit(ewindowingtoolkit);

}


TEST_F(AuraBackend, TheNodeExchangeMergesTheNodeOrTracesAndAnswersNull)
{

   auto pfactory = m_psystem->node_factory_exchange();

   EXPECT_TRUE(pfactory);
   EXPECT_TRUE(merged(::factory::key_of < node_mark >()));

   m_psystem->m_bEmptyNode = true;

   EXPECT_FALSE(m_psystem->node_factory_exchange());
   EXPECT_EQ(traces_with("Fatal Error: Failed to do node factory_item exchange (system::([a-z0-9_]+)_factory).\n"), 1);

}


namespace
{


   // Counts what is made and finalised.
   class counting_devices :
      public ::hardware::devices
   {
   public:
      static inline int s_iMade = 0;
      static inline int s_iFinalized = 0;
      counting_devices() { s_iMade++; }
      long long finalize() override
      {
         s_iFinalized++;
         return ::hardware::devices::finalize();
      }
   };


} // namespace


TEST_F(AuraBackend, TheDeviceServiceIsMadeOnceFromTheFactoryAndEndsWithTheServices)
{

   EXPECT_FALSE(m_psystem->devices()) << "none before it is asked for";

   std::string strMessage;

   try
   {
      m_psystem->defer_create_devices();
   }
   catch (const ::exception & exception)
   {
      strMessage = exception.m_strMessage.c_str();
   }

   EXPECT_EQ(strMessage, "No factory for type : 'class hardware::devices'");
   EXPECT_FALSE(m_psystem->devices());

   m_psystem->m_pfactoryProcess->add_factory_item < counting_devices, ::hardware::devices >();
   counting_devices::s_iMade = 0;
   counting_devices::s_iFinalized = 0;

   m_psystem->defer_create_devices();
   m_psystem->defer_create_devices();

   EXPECT_TRUE(dynamic_cast < counting_devices * >(m_psystem->devices()));
   EXPECT_EQ(counting_devices::s_iMade, 1) << "made once";

   m_psystem->release_services();

   EXPECT_EQ(counting_devices::s_iFinalized, 1);
   EXPECT_FALSE(m_psystem->devices());

}


namespace
{


   // Writes down the notifications of its kind.
   class noting_device_listener :
      public ::hardware::device_listener
   {
   public:


      std::vector < std::string > m_straHeard;


      void on_device_arrival(::hardware::enum_device edevice) override { m_straHeard.push_back("arrival " + std::to_string((int) edevice)); }

      void on_device_removal(::hardware::enum_device edevice) override { m_straHeard.push_back("removal " + std::to_string((int) edevice)); }


   };


} // namespace


// A listener subscribes through the system: the system makes its device service for the first
// kind asked, the kind's group tells the listener, and leaving erases the group.
TEST_F(AuraBackend, ADeviceListenerSubscribesThroughTheSystemsDeviceServiceMadeOnDemand)
{

   ASSERT_EQ(::platform::current_system(), static_cast < ::platform::system * >(m_psystem.m_p));

   auto plistener = ::pointer < noting_device_listener >::adopt(new noting_device_listener());

   plistener->register_device_listener(::hardware::e_device_monitor);

   EXPECT_FALSE(m_psystem->devices()) << "without the service's factory item the listener is not registered, silently";

   m_psystem->m_pfactoryProcess->add_factory_item < ::hardware::devices, ::hardware::devices >();

   m_psystem->m_pfactoryProcess->add_factory_item < ::hardware::device_group, ::hardware::device_group >();

   plistener->register_device_listener(::hardware::e_device_monitor);

   auto pdevices = m_psystem->devices();

   ASSERT_TRUE(pdevices);

   auto pgroup = pdevices->device_group(::hardware::e_device_monitor);

   ASSERT_TRUE(pgroup);

   pgroup->device_arrival();

   pgroup->device_removal();

   EXPECT_EQ(plistener->m_straHeard, (string_list{ "arrival 2", "removal 2" }));

   plistener->unregister_device_listener(::hardware::e_device_audio);

   EXPECT_TRUE(pdevices->device_group(::hardware::e_device_monitor)) << "another kind leaves it";

   plistener->unregister_device_listener(::hardware::e_device_monitor);

   EXPECT_FALSE(pdevices->device_group(::hardware::e_device_monitor));

   EXPECT_EQ(pdevices->m_mapdevicegroup.get_count(), 0);

   m_psystem->release_services();

}


TEST_F(AuraBackend, ImagingIsMadeOnlyWhenTheApplicationAsksForIt)
{

   EXPECT_FALSE(m_psystem->imaging()) << "without the switch";
   EXPECT_FALSE(m_psystem->m_pimaging);

   m_papplication->set_optional_flag(::aura::system::e_byte_imaging, false);

   EXPECT_FALSE(m_psystem->imaging()) << "set and off";

   m_papplication->set_optional_flag(::aura::system::e_byte_imaging, true);

   auto pimaging = m_psystem->imaging();

   ASSERT_TRUE(pimaging);
   EXPECT_EQ(m_psystem->imaging(), pimaging) << "made once";
   EXPECT_EQ(pimaging->m_pcontext, m_psystem->m_pcontext) << "initialised with the system";

}


namespace
{


   // The topics the text output is handed.
   class topic_recording_write_text :
      public ::write_text::write_text
   {
   public:
      std::vector < long long > m_iaTopic;
      void handle_topic(::topic * ptopic, ::handler_context *) override
      {
         m_iaTopic.push_back(ptopic->m_atom.m_iId);
      }
   };


} // namespace


TEST_F(AuraBackend, WithoutTheImagingSwitchNoTextOutputIsMadeAndItsTopicGoesToTheOneThereIs)
{

   auto pdraw2d = m_psystem->draw2d();

   EXPECT_FALSE(m_psystem->write_text()) << "none made without the switch";
   EXPECT_FALSE(pdraw2d->m_pwritetext);

   auto pwritetext = ::pointer < topic_recording_write_text >::adopt(new topic_recording_write_text());
   pdraw2d->m_pwritetext = pwritetext;

   EXPECT_EQ(m_psystem->write_text(), pwritetext.m_p) << "the drawing department's";

   ::topic topicText(::atom(1, 1048718));
   ::topic topicOtherKind(::atom(2, 1048718));
   ::topic topicOtherId(::atom(1, 1048719));

   m_psystem->handle_topic(&topicOtherKind, nullptr);
   m_psystem->handle_topic(&topicText, nullptr);
   m_psystem->handle_topic(&topicOtherId, nullptr);

   EXPECT_EQ(pwritetext->m_iaTopic, std::vector < long long >{ 1048718 });

   pdraw2d->m_pwritetext.release();

}


TEST_F(AuraBackend, TheDrawingDepartmentsHooksRunFromTheSaveOptionsAndTheToolsWhichRegisterTheTaskToolItem)
{

   ::atom atomTaskTool(::draw2d::g_iTaskToolItemAtomKind, 0);

   m_psystem->m_timeStamp = {};

   m_psystem->apply_save_options();
   m_psystem->register_draw2d_tools();

   EXPECT_NE(m_psystem->m_timeStamp, ::veru::time()) << "the save options refresh the system's time stamp";
   EXPECT_TRUE(merged(atomTaskTool)) << "registered without a drawing department too";
   EXPECT_FALSE(m_psystem->m_pdraw2d) << "neither makes the department";

   m_psystem->m_pfactoryProcess->get_factory_item(atomTaskTool).release();

   auto pdraw2d = dynamic_cast < backend_draw2d * >(m_psystem->draw2d());
   ASSERT_TRUE(pdraw2d);

   m_psystem->apply_save_options();

   EXPECT_EQ(pdraw2d->m_iSaveHook, 1);
   EXPECT_EQ(pdraw2d->m_iToolsHook, 0);

   m_psystem->register_draw2d_tools();

   EXPECT_EQ(pdraw2d->m_iSaveHook, 1);
   EXPECT_EQ(pdraw2d->m_iToolsHook, 1);
   EXPECT_TRUE(merged(atomTaskTool));

}


TEST_F(AuraBackend, TheHistoryIsMadeWhenNoneIsHeldAndLetGo)
{

   m_psystem->create_history();

   auto phistory = ::pointer < ::apex::history >(m_psystem->m_phistory);

   ASSERT_TRUE(phistory);

   m_psystem->create_history();

   EXPECT_EQ(m_psystem->m_phistory, phistory) << "the one held stays";

   m_psystem->release_history();

   EXPECT_FALSE(m_psystem->m_phistory);

}


TEST_F(AuraBackend, TheLayersEndRunsTheDrawingDepartmentsTerminationBeforeItIsFinalised)
{

   m_psystem->finalize_system_layers();

   ASSERT_FALSE(m_psystem->m_pdraw2d) << "no department is made for its end";

   m_psystem->draw2d();
   backend_draw2d::s_straEnd.clear();

   m_psystem->finalize_system_layers();

   EXPECT_EQ(backend_draw2d::s_straEnd, (string_list{ "terminate", "finalize" }));
   EXPECT_FALSE(m_psystem->m_pdraw2d);

}


namespace
{


   class test_image_context :
      public ::image::image_context
   {
   public:
      static inline int s_iFinalized = 0;
      long long finalize() override
      {
         s_iFinalized++;
         return ::image::image_context::finalize();
      }
   };


   class imaging_mark : virtual public ::particle {};


   void imaging_backend(::factory::factory * pfactory)
   {
      pfactory->add_factory_item < imaging_mark, imaging_mark >();
      pfactory->add_factory_item < test_image_context, ::image::image_context >();
   }


   // An imaging component that makes no image context.
   void bare_imaging_backend(::factory::factory * pfactory)
   {
      pfactory->add_factory_item < imaging_mark, imaging_mark >();
   }


   ::factory_registration g_factoryregistrationaImaging[] =
   {
      { "imaging_vestrelimg", &imaging_backend, nullptr },
      { "imaging_vestrelbare", &bare_imaging_backend, nullptr },
   };


   const bool g_bImagingLinked = []
   {
      for (auto & factoryregistration : g_factoryregistrationaImaging)
      {
         ::link_factory_registration(&factoryregistration);
      }
      return true;
   }();


   // Tells the order the two form objects went in.
   class departing :
      virtual public ::particle
   {
   public:
      std::vector < std::string > * m_pstraGone;
      std::string m_strName;
      departing(std::vector < std::string > * pstraGone, const char * pszName) : m_pstraGone(pstraGone), m_strName(pszName) {}
      ~departing() override { m_pstraGone->push_back(m_strName); }
   };


} // namespace


TEST_F(AuraBackend, AnAuraContextMakesItsImageContextOnceAndOnlyWhenTheApplicationAsksForImaging)
{

   auto pcontext = ::pointer < ::aura::context >::adopt(new ::aura::context());

   pcontext->m_pcontext = m_papplication;

   m_psystem->system_properties().set_property("imaging", "vestrelimg");

   pcontext->create_image_context();

   EXPECT_FALSE(pcontext->m_pimagecontext) << "without the switch";
   EXPECT_TRUE(m_psystem->m_straAsked.empty()) << "no drawing, no imaging asked";
   EXPECT_FALSE(merged(::factory::key_of < imaging_mark >()));

   m_papplication->set_optional_flag(::aura::system::e_byte_imaging, true);

   pcontext->create_image_context();

   ASSERT_TRUE(pcontext->m_pimagecontext);
   EXPECT_TRUE(dynamic_cast < test_image_context * >(pcontext->m_pimagecontext.m_p));
   EXPECT_TRUE(merged(::factory::key_of < imaging_mark >()));
   EXPECT_TRUE(m_psystem->m_pdraw2d) << "the drawing department is asked for first";

   auto pimagecontext = pcontext->m_pimagecontext.m_p;
   auto straAsked = m_psystem->m_straAsked;

   pcontext->create_image_context();

   EXPECT_EQ(pcontext->m_pimagecontext.m_p, pimagecontext) << "made once";
   EXPECT_EQ(m_psystem->m_straAsked, straAsked) << "nothing asked again";

   test_image_context::s_iFinalized = 0;

   pcontext->finalize();

   EXPECT_EQ(test_image_context::s_iFinalized, 1);
   EXPECT_FALSE(pcontext->m_pimagecontext);

   m_psystem->release_services();

}


TEST_F(AuraBackend, AnImagingComponentWithoutAnImageContextLeavesNoneAndNoImagingAtAllThrows)
{

   auto pcontext = ::pointer < ::aura::context >::adopt(new ::aura::context());

   pcontext->m_pcontext = m_papplication;

   m_papplication->set_optional_flag(::aura::system::e_byte_imaging, true);

   m_psystem->system_properties().set_property("imaging", "vestrelbare");

   EXPECT_NO_THROW(pcontext->create_image_context());
   EXPECT_FALSE(pcontext->m_pimagecontext);
   EXPECT_EQ(traces_with("No factory for type : "), 1);

   m_psystem->m_bNoneBuiltIn = true;

   std::string strMessage;

   try
   {
      pcontext->create_image_context();
   }
   catch (const ::exception & exception)
   {
      strMessage = exception.m_strMessage.c_str();
   }

   EXPECT_EQ(strMessage, "No imaging pluging available!!.");

   pcontext->finalize();

   m_psystem->release_services();

}


TEST(UserFormHandler, ItsTwoObjectsGoWithItTheSecondFirst)
{

   std::vector < std::string > straGone;

   {

      auto pformhandler = ::pointer < ::user::form_handler >::adopt(new ::user::form_handler());

      pformhandler->m_pparticleFormA = ::pointer < ::particle >::adopt(new departing(&straGone, "first"));

      pformhandler->m_pparticleFormB = ::pointer < ::particle >::adopt(new departing(&straGone, "second"));

      pformhandler->form_handler_operation();

      EXPECT_TRUE(straGone.empty());

   }

   EXPECT_EQ(straGone, (std::vector < std::string >{ "second", "first" }));

}


TEST(AuraContextAlone, UnderASystemBelowTheAuraLayerNoImageContextIsMade)
{

   ::apex_test::apex_system_fixture fixture;

   auto papplication = ::pointer < ::aura::application >::adopt(new ::aura::application());

   papplication->set_optional_flag(::aura::system::e_byte_imaging, true);

   auto pcontext = ::pointer < ::aura::context >::adopt(new ::aura::context());

   pcontext->m_pcontext = papplication;

   EXPECT_NO_THROW(pcontext->create_image_context());

   EXPECT_FALSE(pcontext->m_pimagecontext);

   pcontext->m_pcontext = nullptr;

}
