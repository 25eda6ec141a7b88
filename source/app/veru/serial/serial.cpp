#include "veru/serial/serial.h"

#include "veru/exception/exception.h"
#include "veru/memory/memory.h"
#include "veru/object/synchronous_lock.h"
#include "veru/string_array/string_array.h"
#include "veru/text/utf8_to_utf16.h"

#include <string_view>
#include <vector>


namespace serial
{


   void timeout::reset()
   {

      *this = ::serial::timeout();

   }


   unsigned int character_time_ns(unsigned int uBaudRate, int iByteSize, enum_parity eparity, enum_stopbits estopbits)
   {

      if (uBaudRate == 0)
      {

         return 0;

      }

      unsigned long long uBits = 1ull + (unsigned long long) iByteSize + (eparity == e_parity_none ? 0ull : 1ull);

      unsigned long long uStopNanoseconds = estopbits == e_stopbits_one_point_five ? 1'500'000'000ull : (unsigned long long) estopbits * 1'000'000'000ull;

      return (unsigned int) ((uBits * 1'000'000'000ull + uStopNanoseconds) / uBaudRate);

   }


   void serial::initialize(const ::scoped_string &, unsigned int, int, enum_parity, enum_stopbits, enum_flowcontrol)
   {

      throw ::exception(::error_failed);

   }


   void serial::open()
   {

   }


   bool serial::isOpen()
   {

      return false;

   }


   void serial::close()
   {

   }


   ::subparticle * serial::read_lock()
   {

      return nullptr;

   }


   ::subparticle * serial::write_lock()
   {

      return nullptr;

   }


   long long serial::available()
   {

      return 0;

   }


   void serial::waitByteTimes(long long)
   {

   }


   ::string serial::read(long long iSize)
   {

      ::string str;

      read(str, iSize);

      return str;

   }


   long long serial::read(::string & str, long long iSize)
   {

      synchronous_lock synchronouslock(read_lock());

      synchronouslock.lock();

      std::vector < unsigned char > buffer((size_t) (iSize > 0 ? iSize : 0));

      auto iRead = raw_read(buffer.data(), iSize);

      str.append((const char *) buffer.data(), iRead);

      return iRead;

   }


   long long serial::read(::memory & memory, long long iSize)
   {

      synchronous_lock synchronouslock(read_lock());

      synchronouslock.lock();

      std::vector < unsigned char > buffer((size_t) (iSize > 0 ? iSize : 0));

      auto iRead = raw_read(buffer.data(), iSize);

      memory.append(buffer.data(), iRead);

      return iRead;

   }


   long long serial::read(unsigned char * pbuffer, long long iSize)
   {

      synchronous_lock synchronouslock(read_lock());

      synchronouslock.lock();

      return raw_read(pbuffer, iSize);

   }


   ::string serial::readLine(long long iSize, const ::scoped_string & scopedstrEol)
   {

      ::string str;

      readLine(str, iSize, scopedstrEol);

      return str;

   }


   long long serial::readLine(::string &, long long, const ::scoped_string &)
   {

      return 0;

   }


   bool serial::ends_line(const unsigned char * pbegin, long long iCount, const ::scoped_string & scopedstrEol)
   {

      auto iEol = (long long) scopedstrEol.length();

      if (iEol <= 0)
      {

         return true;

      }

      if (iCount < iEol)
      {

         return false;

      }

      return std::string_view((const char *) pbegin + iCount - iEol, (size_t) iEol) == std::string_view(scopedstrEol.m_begin, (size_t) iEol);

   }


   ::string_array serial::readLines(long long iSize, const ::scoped_string & scopedstrEol)
   {

      synchronous_lock synchronouslock(read_lock());

      synchronouslock.lock();

      ::string_array stra;

      if (iSize <= 0)
      {

         return stra;

      }

      std::vector < unsigned char > buffer((size_t) iSize);

      long long iCount = 0;

      long long iLineStart = 0;

      while (iCount < iSize && raw_read(buffer.data() + iCount, 1) > 0)
      {

         iCount++;

         if (ends_line(buffer.data(), iCount, scopedstrEol))
         {

            stra.add(::string((const char *) buffer.data() + iLineStart, iCount - iLineStart));

            iLineStart = iCount;

         }

      }

      if (iCount > iLineStart)
      {

         stra.add(::string((const char *) buffer.data() + iLineStart, iCount - iLineStart));

      }

      return stra;

   }


   long long serial::write(const ::scoped_string & scopedstr)
   {

      return write((const unsigned char *) scopedstr.m_begin, (long long) scopedstr.length());

   }


   long long serial::write(const ::memory & memory)
   {

      return write(memory.data(), (long long) memory.size());

   }


   long long serial::write(const unsigned char * pdata, long long iSize)
   {

      synchronous_lock synchronouslock(write_lock());

      synchronouslock.lock();

      return raw_write(pdata, iSize);

   }


   void serial::setPort(const ::scoped_string & scopedstrPort)
   {

      synchronous_lock synchronouslockRead(read_lock());

      synchronouslockRead.lock();

      synchronous_lock synchronouslockWrite(write_lock());

      synchronouslockWrite.lock();

      if (!isOpen())
      {

         store_port(scopedstrPort);

         return;

      }

      close();

      store_port(scopedstrPort);

      open();

   }


   ::string serial::getPort()
   {

      return {};

   }


   void serial::setTimeout(::veru::time & timeInterByte, ::veru::time & timeReadConstant, unsigned int uReadMultiplier, ::veru::time & timeWriteConstant, unsigned int uWriteMultiplier)
   {

      ::serial::timeout timeout;

      timeout.inter_byte_timeout = timeInterByte;
      timeout.read_timeout_constant = timeReadConstant;
      timeout.read_timeout_multiplier = uReadMultiplier;
      timeout.write_timeout_constant = timeWriteConstant;
      timeout.write_timeout_multiplier = uWriteMultiplier;

      setTimeout(timeout);

   }


   void serial::setTimeout(const ::serial::timeout &)
   {

   }


   ::serial::timeout serial::getTimeout()
   {

      return {};

   }


   void serial::setBaudrate(unsigned int) {}
   unsigned int serial::getBaudrate() { return 0; }
   void serial::setBytesize(int) {}
   int serial::getBytesize() { return 8; }
   void serial::setParity(enum_parity) {}
   enum_parity serial::getParity() { return e_parity_none; }
   void serial::setStopbits(enum_stopbits) {}
   enum_stopbits serial::getStopbits() { return e_stopbits_one; }
   void serial::setFlowcontrol(enum_flowcontrol) {}
   enum_flowcontrol serial::getFlowcontrol() { return e_flowcontrol_none; }


   void serial::flush()
   {

      synchronous_lock synchronouslockRead(read_lock());

      synchronouslockRead.lock();

      synchronous_lock synchronouslockWrite(write_lock());

      synchronouslockWrite.lock();

      raw_flush();

   }


   void serial::flushInput()
   {

      synchronous_lock synchronouslock(read_lock());

      synchronouslock.lock();

      raw_flush_input();

   }


   void serial::flushOutput()
   {

      synchronous_lock synchronouslock(write_lock());

      synchronouslock.lock();

      raw_flush_output();

   }


   void serial::sendBreak() {}
   void serial::setBreak(bool) {}
   void serial::setRTS(bool) {}
   void serial::setDTR(bool) {}
   bool serial::waitForChange() { return false; }
   bool serial::getCTS() { return false; }
   bool serial::getDSR() { return false; }
   bool serial::getRI() { return false; }
   bool serial::getCD() { return false; }


   void serial::store_port(const ::scoped_string &)
   {

   }


   long long serial::raw_read(unsigned char *, long long)
   {

      return 0;

   }


   long long serial::raw_write(const unsigned char *, long long)
   {

      return 0;

   }


   void serial::raw_flush() {}
   void serial::raw_flush_input() {}
   void serial::raw_flush_output() {}


   ::array < port_info > serial_ports(const ::array < port_device > & devicea)
   {

      ::array < port_info > infoa;

      for (const auto & device : devicea)
      {

         if (!device.m_bPortName)
         {

            continue;

         }

         if (utf8_to_utf16_length(device.m_strPortName.c_str(), (long long) device.m_strPortName.length()) + 1 > PORT_NAME_UNITS)
         {

            continue;

         }

         if (std::string_view(device.m_strPortName.c_str(), (size_t) device.m_strPortName.length()).find("LPT") != std::string_view::npos)
         {

            continue;

         }

         port_info info;

         info.port = device.m_strPortName;
         info.description = device.m_strFriendlyName;
         info.hardware_id = device.m_strHardwareId;

         infoa.add(info);

      }

      return infoa;

   }


} // namespace serial
