#include "node_windows/serial/serial.h"

#include "veru/datetime/sleep.h"
#include "veru/diagnostic/output_debug_string.h"
#include "veru/exception/exception.h"
#include "veru/object/synchronous_lock.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"

#include <windows.h>

#include <vector>


namespace
{


   [[noreturn]] void throw_serial_error(const char * pszFormat, unsigned long uError)
   {

      ::string str;

      str.format(pszFormat, (int) uError);

      throw ::exception(::error_failed, str);

   }


   [[noreturn]] void throw_serial(const char * psz)
   {

      throw ::exception(::error_failed, psz);

   }


} // namespace


namespace veru_windows
{


   serial::serial() :
      handle(INVALID_HANDLE_VALUE)
   {

   }


   serial::~serial()
   {

      try
      {

         close();

      }
      catch (const ::exception & exception)
      {

         global_trace_warning_format("veru_windows::serial: %s", exception.m_strMessage.c_str());

      }

   }


   void serial::initialize(const ::scoped_string & scopedstrPort, unsigned int uBaudRate, int iByteSize, ::serial::enum_parity eparity, ::serial::enum_stopbits estopbits, ::serial::enum_flowcontrol eflowcontrol)
   {

      port = ::wstring(::string(scopedstrPort).c_str());
      baudrate = uBaudRate;
      bytesize = iByteSize;
      parity = eparity;
      stopbits = estopbits;
      flowcontrol = eflowcontrol;
      handle = INVALID_HANDLE_VALUE;
      is_open = false;

      if (port.length() > 0)
      {

         open();

      }

   }


   ::wstring serial::device_path(const ::wstring & wstrPort)
   {

      const wchar_t wszPrefix[] = L"\\\\.\\";

      if (wstrPort.length() >= 4 && ::wcsncmp(wstrPort.c_str(), wszPrefix, 4) == 0)
      {

         return wstrPort;

      }

      return ::wstring(wszPrefix) + wstrPort;

   }


   unsigned int serial::timeout_milliseconds(const ::veru::time & time)
   {

      return time.wait_milliseconds();

   }


   void serial::open()
   {

      if (port.length() <= 0 || port.c_str()[0] == 0)
      {

         throw_serial("Empty port is invalid.");

      }

      if (is_open)
      {

         throw_serial("serial port already open.");

      }

      auto wstrPath = device_path(port);

      handle = ::CreateFileW(wstrPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

      if (handle == INVALID_HANDLE_VALUE)
      {

         auto uError = ::GetLastError();

         if (uError == ERROR_FILE_NOT_FOUND)
         {

            throw_serial(("Specified port, " + getPort() + ", does not exist.").c_str());

         }

         throw_serial_error("Unknown error opening the serial port: %d", uError);

      }

      try
      {

         reconfigurePort();

      }
      catch (...)
      {

         // Share mode 0: a handle kept here would lock everyone out of the port.
         if (handle != INVALID_HANDLE_VALUE)
         {

            ::CloseHandle(handle);

            handle = INVALID_HANDLE_VALUE;

         }

         throw;

      }

      is_open = true;

   }


   void serial::reconfigurePort()
   {

      if (handle == INVALID_HANDLE_VALUE)
      {

         throw_serial("Invalid file descriptor, is the serial port open?");

      }

      // The character time divides by it.
      if (baudrate == 0)
      {

         throw_serial("invalid baud rate 0");

      }

      DCB dcb{};

      dcb.DCBlength = sizeof(DCB);

      if (!::GetCommState(handle, &dcb))
      {

         throw_serial("Error getting the serial port state.");

      }

      dcb.BaudRate = baudrate;

      if (bytesize < 5 || bytesize > 8)
      {

         throw_serial("invalid char len");

      }

      dcb.ByteSize = (BYTE) bytesize;

      switch (stopbits)
      {
      case ::serial::e_stopbits_one: dcb.StopBits = ONESTOPBIT; break;
      case ::serial::e_stopbits_one_point_five: dcb.StopBits = ONE5STOPBITS; break;
      case ::serial::e_stopbits_two: dcb.StopBits = TWOSTOPBITS; break;
      default: throw_serial("invalid stop bit");
      }

      if ((int) parity < 0 || (int) parity > 4)
      {

         throw_serial("invalid eparity");

      }

      dcb.Parity = (BYTE) parity;

      if (flowcontrol == ::serial::e_flowcontrol_none)
      {

         dcb.fOutxCtsFlow = FALSE;
         dcb.fRtsControl = RTS_CONTROL_DISABLE;
         dcb.fOutX = FALSE;
         dcb.fInX = FALSE;

      }
      else if (flowcontrol == ::serial::e_flowcontrol_software)
      {

         dcb.fOutxCtsFlow = FALSE;
         dcb.fRtsControl = RTS_CONTROL_DISABLE;
         dcb.fOutX = TRUE;
         dcb.fInX = TRUE;

      }
      else if (flowcontrol == ::serial::e_flowcontrol_hardware)
      {

         dcb.fOutxCtsFlow = TRUE;
         dcb.fRtsControl = RTS_CONTROL_TOGGLE;
         dcb.fOutX = FALSE;
         dcb.fInX = FALSE;

      }

      if (!::SetCommState(handle, &dcb))
      {

         ::CloseHandle(handle);

         handle = INVALID_HANDLE_VALUE;

         is_open = false;

         throw_serial("Error setting serial port settings.");

      }

      COMMTIMEOUTS timeouts{};

      timeouts.ReadIntervalTimeout = timeout_milliseconds(timeout.inter_byte_timeout);
      timeouts.ReadTotalTimeoutConstant = timeout_milliseconds(timeout.read_timeout_constant);
      timeouts.ReadTotalTimeoutMultiplier = timeout.read_timeout_multiplier;
      timeouts.WriteTotalTimeoutConstant = timeout_milliseconds(timeout.write_timeout_constant);
      timeouts.WriteTotalTimeoutMultiplier = timeout.write_timeout_multiplier;

      if (!::SetCommTimeouts(handle, &timeouts))
      {

         throw_serial("Error setting timeouts.");

      }

      byte_time_ns = ::serial::character_time_ns(baudrate, bytesize, parity, stopbits);

   }


   bool serial::isOpen()
   {

      return is_open;

   }


   void serial::close()
   {

      output_debug_string("\nSerial::serialimpl::close");

      if (is_open)
      {

         output_debug_string("\nSerial::serialimpl::close open");

         if (handle != INVALID_HANDLE_VALUE)
         {

            output_debug_string("\nSerial::serialimpl::close valid");

            if (!::CloseHandle(handle))
            {

               auto uError = ::GetLastError();

               output_debug_string("\nSerial::serialimpl::close failed");

               throw_serial_error("Error while closing serial port: %d", uError);

            }

            output_debug_string("\nSerial::serialimpl::close succesfully closed");

            handle = INVALID_HANDLE_VALUE;

         }

      }

      is_open = false;

   }


   long long serial::available()
   {

      if (!is_open)
      {

         return 0;

      }

      COMSTAT comstat{};

      if (!::ClearCommError(handle, nullptr, &comstat))
      {

         throw_serial_error("Error while checking status of the serial port: %d", ::GetLastError());

      }

      return (long long) comstat.cbInQue;

   }


   void serial::waitByteTimes(long long iCount)
   {

      unsigned long long uTotal = (unsigned long long) byte_time_ns * (unsigned long long) (iCount > 0 ? iCount : 0);

      ::sleep(::veru::time((long long) (uTotal / 1'000'000'000ull), (long long) (uTotal % 1'000'000'000ull)));

   }


   long long serial::readLine(::string & str, long long iSize, const ::scoped_string & scopedstrEol)
   {

      if (iSize <= 0)
      {

         return 0;

      }

      synchronous_lock synchronouslock(read_lock());

      synchronouslock.lock();

      std::vector < unsigned char > buffer((size_t) iSize);

      long long iCount = 0;

      auto timeStart = ::veru::time::now();

      auto iLimitNanoseconds = timeout.read_timeout_constant.m_iSecond * 1'000'000'000LL + timeout.read_timeout_constant.m_iNanosecond;

      while (iCount < iSize)
      {

         if (read(buffer.data() + iCount, 1) > 0)
         {

            iCount++;

            if (ends_line(buffer.data(), iCount, scopedstrEol))
            {

               break;

            }

            continue;

         }

         auto timeNow = ::veru::time::now();

         auto iElapsed = (timeNow.m_iSecond - timeStart.m_iSecond) * 1'000'000'000LL + (timeNow.m_iNanosecond - timeStart.m_iNanosecond);

         if (iElapsed > iLimitNanoseconds)
         {

            break;

         }

         auto iPause = iLimitNanoseconds / 10;

         if (iPause < 100)
         {

            iPause = 100;

         }

         ::sleep(::veru::time(iPause / 1'000'000'000LL, iPause % 1'000'000'000LL));

         auto ptask = ::current_task();

         if (ptask && !ptask->task_get_run())
         {

            break;

         }

      }

      str.append((const char *) buffer.data(), iCount);

      return iCount;

   }


   void serial::setPort(const ::scoped_string & scopedstrPort)
   {

      port = ::wstring(::string(scopedstrPort).c_str());

   }


   ::string serial::getPort()
   {

      return ::string(port.c_str());

   }


   void serial::setTimeout(const ::serial::timeout & timeoutNew)
   {

      if (&timeoutNew != &timeout)
      {

         timeout = timeoutNew;

      }

      if (is_open)
      {

         reconfigurePort();

      }

   }


   ::serial::timeout serial::getTimeout()
   {

      return timeout;

   }


   void serial::setBaudrate(unsigned int uBaudRate)
   {

      baudrate = uBaudRate;

      if (is_open)
      {

         reconfigurePort();

      }

   }


   unsigned int serial::getBaudrate()
   {

      return baudrate;

   }


   void serial::setBytesize(int iByteSize)
   {

      bytesize = iByteSize;

      if (is_open)
      {

         reconfigurePort();

      }

   }


   int serial::getBytesize()
   {

      return bytesize;

   }


   void serial::setParity(::serial::enum_parity eparity)
   {

      parity = eparity;

      if (is_open)
      {

         reconfigurePort();

      }

   }


   ::serial::enum_parity serial::getParity()
   {

      return parity;

   }


   void serial::setStopbits(::serial::enum_stopbits estopbits)
   {

      stopbits = estopbits;

      if (is_open)
      {

         reconfigurePort();

      }

   }


   ::serial::enum_stopbits serial::getStopbits()
   {

      return stopbits;

   }


   void serial::setFlowcontrol(::serial::enum_flowcontrol eflowcontrol)
   {

      flowcontrol = eflowcontrol;

      if (is_open)
      {

         reconfigurePort();

      }

   }


   ::serial::enum_flowcontrol serial::getFlowcontrol()
   {

      return flowcontrol;

   }


   void serial::sendBreak()
   {

      throw_serial("sendBreak is not supported on Windows.");

   }


   void serial::check_open(const char * pszOperation)
   {

      if (!is_open)
      {

         throw_serial(pszOperation);

      }

   }


   void serial::escape(const char * pszOperation, unsigned int uFunction)
   {

      check_open(pszOperation);

      ::EscapeCommFunction(handle, uFunction);

   }


   void serial::setBreak(bool bLevel)
   {

      escape("serial::setBreak", bLevel ? SETBREAK : CLRBREAK);

   }


   void serial::setRTS(bool bLevel)
   {

      escape("serial::setRTS", bLevel ? SETRTS : CLRRTS);

   }


   void serial::setDTR(bool bLevel)
   {

      escape("serial::setDTR", bLevel ? SETDTR : CLRDTR);

   }


   bool serial::waitForChange()
   {

      check_open("serial::waitForChange");

      if (!::SetCommMask(handle, EV_CTS | EV_DSR | EV_RING | EV_RLSD))
      {

         return false;

      }

      DWORD dwMask = 0;

      return ::WaitCommEvent(handle, &dwMask, nullptr) != FALSE;

   }


   bool serial::modem_status_bit(const char * pszOperation, unsigned int uBit, const char * pszError)
   {

      check_open(pszOperation);

      DWORD dwStatus = 0;

      if (!::GetCommModemStatus(handle, &dwStatus))
      {

         throw_serial(pszError);

      }

      return (dwStatus & uBit) != 0;

   }


   bool serial::getCTS()
   {

      return modem_status_bit("serial::getCTS", MS_CTS_ON, "Error getting the status of the CTS line.");

   }


   bool serial::getDSR()
   {

      return modem_status_bit("serial::getDSR", MS_DSR_ON, "Error getting the status of the DSR line.");

   }


   bool serial::getRI()
   {

      return modem_status_bit("serial::getRI", MS_RING_ON, "Error getting the status of the RI line.");

   }


   bool serial::getCD()
   {

      return modem_status_bit("serial::getCD", MS_RLSD_ON, "Error getting the status of the CD line.");

   }


   void serial::waitReadable()
   {

      throw_serial("waitReadable is not implemented on Windows.");

   }


   long long serial::raw_read(unsigned char * pbuffer, long long iSize)
   {

      check_open("serial::read");

      // Cut to 32 bits a negative size would ask for up to 4 GiB beside the caller's buffer.
      if (iSize <= 0)
      {

         return 0;

      }

      DWORD dwRead = 0;

      if (!::ReadFile(handle, pbuffer, (DWORD) iSize, &dwRead, nullptr))
      {

         throw_serial_error("Error while reading from the serial port: %d", ::GetLastError());

      }

      return (long long) dwRead;

   }


   long long serial::raw_write(const unsigned char * pdata, long long iSize)
   {

      check_open("serial::write");

      // Cut to 32 bits a negative size would ask for up to 4 GiB beside the caller's buffer.
      if (iSize <= 0)
      {

         return 0;

      }

      DWORD dwWritten = 0;

      if (!::WriteFile(handle, pdata, (DWORD) iSize, &dwWritten, nullptr))
      {

         throw_serial_error("Error while writing to the serial port: %d", ::GetLastError());

      }

      return (long long) dwWritten;

   }


   void serial::raw_flush()
   {

      check_open("serial::flush");

      ::FlushFileBuffers(handle);

   }


   void serial::raw_flush_input()
   {

      throw_serial("flushInput is not supported on Windows.");

   }


   void serial::raw_flush_output()
   {

      throw_serial("flushOutput is not supported on Windows.");

   }


} // namespace veru_windows
