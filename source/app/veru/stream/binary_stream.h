#pragma once


#include "veru/stream/stream_base.h"
#include "veru/payload/payload.h"


class block;
class memory;
class matter;
namespace file { class file; }


// Framework values to and from a byte file: little-endian, fixed widths, no padding,
// a variable-length size prefix before strings, blocks and memories.
class binary_stream :
   public ::stream_base
{
public:


   ::pointer < ::file::file > m_pfile;
   long long m_iReservedB = 0;
   ::payload m_payloadOptions;


   binary_stream(::file::file * pfile);
   ~binary_stream() override;


   virtual memsize file_operation(memsize iOffset, int eseek);
   virtual ::payload & options();
   virtual void write_memory(const ::memory & memory);
   virtual void write_block(const ::block & block);
   virtual void write_string(const ::scoped_string & scopedstr);
   virtual void read_exact_block(const ::block & block);
   virtual void read_string(::string & str);
   virtual void read_atom(::atom & atom);
   virtual void read_memory(::memory & memory);
   virtual unsigned long long read_size();
   virtual ::string atom_text(const ::atom & atom);
   virtual ::atom atom_from_string(const ::string & str);
   virtual void write_bytes(const void * p, memsize iSize);
   virtual memsize read_bytes(void * p, memsize iSize);
   virtual void read_int32(int & i);
   virtual void write_int32(int i);
   virtual void read_payload_body(::payload & payload, int iKind);
   virtual ::string read_all_text(memsize iStart = -1, memsize iEnd = -1);
   // Null for an empty name and for a type that is not a matter.
   virtual ::pointer < ::matter > create_object(const ::scoped_string & scopedstrTypeName);
   virtual ::pointer < ::matter > read_object();
   virtual void write_object(::particle * pparticle);


   void write_size(unsigned long long uSize);
   void write_atom(const ::atom & atom);
   void write_payload(const ::payload & payload);
   void read_payload(::payload & payload);

   void write_int8(signed char i) { write_bytes(&i, 1); }
   void write_int16(short i) { write_bytes(&i, 2); }
   void write_int64(long long i) { write_bytes(&i, 8); }
   void write_float(float f) { write_bytes(&f, 4); }
   void write_double(double d) { write_bytes(&d, 8); }


protected:


   // Reads exactly iSize bytes or fails the stream; the bytes not read stay zero.
   void read_fixed(void * p, memsize iSize);
   // A size beyond the bytes left cannot be honest: it fails the stream.
   bool is_size_available(unsigned long long uSize);
   void write_referred_integer(const ::payload & payload);


};
