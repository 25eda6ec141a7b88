#pragma once


#include "veru/collection/array.h"
#include "veru/object/particle.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array_fwd.h"
#include "veru/task/time.h"


class memory;
class subparticle;


namespace serial
{


   enum enum_parity : int
   {

      e_parity_none = 0,
      e_parity_odd = 1,
      e_parity_even = 2,
      e_parity_mark = 3,
      e_parity_space = 4,

   };


   enum enum_stopbits : int
   {

      e_stopbits_one = 1,
      e_stopbits_two = 2,
      e_stopbits_one_point_five = 3,

   };


   enum enum_flowcontrol : int
   {

      e_flowcontrol_none = 0,
      e_flowcontrol_software = 1,
      e_flowcontrol_hardware = 2,

   };


   class timeout
   {
   public:


      ::veru::time inter_byte_timeout;
      // Also the whole-call limit of readLine.
      ::veru::time read_timeout_constant;
      unsigned int read_timeout_multiplier = 0;
      ::veru::time write_timeout_constant;
      unsigned int write_timeout_multiplier = 0;


      virtual ~timeout() = default;


      virtual void reset();


   };


   // One character on the line in nanoseconds: start bit, data bits, one parity bit unless
   // there is none, and the stop bits (one and a half counting 1.5). 0 for a baud rate of 0.
   unsigned int character_time_ns(unsigned int uBaudRate, int iByteSize, enum_parity eparity, enum_stopbits estopbits);


   // A serial (COM) port. The generic reads and writes take the implementation's read or
   // write lock (none locks nothing) and call the raw operations.
   class serial :
      virtual public ::particle
   {
   public:


      serial() = default;
      ~serial() override = default;


      virtual void initialize(const ::scoped_string & scopedstrPort, unsigned int uBaudRate, int iByteSize, enum_parity eparity, enum_stopbits estopbits, enum_flowcontrol eflowcontrol);
      virtual void open();
      virtual bool isOpen();
      virtual void close();

      virtual ::subparticle * read_lock();
      virtual ::subparticle * write_lock();

      virtual long long available();
      virtual void waitByteTimes(long long iCount);

      ::string read(long long iSize);
      virtual long long read(::string & str, long long iSize);
      virtual long long read(::memory & memory, long long iSize);
      virtual long long read(unsigned char * pbuffer, long long iSize);

      ::string readLine(long long iSize, const ::scoped_string & scopedstrEol);
      virtual long long readLine(::string & str, long long iSize, const ::scoped_string & scopedstrEol);
      virtual ::string_array readLines(long long iSize, const ::scoped_string & scopedstrEol);

      virtual long long write(const ::scoped_string & scopedstr);
      virtual long long write(const ::memory & memory);
      virtual long long write(const unsigned char * pdata, long long iSize);

      virtual void setPort(const ::scoped_string & scopedstrPort);
      virtual ::string getPort();

      virtual void setTimeout(::veru::time & timeInterByte, ::veru::time & timeReadConstant, unsigned int uReadMultiplier, ::veru::time & timeWriteConstant, unsigned int uWriteMultiplier);
      virtual void setTimeout(const ::serial::timeout & timeout);
      virtual ::serial::timeout getTimeout();

      virtual void setBaudrate(unsigned int uBaudRate);
      virtual unsigned int getBaudrate();
      virtual void setBytesize(int iByteSize);
      virtual int getBytesize();
      virtual void setParity(enum_parity eparity);
      virtual enum_parity getParity();
      virtual void setStopbits(enum_stopbits estopbits);
      virtual enum_stopbits getStopbits();
      virtual void setFlowcontrol(enum_flowcontrol eflowcontrol);
      virtual enum_flowcontrol getFlowcontrol();

      virtual void flush();
      virtual void flushInput();
      virtual void flushOutput();
      virtual void sendBreak();
      virtual void setBreak(bool bLevel);
      virtual void setRTS(bool bLevel);
      virtual void setDTR(bool bLevel);
      virtual bool waitForChange();
      virtual bool getCTS();
      virtual bool getDSR();
      virtual bool getRI();
      virtual bool getCD();


   protected:


      // Where the port name goes when setPort changes it; nothing here.
      virtual void store_port(const ::scoped_string & scopedstrPort);

      // Whether the end-of-line text closes the collected bytes; an empty one ends every byte.
      static bool ends_line(const unsigned char * pbegin, long long iCount, const ::scoped_string & scopedstrEol);

      virtual long long raw_read(unsigned char * pbuffer, long long iSize);
      virtual long long raw_write(const unsigned char * pdata, long long iSize);
      virtual void raw_flush();
      virtual void raw_flush_input();
      virtual void raw_flush_output();


   };


   // One present port of the system as the enumeration reports it.
   class port_info
   {
   public:


      ::string port;
      ::string description;
      ::string hardware_id;


   };


   // A device of the ports class as read: its "PortName" (when the query answered), friendly
   // name and first hardware identifier.
   class port_device
   {
   public:


      bool m_bPortName = false;
      ::string m_strPortName;
      ::string m_strFriendlyName;
      ::string m_strHardwareId;


   };


   // The UTF-16 units (with the terminating NUL) the port-name query's 256-byte buffer holds.
   constexpr long long PORT_NAME_UNITS = 128;


   // The serial ports among the devices, in their order: a device whose name could not be read,
   // does not fit the query's buffer or contains "LPT" (a parallel port) is left out.
   ::array < port_info > serial_ports(const ::array < port_device > & devicea);


} // namespace serial
