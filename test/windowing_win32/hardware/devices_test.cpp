#include "../windowing/system_monitors.h"
#include "../windowing/system_windowing_fixture.h"

#include "veru/exception/exception.h"
#include "veru/hardware/device_group.h"
#include "veru/platform/system.h"
#include "windowing_win32/hardware/devices.h"
#include "windowing_win32/hardware/master_device_listener.h"
#include "windowing_win32/windowing/display.h"
#include "windowing_win32/windowing/monitor.h"

#include <windows.h>
#include <dbt.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>


namespace
{


   // Writes down what it is told, with its name.
   class logging_device_listener :
      public ::hardware::device_listener
   {
   public:


      std::vector < std::string > * m_pstra = nullptr;
      std::string m_strName;


      logging_device_listener(std::vector < std::string > * pstra, const char * pszName) : m_pstra(pstra), m_strName(pszName) {}


      void on_device_nodes_change() override { m_pstra->push_back(m_strName + " nodes"); }
      void on_device_arrival(::hardware::enum_device edevice) override { m_pstra->push_back(m_strName + " arrival " + std::to_string((int) edevice)); }
      void on_device_removal(::hardware::enum_device edevice) override { m_pstra->push_back(m_strName + " removal " + std::to_string((int) edevice)); }


   };


   // A device-interface broadcast as the system sends it, with room for a name.
   struct interface_broadcast
   {

      DEV_BROADCAST_DEVICEINTERFACE_W m_interface{};
      wchar_t m_wszName[8]{};

      interface_broadcast(const ::GUID & guid, DWORD dwDeviceType = DBT_DEVTYP_DEVICEINTERFACE, DWORD dwSize = sizeof(DEV_BROADCAST_DEVICEINTERFACE_W))
      {

         m_interface.dbcc_size = dwSize;

         m_interface.dbcc_devicetype = dwDeviceType;

         m_interface.dbcc_classguid = guid;

      }

   };


   class DeviceChange :
      public ::windowing_win32_test::system_windowing
   {
   public:


      ::pointer < ::windowing_win32::devices > m_pdevices;
      std::vector < std::string > m_stra;
      ::pointer_array < ::hardware::device_listener > m_listenera;


      void SetUp() override
      {

         ::pointer < ::hardware::devices > pdevices;

         ::factory::__øconstruct(m_psystem.get(), ::factory::process_factory(), pdevices);

         m_pdevices = pdevices;

         ASSERT_NE(m_pdevices, nullptr) << "the system's devices are the Win32 ones";

         // Without an application context initialize() skips the hook: run it as the program's would.
         m_pdevices->on_initialize(0, 0, 0);

         ASSERT_EQ(m_pdevices->m_hwnd, (void *) system_hwnd());

      }


      void TearDown() override
      {

         if (m_pdevices)
         {

            m_pdevices->finalize();

            m_pdevices.release();

         }

         m_listenera.clear();

      }


      ::hardware::device_listener * listen(const char * pszName, ::hardware::enum_device edevice)
      {

         auto plistener = ::pointer < logging_device_listener >::adopt(new logging_device_listener(&m_stra, pszName));

         m_listenera.add(plistener.m_p);

         m_pdevices->register_device_listener(plistener, edevice);

         return plistener;

      }


      ::windowing_win32::master_device_listener * master(::hardware::enum_device edevice)
      {

         ::pointer < ::windowing_win32::master_device_listener > pmaster;

         m_pdevices->m_mapMasterDeviceListener.lookup(edevice, pmaster);

         return pmaster;

      }


      long long routed_device_change_handlers()
      {

         ::channel::dispatcher_array dispatchera;

         return system_interaction()->m_mapMessageHandler.lookup((::enum_message) WM_DEVICECHANGE, dispatchera) ? dispatchera.get_count() : 0;

      }


      std::vector < std::string > send(WPARAM wparam, const void * pheader)
      {

         m_stra.clear();

         ::SendMessageW(system_hwnd(), WM_DEVICECHANGE, wparam, (LPARAM) pheader);

         return m_stra;

      }


   };


   const ::GUID & monitor_class() { static const ::GUID guid = ::windowing_win32::device_interface_class(::hardware::e_device_monitor); return guid; }
   const ::GUID & audio_class() { static const ::GUID guid = ::windowing_win32::device_interface_class(::hardware::e_device_audio); return guid; }


   using strings = std::vector < std::string >;


} // namespace


TEST_F(DeviceChange, TheKindsMapToTheirInterfaceClassesAndOthersToZero)
{

   const ::GUID guidMonitor = { 0xE6F07B5F, 0xEE97, 0x4A90, { 0xB0, 0x76, 0x33, 0xF5, 0x7B, 0xF4, 0xEA, 0xA7 } };

   const ::GUID guidAudio = { 0x65E8773D, 0x8F56, 0x11D0, { 0xA3, 0xB9, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96 } };

   EXPECT_EQ(std::memcmp(&monitor_class(), &guidMonitor, sizeof(::GUID)), 0);

   EXPECT_EQ(std::memcmp(&audio_class(), &guidAudio, sizeof(::GUID)), 0);

   const ::GUID guidZero{};

   auto guidOther = ::windowing_win32::device_interface_class((::hardware::enum_device) 9);

   EXPECT_EQ(std::memcmp(&guidOther, &guidZero, sizeof(::GUID)), 0);

}


TEST_F(DeviceChange, TwoMonitorListenersShareOneRegistrationAndBothHearAnArrival)
{

   listen("a", ::hardware::e_device_monitor);

   auto pmaster = master(::hardware::e_device_monitor);

   ASSERT_NE(pmaster, nullptr);

   auto hdevnotify = pmaster->m_hdevnotify;

   EXPECT_NE(hdevnotify, nullptr);

   listen("b", ::hardware::e_device_monitor);

   EXPECT_EQ(master(::hardware::e_device_monitor), pmaster);

   EXPECT_EQ(pmaster->m_hdevnotify, hdevnotify) << "registered once";

   EXPECT_EQ(routed_device_change_handlers(), 1);

   interface_broadcast broadcast(monitor_class());

   EXPECT_EQ(send(DBT_DEVICEARRIVAL, &broadcast), (strings{ "a arrival 2", "b arrival 2" }));

   EXPECT_EQ(send(DBT_DEVICEREMOVECOMPLETE, &broadcast), (strings{ "a removal 2", "b removal 2" }));

}


TEST_F(DeviceChange, AnArrivalReachesOnlyItsKindWhileANodesChangeReachesEveryKind)
{

   listen("audio", ::hardware::e_device_audio);

   listen("monitor", ::hardware::e_device_monitor);

   ASSERT_NE(master(::hardware::e_device_audio), nullptr);

   ASSERT_NE(master(::hardware::e_device_monitor), nullptr);

   EXPECT_NE(master(::hardware::e_device_audio)->m_hdevnotify, master(::hardware::e_device_monitor)->m_hdevnotify);

   EXPECT_EQ(routed_device_change_handlers(), 2);

   interface_broadcast broadcastMonitor(monitor_class());

   EXPECT_EQ(send(DBT_DEVICEARRIVAL, &broadcastMonitor), (strings{ "monitor arrival 2" }));

   interface_broadcast broadcastAudio(audio_class());

   EXPECT_EQ(send(DBT_DEVICEREMOVECOMPLETE, &broadcastAudio), (strings{ "audio removal 1" }));

   auto straNodes = send(DBT_DEVNODES_CHANGED, nullptr);

   std::sort(straNodes.begin(), straNodes.end());

   EXPECT_EQ(straNodes, (strings{ "audio nodes", "monitor nodes" }));

}


TEST_F(DeviceChange, ABroadcastNotOfTheClassOrShortOrOfAnotherTypeReachesNoOne)
{

   listen("monitor", ::hardware::e_device_monitor);

   // The class sits where a longer header would have it: only the declared size may be read.
   const auto dwHeaderOnly = (DWORD) sizeof(DEV_BROADCAST_HDR);

   const auto dwBeforeName = (DWORD) offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);

   struct broadcast_case { const char * pszName; interface_broadcast broadcast; WPARAM wparam; };

   broadcast_case casea[] =
   {
      { "another class", interface_broadcast(audio_class()), DBT_DEVICEARRIVAL },
      { "a volume", interface_broadcast(monitor_class(), DBT_DEVTYP_VOLUME), DBT_DEVICEARRIVAL },
      { "a header only", interface_broadcast(monitor_class(), DBT_DEVTYP_DEVICEINTERFACE, dwHeaderOnly), DBT_DEVICEARRIVAL },
      { "one byte short", interface_broadcast(monitor_class(), DBT_DEVTYP_DEVICEINTERFACE, dwBeforeName - 1), DBT_DEVICEREMOVECOMPLETE },
      { "a size of zero", interface_broadcast(monitor_class(), DBT_DEVTYP_DEVICEINTERFACE, 0), DBT_DEVICEARRIVAL },
      { "another event", interface_broadcast(monitor_class()), DBT_DEVICEQUERYREMOVE },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(send(c.wparam, &c.broadcast), strings{}) << c.pszName;

   }

   EXPECT_EQ(send(DBT_DEVICEARRIVAL, nullptr), strings{}) << "no header";

   interface_broadcast broadcastExact(monitor_class(), DBT_DEVTYP_DEVICEINTERFACE, dwBeforeName);

   EXPECT_EQ(send(DBT_DEVICEARRIVAL, &broadcastExact), (strings{ "monitor arrival 2" })) << "the class read, no name";

}


TEST_F(DeviceChange, TheLastListenerLeavingUnregistersAndARegistrationStartsAnew)
{

   auto pa = listen("a", ::hardware::e_device_monitor);

   auto pb = listen("b", ::hardware::e_device_monitor);

   ::pointer < ::windowing_win32::master_device_listener > pmasterFirst(master(::hardware::e_device_monitor));

   m_pdevices->unregister_device_listener(pa, ::hardware::e_device_monitor);

   EXPECT_NE(m_pdevices->device_group(::hardware::e_device_monitor), nullptr);

   EXPECT_NE(pmasterFirst->m_hdevnotify, nullptr);

   m_pdevices->unregister_device_listener(pb, ::hardware::e_device_monitor);

   EXPECT_EQ(m_pdevices->device_group(::hardware::e_device_monitor), nullptr);

   EXPECT_EQ(master(::hardware::e_device_monitor), nullptr);

   EXPECT_EQ(pmasterFirst->m_hdevnotify, nullptr) << "unregistered";

   EXPECT_EQ(routed_device_change_handlers(), 0) << "the handler goes with its listener";

   pmasterFirst.release();

   interface_broadcast broadcast(monitor_class());

   EXPECT_EQ(send(DBT_DEVICEARRIVAL, &broadcast), strings{});

   EXPECT_EQ(send(DBT_DEVNODES_CHANGED, nullptr), strings{});

   listen("c", ::hardware::e_device_monitor);

   ASSERT_NE(master(::hardware::e_device_monitor), nullptr);

   EXPECT_NE(master(::hardware::e_device_monitor)->m_hdevnotify, nullptr);

   EXPECT_EQ(routed_device_change_handlers(), 1);

   EXPECT_EQ(send(DBT_DEVICEARRIVAL, &broadcast), (strings{ "c arrival 2" }));

}


TEST_F(DeviceChange, AMasterListenerWithAnEmptyGroupOrNoGroupCallsNoOne)
{

   ::pointer < ::windowing_win32::master_device_listener > pmaster = ::pointer < ::windowing_win32::master_device_listener >::adopt(new ::windowing_win32::master_device_listener());

   pmaster->m_edevice = ::hardware::e_device_monitor;

   pmaster->m_guidInterfaceClass = monitor_class();

   interface_broadcast broadcast(monitor_class());

   long long lparam = (long long) (INT_PTR) &broadcast;

   pmaster->on_device_change(DBT_DEVICEARRIVAL, &lparam);

   pmaster->m_pdevices = m_pdevices;

   pmaster->on_device_change(DBT_DEVICEARRIVAL, &lparam);

   pmaster->on_device_change(DBT_DEVNODES_CHANGED, &lparam);

   EXPECT_TRUE(m_stra.empty());

   EXPECT_EQ(pmaster->m_hdevnotify, nullptr) << "never registered: nothing to unregister when it goes";

   pmaster.release();

}


TEST_F(DeviceChange, AListenerLeavingWhileItIsToldClosesItsKindSafely)
{

   class leaving_listener :
      public logging_device_listener
   {
   public:

      ::windowing_win32::devices * m_pdevices;

      leaving_listener(std::vector < std::string > * pstra, ::windowing_win32::devices * pdevices) : logging_device_listener(pstra, "leaving"), m_pdevices(pdevices) {}

      void on_device_arrival(::hardware::enum_device edevice) override
      {

         logging_device_listener::on_device_arrival(edevice);

         m_pdevices->unregister_device_listener(this, edevice);

      }

   };

   auto pleaving = ::pointer < leaving_listener >::adopt(new leaving_listener(&m_stra, m_pdevices));

   m_listenera.add(pleaving.m_p);

   m_pdevices->register_device_listener(pleaving, ::hardware::e_device_monitor);

   interface_broadcast broadcast(monitor_class());

   EXPECT_EQ(send(DBT_DEVICEARRIVAL, &broadcast), (strings{ "leaving arrival 2" }));

   EXPECT_EQ(m_pdevices->device_group(::hardware::e_device_monitor), nullptr) << "its group went with it";

   EXPECT_EQ(routed_device_change_handlers(), 0);

}


TEST_F(DeviceChange, AFailedRegistrationLeavesNoEntrySoTheNextOneTriesAgain)
{

   auto hwnd = m_pdevices->m_hwnd;

   // A window handle that names no window: the system refuses it.
   m_pdevices->m_hwnd = (void *) (INT_PTR) 0x7FFF0000;

   auto plistener = ::pointer < logging_device_listener >::adopt(new logging_device_listener(&m_stra, "late"));

   m_listenera.add(plistener.m_p);

   EXPECT_THROW(m_pdevices->register_device_listener(plistener, ::hardware::e_device_monitor), ::exception);

   EXPECT_EQ(master(::hardware::e_device_monitor), nullptr);

   EXPECT_EQ(m_pdevices->device_group(::hardware::e_device_monitor), nullptr) << "the listener is not added";

   EXPECT_EQ(routed_device_change_handlers(), 0);

   m_pdevices->m_hwnd = hwnd;

   m_pdevices->register_device_listener(plistener, ::hardware::e_device_monitor);

   ASSERT_NE(master(::hardware::e_device_monitor), nullptr);

   EXPECT_NE(master(::hardware::e_device_monitor)->m_hdevnotify, nullptr);

   interface_broadcast broadcast(monitor_class());

   EXPECT_EQ(send(DBT_DEVICEARRIVAL, &broadcast), (strings{ "late arrival 2" }));

}


TEST_F(DeviceChange, AMonitorArrivingOrLeavingMakesTheDisplayReadItsMonitorsAgainUntilItIsFinalised)
{

   ASSERT_EQ(::platform::current_system(), m_psystem.get()) << "the display finds the service through the current system";

   m_psystem->m_pdevicesGiven = m_pdevices;

   auto pdisplay = ::pointer < ::windowing_win32::display >::adopt(new ::windowing_win32::display());

   pdisplay->initialize(m_psystem.get());

   ASSERT_GE(pdisplay->get_monitor_count(), 1);

   EXPECT_NE(master(::hardware::e_device_monitor), nullptr) << "reading the monitors registered the display for monitor changes";

   interface_broadcast broadcast(monitor_class());

   for (WPARAM wparam : { (WPARAM) DBT_DEVICEARRIVAL, (WPARAM) DBT_DEVICEREMOVECOMPLETE })
   {

      ::pointer < ::windowing::monitor > pmonitorBefore(pdisplay->get_monitor(0));

      send(wparam, &broadcast);

      const auto monitora = ::windowing_win32_test::system_monitors();

      ASSERT_EQ(pdisplay->get_monitor_count(), (long long) monitora.size()) << wparam;

      for (size_t i = 0; i < monitora.size(); i++)
      {

         auto pmonitor = dynamic_cast < ::windowing_win32::monitor * >(pdisplay->get_monitor((long long) i));

         ASSERT_NE(pmonitor, nullptr) << wparam << " " << i;

         EXPECT_EQ(pmonitor->m_hmonitor, (void *) monitora[i].m_hmonitor) << wparam << " " << i;

      }

      EXPECT_NE(pdisplay->get_monitor(0), pmonitorBefore.m_p) << wparam << ": new monitor objects";

   }

   pdisplay->finalize();

   EXPECT_EQ(master(::hardware::e_device_monitor), nullptr) << "finalising the display unregistered it";

   m_psystem->m_pdevicesGiven.release();

}


TEST_F(DeviceChange, ADisplayWhoseRegistrationFailedStillReadsItsMonitorsAndEndsWithoutUnregistering)
{

   m_psystem->m_pdevicesGiven = m_pdevices;

   auto hwnd = m_pdevices->m_hwnd;

   // A window handle that names no window: the system refuses it.
   m_pdevices->m_hwnd = (void *) (INT_PTR) 0x7FFF0000;

   auto pdisplay = ::pointer < ::windowing_win32::display >::adopt(new ::windowing_win32::display());

   pdisplay->initialize(m_psystem.get());

   EXPECT_GE(pdisplay->get_monitor_count(), 1);

   EXPECT_EQ(m_pdevices->device_group(::hardware::e_device_monitor), nullptr);

   EXPECT_NO_THROW(pdisplay->finalize());

   m_pdevices->m_hwnd = hwnd;

   m_psystem->m_pdevicesGiven.release();

}
