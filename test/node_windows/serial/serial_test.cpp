#if defined(_WIN32)

#include "node_windows/node/node.h"
#include "node_windows/serial/serial.h"
#include "veru/factory/factory.h"
#include "veru/exception/exception.h"
#include "veru/string_array/string_array.h"
#include "veru/task/time.h"

#include "../../veru/serial/scripted_serial.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <climits>
#include <functional>
#include <string>


namespace
{


   using scripted_windows_serial = ::scripted_serial < ::veru_windows::serial >;


   std::string serial_failure(const std::function < void() > & function)
   {

      try
      {

         function();

      }
      catch (const ::exception & exception)
      {

         return exception.m_strMessage.c_str();

      }

      return "(nothing thrown)";

   }


   // A file that stands in for a device's handle; it goes when its handle closes.
   HANDLE device_stand_in(const wchar_t * pwszPrefix)
   {

      wchar_t wszFolder[MAX_PATH] = {};

      ::GetTempPathW(MAX_PATH, wszFolder);

      auto wstrPath = std::wstring(wszFolder) + pwszPrefix + std::to_wstring(::GetCurrentProcessId()) + L".bin";

      return ::CreateFileW(wstrPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);

   }


} // namespace


TEST(WindowsSerial, OpenRefusesEmptyAbsentAndAlreadyOpenPorts)
{

   ::veru_windows::serial serialEmpty;

   EXPECT_EQ(serial_failure([&] { serialEmpty.open(); }), "Empty port is invalid.");

   ::veru_windows::serial serialAbsent;

   EXPECT_EQ(serial_failure([&] { serialAbsent.initialize("COM200", 9600, 8, ::serial::e_parity_none, ::serial::e_stopbits_one, ::serial::e_flowcontrol_none); }), "Specified port, COM200, does not exist.");
   EXPECT_FALSE(serialAbsent.isOpen());
   EXPECT_EQ(serialAbsent.handle, INVALID_HANDLE_VALUE);

   ::veru_windows::serial serialOpen;

   serialOpen.setPort("COM7");
   serialOpen.is_open = true;

   EXPECT_EQ(serial_failure([&] { serialOpen.open(); }), "serial port already open.");
   EXPECT_TRUE(serialOpen.isOpen());

   serialOpen.is_open = false;

}


TEST(WindowsSerial, DevicePathHasTheDevicePrefixOnce)
{

   EXPECT_STREQ(::string(::veru_windows::serial::device_path(L"COM3").c_str()).c_str(), "\\\\.\\COM3");
   EXPECT_STREQ(::string(::veru_windows::serial::device_path(L"\\\\.\\COM3").c_str()).c_str(), "\\\\.\\COM3");

}


TEST(WindowsSerial, TimeOutsAreWholeMillisecondsUpToTheLargestDword)
{

   EXPECT_EQ(::veru_windows::serial::timeout_milliseconds({ 3600, 0 }), 3'600'000u);
   EXPECT_EQ(::veru_windows::serial::timeout_milliseconds({ 0, 1'999'999 }), 1u);
   EXPECT_EQ(::veru_windows::serial::timeout_milliseconds({ 4'294'968, 0 }), 0xFFFFFFFFu);
   EXPECT_EQ(::veru_windows::serial::timeout_milliseconds({ 4'294'967, 296'000'000 }), 0xFFFFFFFFu);

}


TEST(WindowsSerial, ReadLineEndsAtTheLineEndOrTheReadTimeOut)
{

   scripted_windows_serial serial;

   serial.m_strInput = "ab\r\ncd";

   ::string str("<");

   EXPECT_EQ(serial.readLine(str, 64, "\r\n"), 4);
   EXPECT_STREQ(str.c_str(), "<ab\r\n");

   // The rest has no line end: the empty read after it ends the call once the time-out passed.
   serial.timeout.read_timeout_constant = { 0, 20'000'000 };

   auto start = std::chrono::steady_clock::now();

   EXPECT_STREQ(serial.readLine(64, "\r\n").c_str(), "cd");
   EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));

   auto iReads = serial.m_iReads;

   EXPECT_EQ(serial.readLine(str, 0, "\r\n"), 0);
   EXPECT_EQ(serial.m_iReads, iReads);

}


TEST(WindowsSerial, UnsupportedOperationsAndClosedPortsThrowTheirTexts)
{

   ::veru_windows::serial serial;

   EXPECT_EQ(serial_failure([&] { serial.flushInput(); }), "flushInput is not supported on Windows.");
   EXPECT_EQ(serial_failure([&] { serial.flushOutput(); }), "flushOutput is not supported on Windows.");
   EXPECT_EQ(serial_failure([&] { serial.sendBreak(); }), "sendBreak is not supported on Windows.");
   EXPECT_EQ(serial_failure([&] { serial.waitReadable(); }), "waitReadable is not implemented on Windows.");
   EXPECT_EQ(serial_failure([&] { unsigned char b; serial.read(&b, 1); }), "serial::read");
   EXPECT_EQ(serial_failure([&] { serial.write("x"); }), "serial::write");
   EXPECT_EQ(serial_failure([&] { serial.flush(); }), "serial::flush");
   EXPECT_EQ(serial_failure([&] { serial.setDTR(true); }), "serial::setDTR");
   EXPECT_EQ(serial_failure([&] { serial.setRTS(true); }), "serial::setRTS");
   EXPECT_EQ(serial_failure([&] { serial.setBreak(false); }), "serial::setBreak");
   EXPECT_EQ(serial_failure([&] { serial.waitForChange(); }), "serial::waitForChange");
   EXPECT_EQ(serial_failure([&] { serial.getCTS(); }), "serial::getCTS");
   EXPECT_EQ(serial_failure([&] { serial.getDSR(); }), "serial::getDSR");
   EXPECT_EQ(serial_failure([&] { serial.getRI(); }), "serial::getRI");
   EXPECT_EQ(serial_failure([&] { serial.getCD(); }), "serial::getCD");
   EXPECT_EQ(serial_failure([&] { serial.reconfigurePort(); }), "Invalid file descriptor, is the serial port open?");
   EXPECT_EQ(serial.available(), 0);

   auto start = std::chrono::steady_clock::now();

   serial.waitByteTimes(0);

   EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1));

   serial.byte_time_ns = 20'000'000;

   start = std::chrono::steady_clock::now();

   serial.waitByteTimes(3);

   EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60)) << "three character times";

}


TEST(WindowsSerial, BaudRateZeroIsRefusedBeforeTheDeviceIsAsked)
{

   wchar_t wszFolder[MAX_PATH] = {};

   ::GetTempPathW(MAX_PATH, wszFolder);

   std::wstring wstrPath = std::wstring(wszFolder) + L"vestrel_serial_baud_zero.bin";

   auto hfile = ::CreateFileW(wstrPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);

   ASSERT_NE(hfile, INVALID_HANDLE_VALUE);

   ::veru_windows::serial serial;

   serial.handle = hfile;
   serial.baudrate = 0;

   EXPECT_EQ(serial_failure([&] { serial.reconfigurePort(); }), "invalid baud rate 0");

   // With a rate the device itself is asked, and a file is no port.
   serial.baudrate = 9600;

   EXPECT_EQ(serial_failure([&] { serial.reconfigurePort(); }), "Error getting the serial port state.");

   serial.handle = INVALID_HANDLE_VALUE;

   ::CloseHandle(hfile);

   ::DeleteFileW(wstrPath.c_str());

}


// A negative size asks the device for nothing: cut to 32 bits it asked for up to 4 GiB into
// or out of the caller's buffer. A file stands in for the device.
TEST(WindowsSerial, ANegativeSizeReadsAndWritesNothingAndTheEndOfAnOpenPortClosesIt)
{

   auto hfile = device_stand_in(L"serial_negative_");

   ASSERT_NE(hfile, INVALID_HANDLE_VALUE);

   DWORD dwWritten = 0;

   ASSERT_TRUE(::WriteFile(hfile, "abc", 3, &dwWritten, nullptr));

   ::SetFilePointer(hfile, 0, nullptr, FILE_BEGIN);

   {

      ::veru_windows::serial serial;

      serial.is_open = true;

      serial.handle = hfile;

      for (long long iSize : { -1LL, LLONG_MIN, -0x100000000LL + 2 })
      {

         unsigned char buffer[4] = {};

         EXPECT_EQ(serial_failure([&] { EXPECT_EQ(serial.read(buffer, iSize), 0) << iSize; }), "(nothing thrown)") << iSize;

         ::string str("<");

         EXPECT_EQ(serial_failure([&] { EXPECT_EQ(serial.read(str, iSize), 0) << iSize; }), "(nothing thrown)") << iSize;

         EXPECT_STREQ(str.c_str(), "<") << iSize;

         EXPECT_EQ(serial_failure([&] { EXPECT_EQ(serial.write((const unsigned char *) "de", iSize), 0) << iSize; }), "(nothing thrown)") << iSize;

      }

      EXPECT_STREQ(serial.read(8).c_str(), "abc") << "the bytes stay for the next read";

      EXPECT_EQ(::GetFileSize(hfile, nullptr), 3u) << "nothing was written";

   }

   DWORD dwFlags = 0;

   EXPECT_FALSE(::GetHandleInformation(hfile, &dwFlags)) << "the end of an open port closes its handle";

}


// A file stands in for an open device: asking it for the line state fails, so a setter that
// applies the settings again says so, and one that only stores them does not.
TEST(WindowsSerial, EachSetterAppliesTheSettingsOnlyWhileOpenAndTheLinesOfANonPortFail)
{

   auto hfile = device_stand_in(L"serial_setters_");

   ASSERT_NE(hfile, INVALID_HANDLE_VALUE);

   ::serial::timeout timeoutSet;

   timeoutSet.read_timeout_constant = { 0, 50'000'000 };

   struct case_t { const char * m_pszName; std::function < void(::veru_windows::serial &) > m_set; std::function < bool(::veru_windows::serial &) > m_bStored; };

   const case_t cases[] =
   {
      { "setBaudrate", [](auto & serial) { serial.setBaudrate(19200); }, [](auto & serial) { return serial.getBaudrate() == 19200; } },
      { "setBytesize", [](auto & serial) { serial.setBytesize(7); }, [](auto & serial) { return serial.getBytesize() == 7; } },
      { "setParity", [](auto & serial) { serial.setParity(::serial::e_parity_even); }, [](auto & serial) { return serial.getParity() == ::serial::e_parity_even; } },
      { "setStopbits", [](auto & serial) { serial.setStopbits(::serial::e_stopbits_two); }, [](auto & serial) { return serial.getStopbits() == ::serial::e_stopbits_two; } },
      { "setFlowcontrol", [](auto & serial) { serial.setFlowcontrol(::serial::e_flowcontrol_hardware); }, [](auto & serial) { return serial.getFlowcontrol() == ::serial::e_flowcontrol_hardware; } },
      { "setTimeout", [&](auto & serial) { serial.setTimeout(timeoutSet); }, [](auto & serial) { return serial.getTimeout().read_timeout_constant == ::veru::time(0, 50'000'000); } },
   };

   for (auto & c : cases)
   {

      ::veru_windows::serial serial;

      serial.baudrate = 9600;

      EXPECT_EQ(serial_failure([&] { c.m_set(serial); }), "(nothing thrown)") << c.m_pszName << ": closed, only stored";

      EXPECT_TRUE(c.m_bStored(serial)) << c.m_pszName;

      serial.is_open = true;

      serial.handle = hfile;

      EXPECT_EQ(serial_failure([&] { c.m_set(serial); }), "Error getting the serial port state.") << c.m_pszName << ": open, applied at once";

      serial.is_open = false;

      serial.handle = INVALID_HANDLE_VALUE;

   }

   // The modem lines and their change of the stand-in cannot be read either.
   ::veru_windows::serial serial;

   serial.is_open = true;

   serial.handle = hfile;

   EXPECT_EQ(serial_failure([&] { serial.getCTS(); }), "Error getting the status of the CTS line.");
   EXPECT_EQ(serial_failure([&] { serial.getDSR(); }), "Error getting the status of the DSR line.");
   EXPECT_EQ(serial_failure([&] { serial.getRI(); }), "Error getting the status of the RI line.");
   EXPECT_EQ(serial_failure([&] { serial.getCD(); }), "Error getting the status of the CD line.");
   EXPECT_FALSE(serial.waitForChange());

   serial.is_open = false;

   serial.handle = INVALID_HANDLE_VALUE;

   ::CloseHandle(hfile);

}


TEST(WindowsSerial, AFailingCloseLeavesTheDestructorQuietly)
{

   {

      ::veru_windows::serial serial;

      serial.is_open = true;
      serial.handle = (HANDLE) (ULONG_PTR) 0x7FF0;

      EXPECT_NE(serial_failure([&] { serial.close(); }).find("Error while closing serial port: "), std::string::npos);
      EXPECT_TRUE(serial.isOpen());

   }

   SUCCEED();

}


TEST(WindowsSerial, NodePortListHoldsNoParallelPort)
{

   ::node_windows::node node;

   auto infoa = node.serial_port_list();

   for (const auto & info : infoa)
   {

      EXPECT_EQ(std::string(info.port.c_str()).find("LPT"), std::string::npos);
      EXPECT_FALSE(info.port.is_empty());

   }

}

void node_windows_factory(::factory::factory * pfactory);


TEST(WindowsSerial, TheComponentsFactoryMakesTheWindowsPortForThePortInterface)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   ::node_windows_factory(pfactory);

   auto pserial = pfactory->create < ::serial::serial >(nullptr);

   ASSERT_TRUE(pserial.is_set());

   ASSERT_NE(dynamic_cast < ::veru_windows::serial * >(pserial.m_pparticle), nullptr);

   try
   {

      pserial->initialize("COM201", 115200, 8, ::serial::e_parity_none, ::serial::e_stopbits_one, ::serial::e_flowcontrol_none);

      ADD_FAILURE() << "an absent port opened";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "Specified port, COM201, does not exist.");

   }

   EXPECT_EQ(pserial->getBaudrate(), 115200u);
   EXPECT_FALSE(pserial->isOpen());

}

#endif
