#include "veru/serial/serial.h"
#include "veru/string_array/string_array.h"

#include "scripted_serial.h"

#include <gtest/gtest.h>

#include <string>


TEST(Serial, CharacterTimeCountsStartDataParityAndStopBits)
{

   struct case_t { unsigned int uBaud; int iByteSize; ::serial::enum_parity eparity; ::serial::enum_stopbits estopbits; unsigned int uNanoseconds; };

   const case_t cases[] =
   {
      { 9600, 8, ::serial::e_parity_none, ::serial::e_stopbits_one, 1'041'666 },
      { 9600, 8, ::serial::e_parity_none, ::serial::e_stopbits_one_point_five, 1'093'750 },
      // One parity bit whichever kind it is.
      { 9600, 8, ::serial::e_parity_even, ::serial::e_stopbits_one, 1'145'833 },
      { 9600, 8, ::serial::e_parity_space, ::serial::e_stopbits_one, 1'145'833 },
      { 9600, 7, ::serial::e_parity_odd, ::serial::e_stopbits_two, 1'145'833 },
      { 115200, 8, ::serial::e_parity_none, ::serial::e_stopbits_one, 86'805 },
      // Kept in 32 bits.
      { 1, 8, ::serial::e_parity_mark, ::serial::e_stopbits_two, 3'410'065'408u },
      { 0, 8, ::serial::e_parity_none, ::serial::e_stopbits_one, 0 },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(::serial::character_time_ns(c.uBaud, c.iByteSize, c.eparity, c.estopbits), c.uNanoseconds) << c.uBaud << " " << c.iByteSize << " " << (int) c.eparity << " " << (int) c.estopbits;

   }

}


TEST(Serial, PortListKeepsSerialPortsWithTheirDescriptions)
{

   auto device = [](bool bName, const char * pszName, const char * pszFriendly, const char * pszHardware)
   {

      ::serial::port_device d;

      d.m_bPortName = bName;
      d.m_strPortName = pszName;
      d.m_strFriendlyName = pszFriendly;
      d.m_strHardwareId = pszHardware;

      return d;

   };

   ::array < ::serial::port_device > devicea;

   devicea.add(device(true, "COM1", "Communications Port (COM1)", "ACPI\\PNP0501"));
   devicea.add(device(true, "LPT1", "Printer Port (LPT1)", "ACPI\\PNP0400"));
   devicea.add(device(false, "", "No name", "X"));
   devicea.add(device(true, "COM3", "USB Serial Port (COM3)", "FTDIBUS\\VID_0403"));
   devicea.add(device(true, "XLPT9", "Odd", "Y"));
   devicea.add(device(true, std::string(128, 'C').c_str(), "Too long", "Z"));
   devicea.add(device(true, std::string(127, 'C').c_str(), "Just fits", ""));

   auto infoa = ::serial::serial_ports(devicea);

   ASSERT_EQ(infoa.size(), 3);

   EXPECT_STREQ(infoa[0].port.c_str(), "COM1");
   EXPECT_STREQ(infoa[0].description.c_str(), "Communications Port (COM1)");
   EXPECT_STREQ(infoa[0].hardware_id.c_str(), "ACPI\\PNP0501");
   EXPECT_STREQ(infoa[1].port.c_str(), "COM3");
   EXPECT_STREQ(infoa[1].description.c_str(), "USB Serial Port (COM3)");
   EXPECT_EQ(infoa[2].port.length(), 127);
   EXPECT_TRUE(infoa[2].hardware_id.is_empty());

}


TEST(Serial, ReadLinesSplitsAfterEachLineEndAndKeepsTheRest)
{

   scripted_serial < ::serial::serial > serial;

   serial.m_strInput = "ab\r\ncd";

   auto stra = serial.readLines(64, "\r\n");

   ASSERT_EQ(stra.size(), 2);
   EXPECT_STREQ(stra[0].c_str(), "ab\r\n");
   EXPECT_STREQ(stra[1].c_str(), "cd");

   scripted_serial < ::serial::serial > serialShort;

   serialShort.m_strInput = "abcdef";

   auto straShort = serialShort.readLines(4, "\n");

   ASSERT_EQ(straShort.size(), 1);
   EXPECT_STREQ(straShort[0].c_str(), "abcd");

   scripted_serial < ::serial::serial > serialNone;

   serialNone.m_strInput = "x";

   EXPECT_EQ(serialNone.readLines(0, "\n").size(), 0);
   EXPECT_EQ(serialNone.m_iReads, 0);

}


TEST(Serial, BaseDefaultsAndGenericReadsGoThroughTheRawRead)
{

   scripted_serial < ::serial::serial > serial;

   EXPECT_EQ(serial.getBaudrate(), 0u);
   EXPECT_EQ(serial.getBytesize(), 8);
   EXPECT_EQ(serial.getParity(), ::serial::e_parity_none);
   EXPECT_EQ(serial.getStopbits(), ::serial::e_stopbits_one);
   EXPECT_EQ(serial.getFlowcontrol(), ::serial::e_flowcontrol_none);
   EXPECT_EQ(serial.readLine(8, "\n").length(), 0);

   serial.m_strInput = "hello";

   ::string str("<");

   EXPECT_EQ(serial.read(str, 3), 3);
   EXPECT_STREQ(str.c_str(), "<hel");
   EXPECT_STREQ(serial.read(10).c_str(), "lo");

}
