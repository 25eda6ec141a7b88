#include "../../apex/system/apex_system_fixture.h"

#include "apex/geo/geo.h"
#include "axis/networking/email_department.h"
#include "axis/session/session.h"
#include "axis/system/system.h"
#include "axis/user/user.h"
#include "veru/database/field.h"
#include "veru/factory/factory.h"
#include "veru/html/html.h"
#include "veru/image/icon.h"
#include "veru/internet/internet.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   // The axis system as the program starts it, with the apex test node and the command line
   // taken as done, so nothing is written to the user's folders.
   class AxisSystem :
      public ::testing::Test
   {
   public:

      ::trace_test::recording_tracer & m_tracer = ::apex_test::apex_system_fixture::process_tracer();
      ::trace_test::system_tracer_scope m_tracerscope{ &m_tracer };
      ::pointer < ::axis::system > m_psystem = ::pointer < ::axis::system >::adopt(new ::axis::system());
      ::pointer < ::apex::application > m_papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());
      ::pointer < ::apex_test::recording_node > m_pnode = ::pointer < ::apex_test::recording_node >::adopt(new ::apex_test::recording_node());

      AxisSystem()
      {
         m_psystem->set_application(m_papplication);
         m_psystem->m_pnode = m_pnode;
         m_psystem->m_bCommandLineProcessed = true;
      }

      ~AxisSystem() override
      {
         m_psystem->m_pnode.release();
         m_psystem->m_papplication.release();
         m_psystem->m_pcontext = nullptr;
      }

      bool registered(const ::atom & atom)
      {
         return m_psystem->m_pfactoryProcess->has_factory_item(atom);
      }

   };


} // namespace


TEST_F(AxisSystem, ItsConstructionRegistersTheAxisSessionAndUserLayerAndItsInitialisationTheField)
{

   auto psession = m_psystem->m_pfactoryProcess->create < ::platform::session >(nullptr);
   EXPECT_TRUE(dynamic_cast < ::axis::session * >(psession.m_p));
   psession.release();

   ::testing::internal::CaptureStdout();
   auto puser = m_psystem->m_pfactoryProcess->create < ::user::user >(nullptr);
   ::testing::internal::GetCapturedStdout();
   EXPECT_TRUE(dynamic_cast < ::axis::user * >(puser.m_p));
   puser.release();

   EXPECT_TRUE(m_psystem->m_pfactoryProcess->create < ::geo::geo >(nullptr));

   EXPECT_FALSE(registered(::factory::key_of < ::database::field >())) << "not before the initialisation";

   m_psystem->initialize_system();

   EXPECT_TRUE(registered(::factory::key_of < ::database::field >()));
   EXPECT_TRUE(m_psystem->m_pfactoryProcess->create < ::database::field >(nullptr));

}


TEST_F(AxisSystem, TheHtmlDepartmentIsMadeOnceAndAnEmptyAxisObjectIsNoFailure)
{

   EXPECT_FALSE(m_psystem->get_axis_object());

   m_psystem->defer_create_html();

   auto phtml = m_psystem->m_phtml.m_p;

   ASSERT_TRUE(phtml);
   EXPECT_EQ(phtml->m_pcontext, m_psystem->m_pcontext) << "initialised with the system";

   m_psystem->defer_create_html();

   EXPECT_EQ(m_psystem->m_phtml.m_p, phtml) << "made once";

   auto phtmlHeld = ::pointer < ::html::html >(m_psystem->m_phtml);

   m_psystem->create_html();

   EXPECT_TRUE(m_psystem->m_phtml);
   EXPECT_NE(m_psystem->m_phtml.m_p, phtmlHeld.m_p) << "a new one replaces it";

}


TEST_F(AxisSystem, TheEmailDepartmentComesWithTheFirstInitialisationAndStays)
{

   EXPECT_FALSE(m_psystem->get_email_department());

   m_psystem->initialize(m_psystem);

   EXPECT_TRUE(registered(::factory::key_of < ::image::icon >())) << "the aura layer's step ran first";

   auto pemaildepartment = m_psystem->get_email_department();

   ASSERT_TRUE(pemaildepartment);
   EXPECT_EQ(pemaildepartment->m_pcontext, m_psystem->m_pcontext) << "initialised with the system";

   m_psystem->initialize(m_psystem);

   EXPECT_EQ(m_psystem->get_email_department(), pemaildepartment) << "the same one";

}


TEST_F(AxisSystem, AnAddressNeedsADomainAfterItsAtAndAValidOneADotAfterItsStartAndAKnownExtension)
{

   m_psystem->initialize(m_psystem);
   m_psystem->initialize_system();
   ASSERT_TRUE(m_psystem->m_pinternet);
   m_psystem->m_pinternet->m_straExtension.clear();
   m_psystem->m_pinternet->m_straExtension.add("com");

   struct case_t { std::string m_strAddress; bool m_bAddress; bool m_bValid; };

   const case_t casea[] =
   {
      { "a@b.com", true, true },
      { "@b.com", true, true },
      { "a@b.COM", true, true },
      { "a@", false, false },
      { "a@bcom", true, false },
      { "a@b", true, false },
      { "a@.com", true, false },
      { "abc", false, false },
      { "a@b.zzqx", true, false },
      { std::string("a@\0b.com", 8), false, false },
      { "", false, false },
   };

   auto pemaildepartment = m_psystem->get_email_department();

   for (auto & c : casea)
   {
      ::string strAddress(c.m_strAddress.data(), (long long) c.m_strAddress.size());
      EXPECT_EQ(pemaildepartment->is_email_address(strAddress), c.m_bAddress) << c.m_strAddress;
      EXPECT_EQ(pemaildepartment->is_valid_email_address(strAddress), c.m_bValid) << c.m_strAddress;
   }

   // Without the internet department no extension is known.
   auto pinternet = m_psystem->m_pinternet;
   m_psystem->m_pinternet.release();
   EXPECT_FALSE(pemaildepartment->is_valid_email_address("a@b.com"));
   m_psystem->m_pinternet = pinternet;

   // An address cut from a longer text ends where it is cut: its '@' is its last byte.
   const char szLonger[] = "a@b.com";
   const ::scoped_string scopedstrCut(szLonger, 2);
   EXPECT_FALSE(pemaildepartment->is_email_address(scopedstrCut));
   EXPECT_FALSE(pemaildepartment->is_valid_email_address(scopedstrCut));

}


TEST(AxisSystemService, TheServiceIsMadeOnceForTheFirstArgumentAndNoneMadeIsNoFailure)
{

   struct serving_system : ::axis::system
   {
      std::vector < ::particle * > m_pparticleaAsked;
      bool m_bMakes = true;
      ::pointer < ::particle > create_axis_service(::particle * pparticleArgument) override
      {
         m_pparticleaAsked.push_back(pparticleArgument);
         return m_bMakes ? ::pointer < ::particle >::adopt(new ::particle()) : ::pointer < ::particle >();
      }
   };

   auto psystem = ::pointer < serving_system >::adopt(new serving_system());

   auto pparticleFirst = ::pointer < ::particle >::adopt(new ::particle());

   auto pparticleSecond = ::pointer < ::particle >::adopt(new ::particle());

   psystem->m_bMakes = false;

   EXPECT_EQ(psystem->get_axis_service(pparticleFirst), nullptr);

   psystem->m_bMakes = true;

   auto pservice = psystem->get_axis_service(pparticleFirst);

   ASSERT_NE(pservice, nullptr) << "asked again while none is held";

   EXPECT_EQ(psystem->get_axis_service(pparticleSecond), pservice);

   EXPECT_EQ(psystem->m_pparticleaAsked, (std::vector < ::particle * >{ pparticleFirst.m_p, pparticleFirst.m_p })) << "the argument passed through, and only while none is held";

   EXPECT_EQ(psystem->::platform::system::create_axis_service(pparticleFirst).m_p, nullptr) << "the platform system makes none";

}
