#pragma once


#include "veru/serial/serial.h"


namespace veru_windows
{


   // A COM port over a device handle and the communications API. No read or write lock:
   // one port object is used by one thread at a time.
   class serial :
      virtual public ::serial::serial
   {
   public:


      ::wstring port;
      void * handle;
      bool is_open = false;
      ::serial::timeout timeout;
      unsigned int baudrate = 0;
      unsigned int byte_time_ns = 0;
      ::serial::enum_parity parity = ::serial::e_parity_none;
      int bytesize = 8;
      ::serial::enum_stopbits stopbits = ::serial::e_stopbits_one;
      ::serial::enum_flowcontrol flowcontrol = ::serial::e_flowcontrol_none;


      serial();
      // A close that fails is traced, never thrown out of here.
      ~serial() override;


      void initialize(const ::scoped_string & scopedstrPort, unsigned int uBaudRate, int iByteSize, ::serial::enum_parity eparity, ::serial::enum_stopbits estopbits, ::serial::enum_flowcontrol eflowcontrol) override;
      void open() override;
      bool isOpen() override;
      void close() override;

      long long available() override;
      void waitByteTimes(long long iCount) override;
      using ::serial::serial::readLine;
      long long readLine(::string & str, long long iSize, const ::scoped_string & scopedstrEol) override;

      void setPort(const ::scoped_string & scopedstrPort) override;
      ::string getPort() override;
      using ::serial::serial::setTimeout;
      void setTimeout(const ::serial::timeout & timeout) override;
      ::serial::timeout getTimeout() override;

      void setBaudrate(unsigned int uBaudRate) override;
      unsigned int getBaudrate() override;
      void setBytesize(int iByteSize) override;
      int getBytesize() override;
      void setParity(::serial::enum_parity eparity) override;
      ::serial::enum_parity getParity() override;
      void setStopbits(::serial::enum_stopbits estopbits) override;
      ::serial::enum_stopbits getStopbits() override;
      void setFlowcontrol(::serial::enum_flowcontrol eflowcontrol) override;
      ::serial::enum_flowcontrol getFlowcontrol() override;

      void sendBreak() override;
      void setBreak(bool bLevel) override;
      void setRTS(bool bLevel) override;
      void setDTR(bool bLevel) override;
      bool waitForChange() override;
      bool getCTS() override;
      bool getDSR() override;
      bool getRI() override;
      bool getCD() override;

      virtual void waitReadable();
      // Applies every setting to the open device; a baud rate of 0 is refused before anything
      // is applied.
      virtual void reconfigurePort();


      // "\\.\" before the name unless it is there already.
      static ::wstring device_path(const ::wstring & wstrPort);

      // The communications time-out of a time: milliseconds, truncated, at most 0xFFFFFFFF.
      static unsigned int timeout_milliseconds(const ::veru::time & time);


   protected:


      long long raw_read(unsigned char * pbuffer, long long iSize) override;
      long long raw_write(const unsigned char * pdata, long long iSize) override;
      void raw_flush() override;
      void raw_flush_input() override;
      void raw_flush_output() override;

      // The exception named after the operation when the port is closed.
      void check_open(const char * pszOperation);
      bool modem_status_bit(const char * pszOperation, unsigned int uBit, const char * pszError);
      void escape(const char * pszOperation, unsigned int uFunction);


   };


} // namespace veru_windows
