#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/hardware/device_group.h"
#include "veru/hardware/devices.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // Writes down what it is told; one listener may leave its kind when told of an arrival.
   class noting_listener :
      public ::hardware::device_listener
   {
   public:


      std::vector < std::string > * m_pstra;
      std::string m_strName;
      ::hardware::devices * m_pdevicesLeave = nullptr;


      noting_listener(std::vector < std::string > * pstra, const char * pszName) : m_pstra(pstra), m_strName(pszName) {}


      void on_device_nodes_change() override { m_pstra->push_back(m_strName + " nodes"); }

      void on_device_arrival(::hardware::enum_device edevice) override
      {

         m_pstra->push_back(m_strName + " arrival");

         if (m_pdevicesLeave)
         {

            m_pdevicesLeave->unregister_device_listener(this, edevice);

         }

      }

      void on_device_removal(::hardware::enum_device) override { m_pstra->push_back(m_strName + " removal"); }


   };


   class DeviceGroup :
      public ::testing::Test
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::hardware::devices > m_pdevices = ::pointer < ::hardware::devices >::adopt(new ::hardware::devices());
      std::vector < std::string > m_stra;


      DeviceGroup()
      {

         m_psystem->m_pfactoryProcess->add_factory_item < ::hardware::device_group, ::hardware::device_group >();

      }


      ::pointer < noting_listener > listener(const char * pszName)
      {

         return ::pointer < noting_listener >::adopt(new noting_listener(&m_stra, pszName));

      }


   };


} // namespace


TEST_F(DeviceGroup, TwoListenersShareTheKindsGroupAndTheLastToLeaveErasesIt)
{

   auto pa = listener("a");

   auto pb = listener("b");

   m_pdevices->register_device_listener(pa, ::hardware::e_device_monitor);

   m_pdevices->register_device_listener(pb, ::hardware::e_device_monitor);

   auto pgroup = m_pdevices->device_group(::hardware::e_device_monitor);

   ASSERT_NE(pgroup, nullptr);

   EXPECT_EQ(pgroup->get_count(), 2);

   EXPECT_EQ(pgroup->m_edevice, ::hardware::e_device_monitor);

   EXPECT_EQ(pgroup->m_pdevices, m_pdevices);

   pgroup->device_arrival();

   pgroup->device_nodes_change();

   EXPECT_EQ(m_stra, (std::vector < std::string >{ "a arrival", "b arrival", "a nodes", "b nodes" }));

   m_pdevices->unregister_device_listener(pa, ::hardware::e_device_monitor);

   EXPECT_EQ(m_pdevices->device_group(::hardware::e_device_monitor), pgroup);

   m_pdevices->unregister_device_listener(pb, ::hardware::e_device_monitor);

   EXPECT_EQ(m_pdevices->device_group(::hardware::e_device_monitor), nullptr);

   EXPECT_EQ(m_pdevices->m_mapdevicegroup.find_node(::hardware::e_device_monitor), nullptr);

}


TEST_F(DeviceGroup, TheLastListenerLeavingWhileItIsToldEndsTheGroupSafely)
{

   auto pleaving = listener("leaving");

   pleaving->m_pdevicesLeave = m_pdevices;

   m_pdevices->register_device_listener(pleaving, ::hardware::e_device_audio);

   // Only the map holds the group: closing it inside its own call must not free it under the call.
   m_pdevices->device_group(::hardware::e_device_audio)->device_arrival();

   EXPECT_EQ(m_stra, (std::vector < std::string >{ "leaving arrival" }));

   EXPECT_EQ(m_pdevices->device_group(::hardware::e_device_audio), nullptr);

}


TEST_F(DeviceGroup, WithoutTheGroupsFactoryItemRegistrationThrows)
{

   m_psystem.release();

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto pdevices = ::pointer < ::hardware::devices >::adopt(new ::hardware::devices());

   auto pa = listener("a");

   try
   {

      pdevices->register_device_listener(pa, ::hardware::e_device_monitor);

      ADD_FAILURE() << "no exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("No factory for type"), std::string::npos) << exception.m_strMessage.c_str();

   }

   // The failed registration left an empty entry: leaving and the end step over it.
   pdevices->unregister_device_listener(pa, ::hardware::e_device_monitor);

   pdevices->finalize();

}


TEST_F(DeviceGroup, ATwiceRegisteredListenerHearsEachNotificationTwiceAndLeavesWithOneUnregistration)
{

   auto pa = listener("a");

   auto pb = listener("b");

   m_pdevices->register_device_listener(pa, ::hardware::e_device_audio);

   m_pdevices->register_device_listener(pb, ::hardware::e_device_audio);

   m_pdevices->register_device_listener(pa, ::hardware::e_device_audio);

   auto pgroup = m_pdevices->device_group(::hardware::e_device_audio);

   ASSERT_NE(pgroup, nullptr);

   pgroup->device_removal();

   EXPECT_EQ(m_stra, (std::vector < std::string >{ "a removal", "b removal", "a removal" }));

   m_pdevices->unregister_device_listener(pa, ::hardware::e_device_audio);

   m_stra.clear();

   pgroup->device_removal();

   EXPECT_EQ(m_stra, (std::vector < std::string >{ "b removal" }));

   // A kind without a group ignores an unregistration.
   m_pdevices->unregister_device_listener(pa, ::hardware::e_device_monitor);

   EXPECT_EQ(m_pdevices->device_group(::hardware::e_device_monitor), nullptr);

   m_pdevices->unregister_device_listener(pb, ::hardware::e_device_audio);

}


namespace
{


   // Says when it is destroyed.
   class watched_group :
      public ::hardware::device_group
   {
   public:


      static inline int s_iDestroyed = 0;


      ~watched_group() override { s_iDestroyed++; }


   };


} // namespace


TEST_F(DeviceGroup, FinalizingTheServiceLetsItsGroupsGoAndTheyNoLongerHoldIt)
{

   m_psystem->m_pfactoryProcess->add_factory_item < watched_group, ::hardware::device_group >();

   watched_group::s_iDestroyed = 0;

   const auto countBefore = (long long) m_pdevices->m_countReference;

   auto pa = listener("a");

   m_pdevices->register_device_listener(pa, ::hardware::e_device_monitor);

   ::pointer < ::hardware::device_group > pgroup(m_pdevices->device_group(::hardware::e_device_monitor));

   ASSERT_NE(pgroup, nullptr);

   EXPECT_GT((long long) m_pdevices->m_countReference, countBefore) << "the group holds the service";

   m_pdevices->finalize();

   EXPECT_EQ(m_pdevices->device_group(::hardware::e_device_monitor), nullptr);

   EXPECT_FALSE(pgroup->m_pdevices) << "a group still held elsewhere no longer holds the service";

   pgroup.release();

   EXPECT_EQ(watched_group::s_iDestroyed, 1);

   EXPECT_EQ((long long) m_pdevices->m_countReference, countBefore);

}


namespace
{


   // A system whose device service is the case's, and which notes the kinds it prepares.
   class device_system :
      public ::platform::system
   {
   public:


      ::pointer < ::hardware::devices > m_pdevicesOwn;
      std::vector < int > m_iaPrepared;


      void prepare_devices(::hardware::enum_device edevice) override { m_iaPrepared.push_back((int) edevice); }
      ::hardware::devices * devices() override { return m_pdevicesOwn.get(); }


   };


   // A service whose platform hook notes each notification.
   class hooked_devices :
      public ::hardware::devices
   {
   public:


      std::vector < std::string > * m_pstra = nullptr;


      void on_device_notification(::hardware::enum_device edevice) override { m_pstra->push_back("hook " + std::to_string((int) edevice)); }


   };


} // namespace


TEST(DeviceListener, AListenerJoinsAndLeavesItsKindThroughTheSystemsServiceAndHearsAfterTheHook)
{

   auto psystem = ::pointer < device_system >::adopt(new device_system());

   psystem->m_pfactoryProcess->add_factory_item < ::hardware::device_group, ::hardware::device_group >();

   std::vector < std::string > stra;

   auto pdevices = ::pointer < hooked_devices >::adopt(new hooked_devices());

   pdevices->m_pstra = &stra;

   auto plistener = ::pointer < noting_listener >::adopt(new noting_listener(&stra, "a"));

   plistener->register_device_listener(::hardware::e_device_monitor);

   EXPECT_EQ(psystem->m_iaPrepared, (std::vector < int >{ (int) ::hardware::e_device_monitor })) << "prepared even without a service";

   EXPECT_EQ(pdevices->device_group(::hardware::e_device_monitor), nullptr);

   psystem->m_pdevicesOwn = pdevices;

   plistener->register_device_listener(::hardware::e_device_monitor);

   auto pgroup = pdevices->device_group(::hardware::e_device_monitor);

   ASSERT_NE(pgroup, nullptr);

   pgroup->device_arrival();

   EXPECT_EQ(stra, (std::vector < std::string >{ "hook " + std::to_string((int) ::hardware::e_device_monitor), "a arrival" }));

   plistener->unregister_device_listener(::hardware::e_device_monitor);

   EXPECT_EQ(pdevices->device_group(::hardware::e_device_monitor), nullptr);

   psystem->m_pdevicesOwn.release();

   plistener->unregister_device_listener(::hardware::e_device_monitor);

   pdevices->finalize();

}
