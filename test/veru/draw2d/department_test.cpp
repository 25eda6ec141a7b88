#include "text_recording_graphics.h"
#include "../exception/thrown_test_support.h"
#include "veru/draw2d/api.h"
#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/task_tool_item.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/function/callable_procedure.h"
#include "veru/platform/factory_registration.h"
#include "veru/property/property.h"
#include "veru/write_text/write_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>


namespace
{


   std::atomic < int > g_iTextDepartmentsMade{ 0 };


   template < int t_iKind >
   class plugin_write_text :
      public ::write_text::write_text
   {
   public:

      plugin_write_text() { g_iTextDepartmentsMade++; }

   };


   void pango_text_factory(::factory::factory * pfactory)
   {
      pfactory->add_factory_item < plugin_write_text < 1 >, ::write_text::write_text >();
   }


   void direct2d_text_factory(::factory::factory * pfactory)
   {
      pfactory->add_factory_item < plugin_write_text < 2 >, ::write_text::write_text >();
   }


   ::factory_registration g_factoryregistrationPango{ "write_text_pango", &pango_text_factory, nullptr };
   ::factory_registration g_factoryregistrationDirect2d{ "write_text_direct2d", &direct2d_text_factory, nullptr };


   // A registration is a list node: linked twice it would make the list a ring.
   void link_text_plugin_once(::factory_registration & factoryregistration)
   {
      for (auto p = ::factory_registration_list; p; p = p->m_pnext)
      {
         if (p == &factoryregistration)
         {
            return;
         }
      }
      ::link_factory_registration(&factoryregistration);
   }


   // A system with a department of its own, as the drawing back-end's choice makes it.
   class department_fixture :
      public ::draw2d_test::fixture
   {
   public:


      ::pointer < ::draw2d::draw2d > m_pdraw2d = ::pointer < ::draw2d::draw2d >::adopt(new ::draw2d::draw2d());


      department_fixture()
      {
         m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d_test::text_recording_graphics, ::draw2d::graphics >();
         m_pdraw2d->initialize(m_psystem.get());
      }


   };


} // namespace


TEST(Draw2dDepartment, TextPluginsAreTriedInOrderAndTheLastFailureIsRaised)
{
   {
      department_fixture fixture;
      EXPECT_EQ(::thrown_test::thrown_message([&] { fixture.m_pdraw2d->write_text_factory(); }), "No write_text pluging available!!");
      auto strMessage = ::thrown_test::thrown_message([&] { fixture.m_pdraw2d->initialize_write_text(); });
      EXPECT_NE(strMessage.find("No factory for type : '"), std::string::npos) << strMessage;
      EXPECT_NE(strMessage.find("write_text"), std::string::npos) << strMessage;
      EXPECT_EQ(fixture.m_pdraw2d->m_pwritetext.get(), nullptr);
   }
   link_text_plugin_once(g_factoryregistrationPango);
   {
      department_fixture fixture;
      fixture.m_pdraw2d->find_or_add_property("write_text") = "no_such_text_library";
      auto pwritetext = fixture.m_pdraw2d->get_write_text();
      EXPECT_NE(dynamic_cast < plugin_write_text < 1 > * >(pwritetext), nullptr) << "the last fallback";
      EXPECT_EQ(fixture.m_pdraw2d->get_write_text(), pwritetext) << "made once";
   }
   link_text_plugin_once(g_factoryregistrationDirect2d);
   {
      department_fixture fixture;
      EXPECT_NE(dynamic_cast < plugin_write_text < 2 > * >(fixture.m_pdraw2d->get_write_text()), nullptr) << "direct2d before pango";
   }
   {
      department_fixture fixture;
      fixture.m_pdraw2d->find_or_add_property("write_text") = "pango";
      EXPECT_NE(dynamic_cast < plugin_write_text < 1 > * >(fixture.m_pdraw2d->get_write_text()), nullptr) << "the property first";
   }
}


TEST(Draw2dDepartment, FirstTextDepartmentIsMadeOnceAcrossThreads)
{
   link_text_plugin_once(g_factoryregistrationPango);
   department_fixture fixture;
   int iMadeBefore = g_iTextDepartmentsMade;
   ::write_text::write_text * pwritetextA = nullptr;
   ::write_text::write_text * pwritetextB = nullptr;
   std::thread threadA([&] { pwritetextA = fixture.m_pdraw2d->get_write_text(); });
   std::thread threadB([&] { pwritetextB = fixture.m_pdraw2d->get_write_text(); });
   threadA.join();
   threadB.join();
   EXPECT_NE(pwritetextA, nullptr);
   EXPECT_EQ(pwritetextA, pwritetextB);
   EXPECT_EQ(g_iTextDepartmentsMade - iMadeBefore, 1);
}


TEST(Draw2dDepartment, GraphicsAndBrushesComeFromTheFactory)
{
   department_fixture fixture;
   auto pgraphicsA = fixture.m_pdraw2d->create_graphics(fixture.m_psystem.get());
   auto pgraphicsB = fixture.m_pdraw2d->create_graphics(fixture.m_psystem.get());
   ASSERT_TRUE(pgraphicsA && pgraphicsB);
   EXPECT_NE(pgraphicsA.get(), pgraphicsB.get());
   EXPECT_EQ(pgraphicsA->m_pparticleOwner.get(), (::particle *) fixture.m_psystem.get());
   EXPECT_EQ(pgraphicsB->m_pparticleOwner.get(), (::particle *) fixture.m_psystem.get());
   auto pbrush = fixture.m_pdraw2d->create_solid_brush(0x80402010u);
   ASSERT_TRUE(pbrush);
   EXPECT_EQ(pbrush->m_color, ::color::color(0x10, 0x20, 0x40, 0x80));
   EXPECT_NE(fixture.m_pdraw2d->get_api(), nullptr);
}


TEST(Draw2dDepartment, DrawingObjectsRegisterWithoutBeingOwned)
{
   department_fixture fixture;
   auto cBefore = ::draw2d::draw2d::registered_object_count();
   {
      auto pfont = ::pointer < ::write_text::font >::adopt(new ::write_text::font());
      auto ppen = ::pointer < ::draw2d::pen >::adopt(new ::draw2d::pen());
      EXPECT_EQ(::draw2d::draw2d::registered_object_count(), cBefore + 2);
      EXPECT_EQ(pfont->m_countReference, 1) << "not owned by the registry";
   }
   EXPECT_EQ(::draw2d::draw2d::registered_object_count(), cBefore);
   // Objects come and go on any thread: the registry takes each in and out under its lock.
   {
      auto make_and_drop = [] { for (int i = 0; i < 200; i++) { auto p = ::pointer < ::draw2d::pen >::adopt(new ::draw2d::pen()); } };
      std::thread thread1(make_and_drop);
      std::thread thread2(make_and_drop);
      thread1.join();
      thread2.join();
   }
   EXPECT_EQ(::draw2d::draw2d::registered_object_count(), cBefore);
   auto ppen = ::pointer < ::draw2d::pen >::adopt(new ::draw2d::pen());
   fixture.m_pdraw2d->m_graphicsaRegistry.add(fixture.m_pdraw2d->create_graphics(fixture.m_psystem.get()).get());
   fixture.m_pdraw2d->department_operation_11();
   EXPECT_EQ(::draw2d::draw2d::registered_object_count(), 0);
   EXPECT_EQ(fixture.m_pdraw2d->m_graphicsaRegistry.get_count(), 0);
}


TEST(Draw2dTaskToolItem, NewItemRunsWithoutEffectAndBlendsItsRowsWhenOpaque)
{
   link_text_plugin_once(g_factoryregistrationPango);
   department_fixture fixture;
   fixture.m_pdraw2d->initialize_write_text();
   // The registration lets go of the factory's lock: another thread takes it.
   std::thread threadOther([&] { fixture.m_pdraw2d->factory_map()->enter_lock(); fixture.m_pdraw2d->factory_map()->leave_lock(); });
   threadOther.join();
   ::pointer < ::particle > pparticle;
   ::factory::create_by_atom(fixture.m_psystem.get(), pparticle, ::atom(::draw2d::g_iTaskToolItemAtomKind, 0));
   auto pitem = dynamic_cast < ::draw2d::task_tool_item * >(pparticle.get());
   ASSERT_NE(pitem, nullptr);
   EXPECT_EQ(pitem->m_uchOpacity, 0);
   EXPECT_EQ(std::vector < int >(pitem->m_uchaChannel, pitem->m_uchaChannel + 4), (std::vector < int >{ 2, 1, 0, 3 }));
   // Two rows of one pixel: source half-transparent premultiplied red, destination opaque blue.
   unsigned char source[8] = { 0, 0, 128, 128, 0, 0, 128, 128 };
   unsigned char destination[8] = { 255, 0, 0, 255, 255, 0, 0, 255 };
   pitem->m_pSource = source;
   pitem->m_pDestination = destination;
   pitem->m_iRowWidth = 1;
   pitem->m_iSourceStride = 4;
   pitem->m_iDestinationStride = 4;
   pitem->m_iRowStep = 2;
   pitem->m_iFirstRow = 1;
   pitem->m_iEndRow = 2;
   pitem->run();
   EXPECT_EQ(std::vector < int >(destination + 4, destination + 8), (std::vector < int >{ 255, 0, 0, 255 })) << "opacity 0 leaves the item's own row";
   pitem->m_uchOpacity = 255;
   pitem->m_iSkip = 1;
   pitem->run();
   EXPECT_EQ(destination[4], 255) << "a skipped item does nothing";
   pitem->m_iSkip = 0;
   pitem->run();
   EXPECT_EQ(destination[0], 255) << "row 0 belongs to another share";
   EXPECT_EQ(destination[4], 126) << "255 x 127 / 256";
   EXPECT_EQ(destination[6], 128);
   EXPECT_EQ(destination[7], 254) << "the alpha byte blends alike";
}


TEST(Draw2dDepartment, TheFirstDepartmentStaysCurrentUntilItGoesAndItsEndLetsGoOfTheApi)
{
   department_fixture fixture;
   auto pdraw2dFirst = ::draw2d::draw2d::current();
   ASSERT_NE(pdraw2dFirst, nullptr);
   {
      auto pdraw2dSecond = ::pointer < ::draw2d::draw2d >::adopt(new ::draw2d::draw2d());
      EXPECT_EQ(::draw2d::draw2d::current(), pdraw2dFirst) << "a second department leaves the first current";
   }
   EXPECT_EQ(::draw2d::draw2d::current(), pdraw2dFirst) << "and so does its end";
   EXPECT_FALSE(fixture.m_pdraw2d->enter_os_data_lock(nullptr));
   ASSERT_NE(fixture.m_pdraw2d->get_api(), nullptr);
   // The department's destruction finalises its api.
   bool bApiFinalized = false;
   fixture.m_pdraw2d->get_api()->m_procedureaFinalization.add(::procedure_of([&bApiFinalized]() { bApiFinalized = true; }));
   fixture.m_pdraw2d->department_operation_11();
   EXPECT_TRUE(bApiFinalized);
   fixture.m_pdraw2d->finalize();
   EXPECT_EQ(fixture.m_pdraw2d->get_api(), nullptr);
}
