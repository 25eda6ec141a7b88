#include "aura/system/system.h"
#include "aura/system/trigonometry.h"
#include "aqua/component/optional_component.h"
#include "aqua/session/session.h"
#include "veru/collection/pointer_array.h"
#include "veru/factory/factory.h"
#include "veru/image/icon.h"
#include "veru/platform/application.h"
#include "veru/platform/factory_registration.h"
#include "veru/trace/trace_category.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   std::string std_text(const ::string & str)
   {

      return std::string(str.c_str(), (size_t) str.length());

   }


   // An aura system that has run its initialisation, ended whole by the case.
   class AuraSystem :
      public ::testing::Test
   {
   public:

      ::pointer < ::aura::system > m_psystem = ::pointer < ::aura::system >::adopt(new ::aura::system());

      AuraSystem()
      {
         m_psystem->set_application(::pointer < ::platform::application >::adopt(new ::platform::application()));
         m_psystem->initialize(m_psystem);
      }

      ~AuraSystem() override
      {
         m_psystem.release();
      }

   };


} // namespace


TEST_F(AuraSystem, TheFixedPointTablesHoldTruncatedWholeDegrees)
{

   struct case_t { const char * m_pszName; long long m_iValue; long long m_iExpected; };

   const case_t casea[] =
   {
      { "cos_fixed31[0]", ::aura::cos_fixed31[0], 2147483648LL },
      { "sin_fixed31[30]", ::aura::sin_fixed31[30], 1073741823LL },
      { "cos_fixed31[60]", ::aura::cos_fixed31[60], 1073741824LL },
      { "cos_fixed31[180]", ::aura::cos_fixed31[180], -2147483648LL },
      { "sin_fixed31[270]", ::aura::sin_fixed31[270], -2147483648LL },
      { "cos_fixed31[90]", ::aura::cos_fixed31[90], 0LL },
      { "sin_fixed34[9]", ::aura::sin_fixed34[9], 2687523645LL },
      { "cos_fixed34[9]", ::aura::cos_fixed34[9], 16968356485LL },
   };

   for (auto & c : casea)
   {
      EXPECT_EQ(c.m_iValue, c.m_iExpected) << c.m_pszName;
   }

   EXPECT_DOUBLE_EQ(::aura::pi, 3.14159265358979323846);
   EXPECT_FLOAT_EQ(::aura::sin_float[90], 1.0f);
   EXPECT_FLOAT_EQ(::aura::cos_float[0], 1.0f);

}


TEST_F(AuraSystem, ItsInitialisationRegistersTheIconAndSetsTheTwoTraceCategories)
{

   EXPECT_TRUE(m_psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::image::icon >()));

   auto ptracecategorya = ::trace_categories();
   ASSERT_NE(ptracecategorya, nullptr);
   EXPECT_TRUE(ptracecategorya->element_at(::trace_category_windowing)->m_bEnabled);
   EXPECT_FALSE(ptracecategorya->element_at(::trace_category_prodevian)->m_bEnabled);

}


TEST_F(AuraSystem, TheWallpaperTransformHasItsAuraLibraryAndOtherNamesTheApexMapping)
{

   EXPECT_EQ(std_text(m_psystem->library_of_factory_type("WallPaper_Transform")), "app/aura/graphics/image/wallpaper_transform");
   EXPECT_EQ(std_text(m_psystem->library_of_factory_type("wallpaper_transform")), "app/aura/graphics/image/wallpaper_transform");
   EXPECT_EQ(std_text(m_psystem->library_of_factory_type("WALLPAPER_TRANSFORM")), "app/aura/graphics/image/wallpaper_transform");
   EXPECT_EQ(std_text(m_psystem->library_of_factory_type("fs_raw_folder_protocol")), "apex/filesystem/fs/raw_folder");
   EXPECT_EQ(std_text(m_psystem->library_of_factory_type("other")), "");

}


TEST_F(AuraSystem, DataUrlPayloadsMoveIntoTheMapUnderNumberedKeys)
{

   struct case_t
   {
      const char * m_pszName;
      const char * m_pszText;
      int m_iEntriesBefore;
      const char * m_pszExpected;
      const char * m_pszKey;
      const char * m_pszPayload;
   };

   const case_t casea[] =
   {
      { "one PNG", "<img src=\"data:image/png;base64,YWJj\">", 0, "<img src=\"data:image/png;base64,%pack1%\">", "%pack1%", "YWJj" },
      { "a map holding one", "<img src=\"data:image/png;base64,YWJj\">", 1, "<img src=\"data:image/png;base64,%pack2%\">", "%pack2%", "YWJj" },
      { "after a letter: stops there", "metadata:image/png;base64,QUFB data:image/png;base64,QkJC", 0, "metadata:image/png;base64,QUFB data:image/png;base64,QkJC", nullptr, nullptr },
      { "a character set, not base64", "data:text/plain;charset=utf-8,abc", 0, "data:text/plain;charset=utf-8,abc", nullptr, nullptr },
      { "another six-letter encoding", "data:a;binary,QQ", 0, "data:a;binary,QQ", nullptr, nullptr },
      { "a second semicolon ends the encoding", "data:a;base64;QQ,zz", 0, "data:a;base64;%pack1%,zz", "%pack1%", "QQ" },
      { "encoding in capitals, two URLs", "data:a;BASE64,QQ== x data:b;base64,Qg", 0, "data:a;BASE64,%pack1% x data:b;base64,%pack2%", "%pack2%", "Qg" },
   };

   for (auto & c : casea)
   {
      ::pair_map < ::string, ::string > map;
      if (c.m_iEntriesBefore)
      {
         map["earlier"] = "kept";
      }
      ::string strText(c.m_pszText);

      m_psystem->pack_data_urls(map, strText);

      EXPECT_EQ(std_text(strText), c.m_pszExpected) << c.m_pszName;
      if (c.m_pszKey)
      {
         auto pnode = map.find_node(c.m_pszKey);
         EXPECT_TRUE(pnode) << c.m_pszName;
         EXPECT_EQ(pnode ? std_text(pnode->m_value) : std::string(), c.m_pszPayload) << c.m_pszName;
      }
      else
      {
         EXPECT_EQ(map.get_count(), c.m_iEntriesBefore) << c.m_pszName;
      }
   }

}


TEST_F(AuraSystem, UnderTheAuraSystemAnApexSessionIsMadeAsAnAquaSession)
{

   auto psession = m_psystem->m_pfactoryProcess->create < ::apex::session >(nullptr);

   EXPECT_TRUE(dynamic_cast < ::aqua::session * >(psession.m_p));

   psession.release();

}


namespace
{


   // The object the optional component offers the system.
   class offered_object :
      public ::particle
   {
   };


   class present_optional_component :
      public ::aqua::optional_component
   {
   public:

      static inline int s_iMade = 0;
      ::particle * m_pparticleInitializedWith = nullptr;
      ::pointer < offered_object > m_pobject = ::pointer < offered_object >::adopt(new offered_object());

      present_optional_component()
      {
         s_iMade++;
      }

      void initialize(::particle * pparticle) override
      {
         ::aqua::optional_component::initialize(pparticle);
         m_pparticleInitializedWith = pparticle;
      }

      ::particle * component_object() override
      {
         return m_pobject;
      }

   };


   void optional_component_library(::factory::factory * pfactory)
   {
      pfactory->add_factory_item < present_optional_component, ::aqua::optional_component >();
   }


   ::factory_registration g_factoryregistrationOptionalComponent{ ::aqua::optional_component::LIBRARY_NAME, &optional_component_library, nullptr };


} // namespace


TEST_F(AuraSystem, TheOptionalAquaComponentIsMadeOnceFromItsLibraryAndTheSystemGoesOnWithoutIt)
{

   EXPECT_ANY_THROW(m_psystem->optional_aqua_component()) << "no such library yet";
   EXPECT_FALSE(m_psystem->m_pparticleAuraComponent);
   EXPECT_FALSE(m_psystem->optional_aqua_component_object());

   ::link_factory_registration(&g_factoryregistrationOptionalComponent);

   present_optional_component::s_iMade = 0;

   auto pparticleOffered = m_psystem->optional_aqua_component();

   auto pcomponent = dynamic_cast < present_optional_component * >(m_psystem->m_pparticleAuraComponent.m_p);
   ASSERT_TRUE(pcomponent);
   EXPECT_EQ(pparticleOffered, pcomponent->m_pobject.m_p);
   EXPECT_EQ(pcomponent->m_pparticleInitializedWith, static_cast < ::particle * >(m_psystem.m_p));

   EXPECT_EQ(m_psystem->optional_aqua_component(), pparticleOffered);
   EXPECT_EQ(m_psystem->optional_aqua_component_object(), pparticleOffered);
   EXPECT_EQ(present_optional_component::s_iMade, 1) << "made once";

}
